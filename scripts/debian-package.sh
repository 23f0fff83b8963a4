#!/usr/bin/env bash
# Builds the source package and the Debian packages with dpkg-buildpackage,
# from a copy of this tree, and leaves them in OUT:
#   scripts/debian-package.sh [OUT]     (build by default)
# dpkg-buildpackage writes beside the tree it builds, so the copy lies in
# OUT, not in this tree's parent. The copy holds what git tracks and any new
# file git does not ignore (everything but build folders without git).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)
jobs=${JOBS:-$(nproc)}

version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
work="$out/debian-build"
tree="$work/tarnwick-$version"
rm -rf "$work"
mkdir -p "$tree"
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # A file deleted but not yet committed is only warned about.
  git -C "$here" ls-files -z --cached --others --exclude-standard |
    tar -C "$here" --null -T - --ignore-failed-read -cf - | tar -C "$tree" -xf -
else
  tar -C "$here" --exclude='./build*' --exclude=./fuzz-out --exclude='./obj-*' -cf - . | tar -C "$tree" -xf -
fi

# Without the debug symbol packages, build/*.deb is what a player installs.
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS-noautodbgsym}" dpkg-buildpackage -us -uc)

# The .changes names its files without a folder: they move together, in
# place of any earlier build's.
changes="$work/tarnwick_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
rm -f "$out"/tarnwick*_*.{deb,ddeb,dsc,tar.xz,buildinfo,changes}
mv "$changes" $(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files { print "'"$work"'/" $NF }' "$changes") "$out"/
rm -rf "$work"
