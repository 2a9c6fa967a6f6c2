#!/bin/sh
# Runs one shell line with $CLI set to the companion, for the checks that need a shell: standard
# output on a full device, standard input that is a directory, a pipe closed early.
#   run_cli_shell.sh CLI EXPECTED_RC STDERR_PATTERN 'SHELL LINE'
# The line's exit status must be EXPECTED_RC and its standard error must match STDERR_PATTERN
# (a grep -E pattern; empty: standard error must be empty).
CLI=$1
expected_rc=$2
pattern=$3
line=$4
export CLI
err=$(sh -c "$line" 2>&1 >/dev/null)
rc=$?
if [ "$rc" != "$expected_rc" ]; then
    echo "exit status $rc, expected $expected_rc; stderr: $err"
    exit 1
fi
if [ -z "$pattern" ]; then
    [ -z "$err" ] && exit 0
    echo "stderr not empty: $err"
    exit 1
fi
if ! printf '%s\n' "$err" | grep -Eq -- "$pattern"; then
    echo "stderr [$err] does not match $pattern"
    exit 1
fi
