#!/usr/bin/env bash
# Names every C++ source or header that clang-format (.clang-format) would
# change, and fails if there is one. make format formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done < <(bash scripts/sources.sh)
if [[ ${#unformatted[@]} -gt 0 ]]; then
  echo "Not formatted as .clang-format says (run make format):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "clang-format: every file formatted"
