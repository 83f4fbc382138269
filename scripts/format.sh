#!/usr/bin/env bash
# Checks that every C++ file is as clang-format leaves it (--fix formats them instead).
# The version is pinned: another clang-format formats some constructs differently.
# In a git tree the files are git's (tracked, or new and not ignored); in any other tree
# (an unpacked archive, or no git at all) every C++ file outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
cf=clang-format-14
list_files() {
    if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard '*.cpp' '*.h'
    else
        find . \( -path './build*' -o -path ./.cache -o -name node_modules -o -name .git \) -prune \
            -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort
    fi
}
files=$(list_files | while read -r f; do
    if [[ -f "$f" ]]; then echo "$f"; fi
done)
if [[ "${1:-}" == "--fix" ]]; then
    echo "$files" | xargs "$cf" -i
    exit 0
fi
if ! echo "$files" | xargs "$cf" --dry-run -Werror; then
    echo "format check failed: run scripts/format.sh --fix" >&2
    exit 1
fi
