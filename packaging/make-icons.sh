#!/usr/bin/env bash
# Renders the launcher icons with the game's own dinosaur viewer:
#   packaging/make-icons.sh <build folder with tools>
# Needs an X display, or runs itself under xvfb-run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
viewer=$(cd "${1:-build}" && pwd)/tools/dino_view
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
export LIBGL_ALWAYS_SOFTWARE=1
cd "$here/../data"
for size in 48 128 256; do
  "$viewer" --view icon --anim rest --size "${size}x${size}" "$here/icons/tarnwick-$size.png"
done
