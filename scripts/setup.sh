#!/usr/bin/env bash
# Installs the Debian packages Tarnwick needs. Only what is missing is
# installed, so a second run is quick.
#   scripts/setup.sh game   what building and playing the game needs
#   scripts/setup.sh        everything: also the tests, fuzzers, benchmarks,
#                           tools and the Debian package
set -euo pipefail

game=(
  cmake make g++ pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
  libopenal-dev
  libpango1.0-dev libcairo2-dev fonts-dejavu-core
)
dev=(
  libgtest-dev googletest libbenchmark-dev
  libpng-dev libcairo2-dev
  xvfb xauth x11-utils xdotool libx11-dev libxtst-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  dpkg-dev file lintian appstream devscripts
  ffmpeg gifsicle
  sox
)

case "${1:-all}" in
  game) packages=("${game[@]}") ;;
  all) packages=("${game[@]}" "${dev[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [game|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "Tarnwick needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root, then run make again:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
