#!/usr/bin/env bash
# The README's table of the command line's exit statuses holds: the statuses it lists are those
# `--help` and the manual page list, each row names what --help names for its status, and the
# command line's own answers exit with the row that describes them (bad usage; no Quorvane
# running; stray arguments; a running one, without a display, that takes a switch, finds its
# desktop already active, refuses an unknown and an archived desktop; a stopped one).
# Usage: exit_statuses.sh PATH_TO_QUORVANE README MANUAL_PAGE (on a session bus of its own)
set -euo pipefail
app="$1" readme="$2" manual="$3"
source "${BASH_SOURCE[0]%/*}/../Support/wait_lib.sh"
fail() { echo "FAIL: $*"; exit 1; }
[ -n "${QUORVANE_PRIVATE_BUS:-}" ] || fail "run on a session bus of its own (run_on_private_bus.sh)"
work="$(mktemp -d)"
pid=
stop() { [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"; }
trap stop EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_STATE_HOME="$work/home/.local/state" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" LC_ALL=C.UTF-8 LANGUAGE=
mkdir -p "$HOME/Desktop" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# "STATUS|MEANING" for each row of the README's table (the rows below its "| Status |" head).
python3 - "$readme" > "$work/table.txt" <<'PY'
import re, sys
rows, on = [], False
for line in open(sys.argv[1], encoding="utf-8"):
    cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.strip().startswith("|") else None
    if cells and cells[0] == "Status":
        on = True
    elif on and cells and re.fullmatch(r"\d+", cells[0]):
        rows.append(f"{cells[0]}|{cells[1]}")
    elif on and not cells:
        break
print("\n".join(rows))
PY
cat "$work/table.txt"
[ -s "$work/table.txt" ] || fail "the README has no table of exit statuses"
meaning() { sed -n "s/^$1|//p" "$work/table.txt"; }
# The status whose row's meaning holds the words given.
row_of() { grep -F -- "$1" "$work/table.txt" | cut -d'|' -f1 | paste -sd' '; }

# --help: "Exit status: 0 done, 1 refused by Quorvane, ...".
help_line="$("$app" --help | grep '^Exit status: ')" || fail "--help lists no exit statuses"
echo "$help_line"
help_statuses=
while read -r status words; do
  help_statuses+="$status "
  first="${words%% *}"
  [[ "$(meaning "$status")" == "$first"* ]] || fail "the README's status $status is '$(meaning "$status")', --help's '$words'"
done < <(echo "${help_line#Exit status: }" | sed 's/\.$//' | tr ',' '\n' | sed 's/^ *//')
[ "$help_statuses" = "$(cut -d'|' -f1 "$work/table.txt" | paste -sd' ') " ] \
  || fail "--help lists the statuses $help_statuses, the README $(cut -d'|' -f1 "$work/table.txt" | paste -sd' ')"
manual_statuses="$(sed -n '/^\.SH EXIT STATUS/,/^\.SH [^E]/p' "$manual" | sed -n 's/^\.B \([0-9]*\)$/\1/p' | paste -sd' ')"
[ "$manual_statuses " = "$help_statuses" ] || fail "the manual page lists the statuses $manual_statuses"

# Each case: the words of the row that describes it, then the command line's arguments.
check() {
  local words="$1" expected status=0
  shift
  expected="$(row_of "$words")"
  [[ "$expected" =~ ^[0-9]+$ ]] || fail "no single row of the README names '$words': '$expected'"
  "$app" "$@" > "$work/answer.txt" 2>&1 || status=$?
  echo "quorvane $* → $status: $(cat "$work/answer.txt")"
  [ "$status" = "$expected" ] || fail "quorvane $* exited with $status, the README's row for '$words' is $expected"
}
check "bad usage" --no-such-option
check "bad usage" --switch-to
check "bad usage" Work
check "bad usage" -v
check "bad usage" --switch-to Work Photo
check "not running" --next

root="$HOME/QuorVane Desktops"
mkdir -p "$root/.store" "$root/Work"
echo w > "$root/Work/w.txt"
cat > "$root/.store/config.json" <<'JSON'
{"schemaVersion": 1, "activeWorkspace": "Default",
 "workspaces": [{"name": "Default", "files": []}, {"name": "Work", "files": ["w.txt"]},
                {"name": "Old", "files": [], "state": "archivedUnsorted", "archiveLocation": "/nowhere/Old"}],
 "settings": {"shownFirstSwitchNote": true}}
JSON
"$app" > "$work/app.log" 2>&1 &
pid=$!
reachable() { grep -q 'the command line reaches this instance' "$work/app.log" || ! kill -0 "$pid" 2>/dev/null; }
within 20 reachable || true
kill -0 "$pid" 2>/dev/null || { cat "$work/app.log"; fail "the application ended early"; }
grep -q 'the command line reaches this instance' "$work/app.log" || { cat "$work/app.log"; fail "the command line cannot reach the application"; }
check "done" --switch-to Default
check "unknown desktop" --switch-to Nowhere
check "archived desktop" --switch-to Old
check "done" --switch-to Work
arrived() { [ -f "$HOME/Desktop/w.txt" ]; }
within 10 arrived || fail "the switch to Work that was answered with 0 did not happen"
# A stopped instance: no answer in time, and the request left behind is not run once it goes on.
kill -STOP "$pid"
check "no answer" --switch-to Default
kill -CONT "$pid"
check "done" --switch-to Work
grep -q 'already the active desktop' "$work/answer.txt" && [ -f "$HOME/Desktop/w.txt" ] \
  || fail "the request that was not answered in time ran after all"
kill -TERM "$pid"
wait "$pid" || fail "the application did not quit cleanly"
pid=
echo "PASS: the README's exit statuses are the command line's"
