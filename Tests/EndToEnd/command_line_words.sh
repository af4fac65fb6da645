#!/usr/bin/env bash
# The command line prints its own answer and nothing else: asked many times on a session bus of its
# own with no instance running, every run says only that Quorvane is not running. (Qt's warnings
# about types it no longer knew, printed by the bus's thread while the process ended, once
# came out beside the answer in about one run in six.)
# Usage: command_line_words.sh PATH_TO_QUORVANE
set -euo pipefail
app="$1"
command -v dbus-run-session > /dev/null || exit 77
runs=60
if [ -z "${COMMAND_LINE_WORDS_ON_BUS:-}" ]; then
    export COMMAND_LINE_WORDS_ON_BUS=1
    exec "${BASH_SOURCE[0]%/*}/../Support/own_session.py" --bus "$0" "$app"
fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
expected='quorvane: Quorvane is not running (this command does not start it)'
for _ in $(seq 1 "$runs"); do
    out="$(HOME="$home" "$app" --switch-to Default 2>&1)" && { echo "exit 0 with no instance running"; exit 1; }
    if [ "$out" != "$expected" ]; then
        printf 'the command line printed more than its answer:\n%s\n' "$out"
        exit 1
    fi
done
echo "$runs runs, each printing only its answer"
