#!/usr/bin/env bash
# Draws the map of every bundled level (data/l*.txt) into docs/map-lN.png, as
# the README and docs/levels.md show them. Builds the map tool first; needs no display.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$here/build}
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target tarnwick-map -j "$(nproc)"
tool=$(cd "$build_dir" && pwd)/cli/tarnwick-map
for level in "$here"/data/l*.txt; do
  name=$(basename "$level" .txt)
  "$tool" "$level" "$here/docs/map-$name.png"
  echo "wrote docs/map-$name.png"
done
