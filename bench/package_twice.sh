#!/usr/bin/env bash
# Builds the Debian package twice from nothing, from the same source copied into two
# folders of different names, and checks that the two packages are the same bytes. The
# source is the last commit (git archive HEAD) in a git tree, else the tree as it is
# without its build folders. Prints the package's SHA-256 and each build's time; where
# the two differ, which of their files do.
#
#   bench/package_twice.sh [JOBS]      (default: TREVANT_JOBS, else every core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-${TREVANT_JOBS:-$(nproc)}}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

copy_source() {  # copy_source FOLDER
    mkdir -p "$1"
    if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git archive HEAD | tar -x -C "$1"
    else
        tar -c --exclude='./build*' --exclude=node_modules . | tar -x -C "$1"
    fi
}

debs=()
for folder in first second-build; do
    copy_source "$work/$folder"
    start=$(date +%s)
    deb="$(cd "$work/$folder" && JOBS="$jobs" scripts/package.sh 2>"$work/$folder.log")"
    echo "$folder: built and packed in $(($(date +%s) - start)) s" >&2
    debs+=("$deb")
done

if cmp -s "${debs[0]}" "${debs[1]}"; then
    sha256sum "${debs[0]}" | cut -d' ' -f1
    echo "the same bytes" >&2
    exit 0
fi
echo "the two packages differ:" >&2
for i in 0 1; do
    mkdir "$work/unpacked$i"
    dpkg-deb -R "${debs[$i]}" "$work/unpacked$i"
done
diff -r "$work/unpacked0" "$work/unpacked1" >&2 || true
diff <(dpkg-deb -c "${debs[0]}") <(dpkg-deb -c "${debs[1]}") >&2 || true
exit 1
