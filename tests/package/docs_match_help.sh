#!/usr/bin/env bash
# The manual page and the bash completion against the program's own --help: every option
# of the program and of each of its commands is in both, and neither names one the
# program does not have.
#
#   tests/package/docs_match_help.sh PROGRAM MANUAL.1[.gz] COMPLETION
set -uo pipefail

program="$1"
manual="$2"
completion="$3"
status=0
commands_tried=(design sweep)

options_in_help() {  # COMMAND...: the options its --help names, one a line
    "$program" "$@" --help | grep -oE '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' |
        sed -E 's/^[^-]+//' | sort -u
}

# Options as the page's source writes them (\-\-name, \-x), so that no line break or
# hyphenation of the rendered page can split one; those given to ngspice are its own.
options_in_manual() {
    zcat -f "$manual" | sed -E 's/ngspice( +\\-[A-Za-z]+)+/ngspice/g' | grep -oE '(^|[^A-Za-z0-9])(\\-)+[A-Za-z][A-Za-z0-9]*(\\-[A-Za-z0-9]+)*' |
        sed -E 's/^[^\\]+//; s/\\-/-/g' | sort -u
}

completions() {  # WORD...: what the completion offers for the last word
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _trevant
             printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@" | sort -u
}

differs() {  # WHAT EXPECTED ACTUAL: says how two sorted lists differ
    local missing extra
    missing="$(comm -23 <(printf '%s\n' "$2") <(printf '%s\n' "$3") | xargs)"
    extra="$(comm -13 <(printf '%s\n' "$2") <(printf '%s\n' "$3") | xargs)"
    [[ -z "$missing$extra" ]] && return 1
    echo "$1: missing ${missing:-nothing}; not in --help: ${extra:-nothing}"
    echo "  (the manual page is packaging/trevant.1, the completion packaging/trevant.bash-completion)"
}

commands=("")
for command in "${commands_tried[@]}"; do
    "$program" "$command" --help >/dev/null 2>&1 && commands+=("$command")
done

all_options=""
for command in "${commands[@]}"; do
    words=(trevant)
    [[ -n "$command" ]] && words+=("$command")
    help_options="$(options_in_help $command)"
    all_options="$(printf '%s\n%s\n' "$all_options" "$help_options" | sed '/^$/d' | sort -u)"
    differs "completion of 'trevant${command:+ $command} -'" "$help_options" \
        "$(completions "${words[@]}" -)" && status=1
done

differs "options of the manual page" "$all_options" "$(options_in_manual)" && status=1

# The words the completion offers first, options aside, are the program's commands.
offered="$(completions trevant '' | grep -v '^-')"
differs "commands the completion offers" "$(printf '%s\n' "${commands[@]:1}" | sort -u | sed '/^$/d')" \
    "$offered" && status=1
exit $status
