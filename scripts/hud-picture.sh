#!/usr/bin/env bash
# Renders level 2 with the heads-up display shown, part-way through its
# recorded winning run while a powerup runs, and saves the frame as
# docs/hud.png. Builds the picture tool first; needs no display of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$here/build}
tick=2000
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target hudshot -j "$(nproc)"
tool=$(cd "$build_dir" && pwd)/tools/hudshot
cd "$here/data"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$tool" l2.txt "$here/tests/data/runs/l2.run.txt" "$tick" "$here/docs/hud.png" >/dev/null
echo "wrote docs/hud.png"
