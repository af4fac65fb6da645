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
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE=
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state"
export XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$home/Desktop" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
store="$home/QuorVane Desktops/.store"
# $1: the alert's message; $2 $3: the file of the store and what it holds.
during_alert() {
    rm -rf "$home/QuorVane Desktops"
    mkdir -p "$store" "$home/QuorVane Desktops/Work"
    printf '%s' '{"schemaVersion": 1, "activeWorkspace": "Work", "workspaces": [{"name": "Work", "files": []}]}' > "$store/config.json"
    printf '%s' "$3" > "$store/$2"
    HOME="$home" "$app" > "$home/app.log" 2>&1 &
    pid=$!
    local answer status
    asked() {
        status=0
        answer="$(HOME="$home" "$app" --next 2>&1)" || status=$?
        [[ "$answer" == *"waits for an answer to its alert “$1”"* ]] || ! kill -0 "$pid" 2>/dev/null
    }
    within 20 asked "$1" || true
    echo "during “$1”: quorvane --next → $status: $answer"
    kill -0 "$pid" 2>/dev/null || { cat "$home/app.log"; echo "the application ended early"; exit 1; }
    [ "$status" = 1 ] && [ "$answer" = "quorvane: nothing can be switched yet: Quorvane is starting and waits for an answer to its alert “$1”" ] \
        || { cat "$home/app.log"; echo "the command line was not told why nothing can switch yet"; exit 1; }
    status=0
    answer="$(HOME="$home" "$app" 2>&1)" || status=$?
    echo "during “$1”: quorvane → $status: $answer"
    [ "$status" = 1 ] && [[ "$answer" == *"the settings window can't open yet: Quorvane is starting and waits for an answer to its alert “$1”"* ]] \
        || { echo "a plain second start was not told why"; exit 1; }
    kill -TERM "$pid"
    wait "$pid" || { cat "$home/app.log"; echo "the application did not quit cleanly"; exit 1; }
    pid=
}
during_alert "This copy of Quorvane is older than your data" config.json \
    '{"schemaVersion": 2, "activeWorkspace": "Work", "workspaces": [{"name": "Work", "files": []}]}'
during_alert "Something went wrong" config.json '{"activeWorkspace": 12}'
during_alert "Something went wrong" journal.json 'not a journal'
echo "PASS: the command line is answered in words during each of the launch's alerts"
