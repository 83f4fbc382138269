#!/usr/bin/env bash
# Checks a built Debian package without installing it: unpacks it into a temporary folder
# (a prefix far from the one it was built for), runs the unpacked program through designs,
# and checks what is installed beside it against the program itself, and the package as
# Debian's tools check theirs. Given the same package packed a second time, also that the
# two are the same bytes.
#
#   tests/package/check_package.sh trevant_VERSION_ARCH.deb [REPACKED.deb]
set -uo pipefail

deb="$(realpath "${1:?usage: check_package.sh PACKAGE.deb [REPACKED.deb]}")"
repacked="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/unpacked"
dpkg-deb -x "$deb" "$root" || exit 1
program="$root/usr/bin/trevant"
passed=0
failed=0

check() {  # check NAME COMMAND...: one case, its output shown only when it fails
    local name="$1"
    shift
    local out
    if out="$("$@" 2>&1)"; then
        passed=$((passed + 1))
        echo "ok    $name"
    else
        failed=$((failed + 1))
        echo "FAIL  $name"
        printf '%s\n' "$out" | sed 's/^/      /'
    fi
}

# --- the unpacked program through the dialogue, from another folder ------------------------
# name | keys | a line the results screen shows | another
designs=(
    "positive 12 V 5 A 5 %|\r1\r12\r5\r5\r\r3\r|Vin    15 to 22 Vdc|2N3055"
    "negative 9 V 2 A 10 %|\r2\r-9\r2\r10\r\r3\r|Imax   2 amps|2N3791"
    "any other tolerance as 1 %|\r1\r12\r5\r7\r\r3\r|R5     12.7 K|2N3904"
)

design_through_dialogue() {  # KEYS SHOWN1 SHOWN2
    local snaps="$work/snaps.$RANDOM"
    mkdir "$snaps"
    (cd / && printf "$1" | "$program" --headless --snapshots "$snaps") || {
        echo "exit status $?"
        return 1
    }
    grep -q '"mode": "graphics"' "$snaps/0006.json" || {
        echo "snapshot 0006 is not the results screen"
        return 1
    }
    for shown in "$2" "$3"; do
        grep -qF "$shown" "$snaps/0006.txt" || {
            echo "the results screen lacks: $shown"
            cat "$snaps/0006.txt"
            return 1
        }
    done
}

for design in "${designs[@]}"; do
    IFS='|' read -r name keys shown1 shown2 <<<"$design"
    check "dialogue: $name" design_through_dialogue "$keys" "$shown1" "$shown2"
done

# --- the commands, where the program has them ----------------------------------------------
has_command() { "$program" "$1" --help >/dev/null 2>&1; }

design_command() {
    local out
    out="$(cd / && "$program" design --volts 12 --amps 5 --tolerance 5)" || return 1
    grep -q 2N3055 <<<"$out" || {
        echo "$out"
        return 1
    }
}
if has_command design; then check "trevant design" design_command; fi

# The series files of every tolerance are found in the unpacked prefix.
sweep_command() {
    local out rows
    out="$(cd / && "$program" sweep --volts 12 --amps 5 --polarity positive)" || return 1
    rows="$(grep -c '^12,5,.*,2N3055,2N3904,' <<<"$out")"
    [[ "$rows" == 3 ]] && grep -qF '10RESARY.DAT' <<<"$out" || {
        echo "$out"
        return 1
    }
}
if has_command sweep; then check "trevant sweep" sweep_command; fi

# --- the package's control data -------------------------------------------------------------
# Every library the program opens by name, also those opened only when first needed, must
# come with a versioned relation on its package: Recommends for SDL2 (the window alone
# needs it), Depends for the others.
relations_on_loaded_libraries() {
    local depends recommends field library owner multiarch
    depends="$(dpkg-deb -f "$deb" Depends)"
    recommends="$(dpkg-deb -f "$deb" Recommends)"
    multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)"
    for library in $(grep -ao 'lib[A-Za-z0-9_+-]*\(-[0-9.]*\)\?\.so\.[0-9]\+' "$program" | sort -u); do
        owner="$(dpkg-query -S "*/$multiarch/$library" 2>/dev/null | head -n1 | cut -d: -f1)"
        [[ -n "$owner" ]] || {
            echo "no package holds $library"
            return 1
        }
        field="$depends"
        if [[ "$library" == libSDL2* ]]; then field="$recommends"; fi
        grep -qE "(^|, )$owner \(>= [^)]+\)(,|$)" <<<"$field" || {
            echo "$library is in $owner, without a version in: $field"
            return 1
        }
    done
    if grep -qE "(^|, )libsdl2" <<<"$depends"; then
        echo "SDL2 is in Depends: $depends"
        return 1
    fi
}
check "a versioned relation on every library the program loads" relations_on_loaded_libraries

check "lintian reports no errors or warnings" \
    lintian --fail-on error,warning "$deb"
# Every hardening feature Debian 12 builds its packages with (dpkg-buildflags); control-flow
# protection is not among them there.
check "hardening-check finds the hardening of Debian's build flags" \
    hardening-check --nocfprotection "$program"

# The copyright file read by Debian's own parser of the machine-readable format: every
# file under a licence with its terms, and the program's licence that of LICENSE.
copyright_is_dep5() {
    /usr/bin/python3 - "$root/usr/share/doc/trevant/copyright" <<'PY'
import sys
from debian import copyright

with open(sys.argv[1], encoding="utf-8") as f:
    parsed = copyright.Copyright(f, strict=True)
assert parsed.header.upstream_name == "TREVANT", parsed.header.upstream_name
terms = {p.license.synopsis: p.license.text for p in parsed.all_license_paragraphs()}
everything = parsed.find_files_paragraph("src/app/main.cpp")
assert everything and everything.files == ("*",), "no Files: * paragraph"
assert everything.copyright and everything.license.synopsis == "Expat", everything.license
assert "Permission is hereby granted" in everything.license.text, "the Expat terms are missing"
for name in terms:
    assert terms[name].strip(), f"licence {name} has no terms"
PY
}
check "the copyright file is in Debian's machine-readable format" copyright_is_dep5

# --- what is installed beside the program ----------------------------------------------------
manual="$root/usr/share/man/man1/trevant.1.gz"
manual_renders_cleanly() {
    local warnings
    warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)"
    [[ -z "$warnings" ]] || {
        echo "$warnings"
        return 1
    }
}
check "the manual page renders without warnings" manual_renders_cleanly
check "the desktop entry is valid" \
    desktop-file-validate "$root/usr/share/applications/org.trevant.Trevant.desktop"
check "the desktop entry starts the window" \
    grep -qx 'Exec=trevant --window' "$root/usr/share/applications/org.trevant.Trevant.desktop"
check "the AppStream data is valid" \
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.trevant.Trevant.metainfo.xml"

icons_have_their_sizes() {
    local dir size width height count=0
    for dir in "$root"/usr/share/icons/hicolor/*x*; do
        size="${dir##*/}"
        read -r width height < <(od -An -tu1 -j16 -N8 "$dir/apps/trevant.png" |
            awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
        [[ "${width}x${height}" == "$size" ]] || {
            echo "$dir/apps/trevant.png is ${width}x${height}"
            return 1
        }
        count=$((count + 1))
    done
    ((count >= 4)) || {
        echo "only $count icon sizes"
        return 1
    }
}
check "each icon has the size its folder names" icons_have_their_sizes

# The manual names the folders as installed, each of them in the package.
manual_files_are_installed() {
    local named path count=0
    named="$(zcat "$manual" | sed -n '/^\.SH FILES/,/^\.SH /p' | sed -n 's/^\.I \(\/[^ ]*\).*/\1/p' |
        sed 's/\\-/-/g')"
    for path in $named; do
        [[ -e "$root$path" ]] || {
            echo "the manual names $path, not in the package"
            return 1
        }
        count=$((count + 1))
    done
    ((count >= 3)) || {
        echo "the FILES section names $count paths: $named"
        return 1
    }
}
check "the manual's FILES are where the package puts them" manual_files_are_installed

check "the documentation folder has the README and the examples" \
    test -s "$root/usr/share/doc/trevant/README.md.gz" -a -d "$root/usr/share/doc/trevant/examples"

if [[ -n "$repacked" ]]; then
    check "packed again, the package has the same bytes" cmp "$deb" "$repacked"
fi

# The manual page and the completion against the real --help of the program and of each of
# its commands.
check "the manual page and the completion know every option, and only those" \
    bash "$here/docs_match_help.sh" "$program" "$manual" \
    "$root/usr/share/bash-completion/completions/trevant"

echo "package: $passed passed, $failed failed"
((failed == 0))
