#!/usr/bin/env bash
# Checks that every C++ file is as clang-format leaves it (--fix formats them instead).
# The version is pinned: another clang-format formats some constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."
cf=clang-format-14
files=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | while read -r f; do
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
