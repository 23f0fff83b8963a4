#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over every source file the
# build compiles (and the project headers they include); any finding fails.
# The build folder is configured only, nothing is compiled: each source is
# listed on its own, without the batches and precompiled headers of a build.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-lint}

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DTARNWICK_TESTS=ON -DTARNWICK_BENCH=ON -DTARNWICK_TOOLS=ON \
  -DTARNWICK_UNITY=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null

mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",*$/\1/p' "$build_dir/compile_commands.json" | sort -u)
echo "clang-tidy: ${#files[@]} files"
# clang-tidy counts the warnings it hid in system headers on standard error;
# only findings are worth reading. xargs fails when a clang-tidy did.
set +e
printf '%s\0' "${files[@]}" |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build_dir" --quiet 2>&1 |
  grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
status=${PIPESTATUS[1]}
set -e
if [[ $status -ne 0 ]]; then
  echo "clang-tidy found problems (above); fix them, or silence a false alarm at its line with NOLINT(check) and a reason" >&2
  exit 1
fi
echo "clang-tidy: no findings"
