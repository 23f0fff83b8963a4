#!/usr/bin/env bash
# Prints the project's own C++ sources and headers, NUL-separated: the files
# git tracks, or in a tree without git every one outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h'
else
  find . \( -path './build*' -o -path './.git' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
fi
