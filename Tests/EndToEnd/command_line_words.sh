#!/usr/bin/env bash
# The command line prints its own answer and nothing else: asked many times on a session bus of its
# own with no instance running, every run says only that Quorvane is not running. (Qt's warnings
# about types it no longer knew, printed by the bus's thread while the process ended, once
# came out beside the answer in about one run in six.) Then, while each of the launch's alerts
# is open (a document of a newer version, an unreadable document, an unreadable switch journal),
# the running instance answers: a request and a plain second start are refused in words that
# name the alert (status 1), never with "not running".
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

source "${BASH_SOURCE[0]%/*}/../Support/wait_lib.sh"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE= HOME="$home" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$home/Desktop" -m 700 "$XDG_RUNTIME_DIR"
store="$home/QuorVane Desktops/.store"
words() { "$app" "$@" 2>&1 | tail -n1; } # the answer: the last line (a plain start logs first)
code() { local c=0; "$app" "$@" >/dev/null 2>&1 || c=$?; echo "$c"; }
during_alert() { # $1: the alert's message; $2 $3: a file of the store and what it holds
    rm -rf "$home/QuorVane Desktops" && mkdir -p "$store" "$home/QuorVane Desktops/Work"
    echo '{"schemaVersion": 1, "activeWorkspace": "Work", "workspaces": [{"name": "Work", "files": []}]}' > "$store/config.json"
    printf '%s' "$3" > "$store/$2"
    "$app" > "$home/app.log" 2>&1 &
    local pid=$! why="Quorvane is starting and waits for an answer to its alert “$1”"
    told() { [ "$(words --next)" = "quorvane: nothing can be switched yet: $why" ] || ! kill -0 "$pid"; }
    within 20 told || true
    kill -0 "$pid" && told && [ "$(code --next)" = 1 ] && [ "$(code)" = 1 ] \
        && [ "$(words)" = "quorvane: the settings window can't open yet: $why" ] \
        || { cat "$home/app.log"; echo "during “$1” the command line was not told why nothing can switch yet"; exit 1; }
    kill -TERM "$pid" && wait "$pid" || { echo "the application did not quit cleanly"; exit 1; }
}
during_alert "This copy of Quorvane is older than your data" config.json '{"schemaVersion": 2, "activeWorkspace": "Work", "workspaces": []}'
during_alert "Something went wrong" config.json '{"activeWorkspace": 12}'
during_alert "Something went wrong" journal.json 'not a journal'
echo "PASS: the command line is answered in words during each of the launch's alerts"
