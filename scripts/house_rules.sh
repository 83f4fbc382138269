#!/usr/bin/env bash
# Checks the rules of the house that a compiler cannot: every number is turned into text
# by console/decimal_text (exact, and the same in the browser), never by a printf format
# of its own. Run by the tests (ctest -R house_rules).
set -euo pipefail
cd "$(dirname "$0")/.."
found=$(grep -rnE 'printf\(.*"[^"]*%[-+ #0-9.*]*[eEfgGaA]' src --include='*.cpp' --include='*.h' |
    grep -v '^src/core/console/decimal_text_portable.cpp:' || true)
if [[ -n "$found" ]]; then
    echo "$found" >&2
    echo "numbers to text go through console/decimal_text (generalText, fixedText, scientificText)" >&2
    exit 1
fi
