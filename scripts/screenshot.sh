#!/usr/bin/env bash
# Renders the first level as the player first sees it and saves the frame as
# docs/screenshot.png. Builds the frame tool first; needs no display of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$here/build}
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target frameshot -j "$(nproc)"
tool=$(cd "$build_dir" && pwd)/tools/frameshot
cd "$here/data"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$tool" l1.txt "$here/docs/screenshot.png"
echo "wrote docs/screenshot.png"
