#!/usr/bin/env bash
# Installs the Debian packages Tarnwick needs. Only what is missing is
# installed, so a second run is quick.
#   scripts/setup.sh game     what building and playing the game needs
#   scripts/setup.sh package  what building the Debian packages needs: the
#                             build dependencies debian/control names
#   scripts/setup.sh          everything: also the tests, fuzzers, benchmarks,
#                             tools and autopkgtest
set -euo pipefail
control="$(cd "$(dirname "$0")/.." && pwd)/debian/control"

game=(
  cmake make g++ pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
  libopenal-dev libx11-dev
  libpango1.0-dev libcairo2-dev fonts-dejavu-core
)
dev=(
  libgtest-dev googletest libbenchmark-dev
  libpng-dev libcairo2-dev
  xvfb xauth x11-utils xdotool libxtst-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  dpkg-dev file lintian appstream devscripts autopkgtest
  ffmpeg gifsicle
  sox
)

# The packages' build dependencies are read from debian/control, never
# listed here; dpkg-checkbuilddeps (dpkg-dev) says whether they are met.
build_deps=false
case "${1:-all}" in
  game) packages=("${game[@]}") ;;
  package)
    packages=(dpkg-dev)
    build_deps=true
    ;;
  all)
    packages=("${game[@]}" "${dev[@]}")
    build_deps=true
    ;;
  *)
    echo "usage: scripts/setup.sh [game|package|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
build_deps_missing=false
if $build_deps && ! { command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps "$control" 2>/dev/null; }; then
  build_deps_missing=true
fi

if [[ ${#missing[@]} -eq 0 ]] && ! $build_deps_missing; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "Tarnwick needs Debian packages that are not installed. As root:" >&2
  [[ ${#missing[@]} -eq 0 ]] || echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  $build_deps_missing && echo "  sudo apt-get build-dep -y $(dirname "$(dirname "$control")")" >&2
  echo "then run make again." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
if [[ ${#missing[@]} -ne 0 ]]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
if $build_deps_missing; then
  echo "Installing the build dependencies of debian/control"
  apt-get build-dep -y --no-install-recommends "$(dirname "$(dirname "$control")")"
fi
