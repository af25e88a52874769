# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for zymora-cli: the commands and each command's options as the program's own
# --help lists them, the board types after --type and file names after --positions.
_zymora_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local command="" word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            -*) ;;
            *) command=$word; break ;;
        esac
    done
    case $prev in
        --type) COMPREPLY=($(compgen -W "standard courtyard arena pastures" -- "$cur")); return ;;
        --positions) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); return ;;
    esac
    local words
    words=$("${COMP_WORDS[0]}" $command --help 2>/dev/null | awk '
        /^Subcommands:/ { listing = 1; next }
        /^[A-Z]/ { listing = 0 }
        listing && /^  [a-z]/ { print $1 }
        /^  -/ { n = split($1, names, ","); for (i = 1; i <= n; ++i) if (names[i] ~ /^--/) print names[i] }')
    COMPREPLY=($(compgen -W "$words" -- "$cur"))
}
complete -F _zymora_cli zymora-cli
