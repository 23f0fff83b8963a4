#!/usr/bin/env bash
# Draws the first ten seconds of the recorded winning run of level 1 with the
# game's own scene and saves them as docs/clip-l1.gif, the README's clip: 400
# x 300 at 10 frames a second, kept under 2 MB. Builds the tools it needs
# first; needs no display of its own (ffmpeg and gifsicle: scripts/setup.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$here/build}
seconds=10
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target runframes tarnwick-replay -j "$(nproc)"
build=$(cd "$build_dir" && pwd)
run=$here/tests/data/runs/l1.run.txt
out=$here/docs/clip-l1.gif
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

cd "$here/data"
# A run of another version of the level would show another game.
"$build/cli/tarnwick-replay" l1.txt "$run" >/dev/null
# The game runs 60 ticks a second: every sixth tick makes 10 frames a second.
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$build/tools/runframes" l1.txt "$run" "$frames" 1 $((seconds * 60)) 6 >/dev/null
# One palette for the whole clip, no dithering (it defeats the compression),
# then gifsicle's frame differences and a little lossy squeezing.
ffmpeg -loglevel error -y -framerate 10 -i "$frames/frame-%05d.png" \
  -vf "scale=400:300:flags=lanczos,split[a][b];[a]palettegen=max_colors=128[p];[b][p]paletteuse=dither=none" \
  "$frames/clip.gif"
gifsicle -O3 --lossy=40 "$frames/clip.gif" -o "$out"
size=$(stat -c %s "$out")
echo "wrote docs/clip-l1.gif ($size bytes)"
if ((size >= 2 * 1024 * 1024)); then
  echo "the clip is 2 MB or more: too big for the README" >&2
  exit 1
fi
