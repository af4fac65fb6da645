#!/usr/bin/env bash
# Two faults that used to stop a switch half-way, driven against the installed application:
# names that begin with a byte-order mark (beside the same names without one) go both ways under
# their own bytes; an item deleted from the target's folder while a switch moves the items
# neither stops that switch nor stays in a record, and the log names it once beside "switched".
# Usage: switch_faults_road.sh PATH_TO_QUORVANE
set -euo pipefail
app="$1"
source "${BASH_SOURCE[0]%/*}/session_lib.sh"
e2e_prepare "$app"
mark="$(printf '\357\273\277')"
printf 'marked report' > "$HOME/Desktop/${mark}report.txt"
printf 'plain report' > "$HOME/Desktop/report.txt"

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_LIB"
mark="$(printf '\357\273\277')"
# A folder's entries in the order of their bytes, whatever the shell's collation.
in_order() { listing "$1" | tr '|' '\n' | LC_ALL=C sort | tr '\n' '|'; }
start_desktop_session
start_app app1
wait_for 'c["activeWorkspace"] == "Default"' || fail "no document naming Default"
stop_app
# A second desktop, and switches that wait two seconds between moving out and moving in.
python3 - "$config" <<'PY'
import json, sys
c = json.load(open(sys.argv[1]))
c["workspaces"].insert(1, {"name": "Work", "files": ["work.txt", "partial.download", "\ufeffnotes.txt"]})
c.setdefault("settings", {}).update(shownFirstSwitchNote=True, moveGapMs=2000)
json.dump(c, open(sys.argv[1], "w"))
PY
mkdir -p "$root/Work"
echo work > "$root/Work/work.txt"
echo partial > "$root/Work/partial.download"
printf 'marked notes' > "$root/Work/${mark}notes.txt"
start_app app2
wait_until_taking_requests app2

# 1. To Work: the marked report leaves under its own name, and the partial download that
# finishes (goes away) while the Desktop is empty is left out; the switch ends.
"$APP" --switch-to Work > "$WORK/cli.out" 2>&1 || fail "--switch-to Work failed: $(cat "$WORK/cli.out")"
within 20 test -e "$journal" || fail "the switch never began moving"
rm "$root/Work/partial.download"
wait_for_log app2 "switched Default → Work" || fail "the switch to Work did not end: $(cat "$WORK/cli.out")"
within 10 not test -e "$journal" || fail "the journal is still there"
[ "$(in_order "$HOME/Desktop")" = "work.txt|${mark}notes.txt|" ] || fail "Desktop after the switch: $(listing "$HOME/Desktop")"
[ "$(in_order "$root/Default")" = "report.txt|${mark}report.txt|" ] || fail "Default's folder: $(listing "$root/Default")"
[ "$(cat "$root/Default/${mark}report.txt")" = "marked report" ] || fail "the marked report changed"
[ "$(cat "$root/Default/report.txt")" = "plain report" ] || fail "the plain report changed"
wait_for 'c["activeWorkspace"] == "Work"' || fail "the switch was not recorded"
[ "$(json 'next(w for w in c["workspaces"] if w["name"] == "Work")["files"] == ["work.txt", "\ufeffnotes.txt"]')" = True ] \
  || fail "Work's record: $(cat "$config")"
[ "$(grep -c "gone before their turn came: partial.download" "$WORK/app2.log")" = 1 ] || fail "the gone item not named once"
log_holds app2 "couldn't move" && fail "an alert for the gone item"

# 2. Back to Default: the marked report comes back under its bytes, the plain one deleted
# meanwhile is left out, and the marked notes go home.
"$APP" --switch-to Default > "$WORK/cli.out" 2>&1 || fail "--switch-to Default failed: $(cat "$WORK/cli.out")"
within 20 test -e "$journal" || fail "the switch back never began moving"
rm "$root/Default/report.txt"
wait_for_log app2 "switched Work → Default" || fail "the switch back did not end"
within 10 not test -e "$journal" || fail "the journal is still there after the switch back"
[ "$(listing "$HOME/Desktop")" = "${mark}report.txt|" ] || fail "Desktop after the switch back: $(listing "$HOME/Desktop")"
[ "$(cat "$HOME/Desktop/${mark}report.txt")" = "marked report" ] || fail "the marked report changed on the way back"
[ "$(in_order "$root/Work")" = "work.txt|${mark}notes.txt|" ] || fail "Work's folder: $(listing "$root/Work")"
wait_for 'c["activeWorkspace"] == "Default" and next(w for w in c["workspaces"] if w["name"] == "Default")["files"] == ["\ufeffreport.txt"]' \
  || fail "Default's record: $(cat "$config")"
stop_app
echo PASS > "$WORK/result"
SESSION
e2e_run_session "$WORK/session.sh"
