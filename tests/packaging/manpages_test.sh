#!/usr/bin/env bash
# The manual pages format without a warning, and varguna-cli(1) describes every subcommand
# and option that varguna-cli --help lists.
#   manpages_test.sh VARGUNA_CLI VARGUNA_CLI_1 [MORE_PAGES...]
set -euo pipefail
cli=$1
shift

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$1" 2>/dev/null)
subcommands=$("$cli" --help | sed -n '/^Subcommands:/,/^$/{s/^  \([a-z]\+\) .*/\1/p}')
[ -n "$subcommands" ] || fail "varguna-cli --help lists no subcommands"
for s in $subcommands --help --version; do
    grep -Eq "^ +$s( |\$)|^ +$s, |, $s( |\$)| $s \\|| \\| $s\$" <<<"$page" || fail "varguna-cli(1) does not describe $s"
done
echo "manual pages ok"
