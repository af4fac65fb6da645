#!/usr/bin/env bash
# The status menu open while a switch of 3,000 items starts and ends, in the application's own
# menu under openbox with trayer at the screen's top or bottom edge (the menu opens below the
# icon or above it), under a pseudo-translation (every text about 40 % longer, German numbers):
# the rows the pointer may be on stay where they were, pixel for pixel, while the switch's lines
# show and after they have gone; the menu keeps its width and stays inside the screen; the lines
# count both ways. The menu's geometry at each step is printed, and its pictures go to
# $QUORVANE_TEST_ARTIFACTS.
# Usage: switch_menu_road.sh PATH_TO_QUORVANE PATH_TO_WINDOW_GRAB top|bottom
set -euo pipefail
# QUORVANE_SWITCH_ITEMS: how many items the switch brings (3,000 unless set; up to 999,999).
export ITEMS="${QUORVANE_SWITCH_ITEMS:-3000}"
app="$1"
source "${BASH_SOURCE[0]%/*}/session_lib.sh"
e2e_prepare "$app" /usr/lib/qt6/bin/lrelease import
here="$(cd "${BASH_SOURCE[0]%/*}" && pwd)"
export GRAB="$2" EDGE="${3:-top}" ARTIFACTS="${QUORVANE_TEST_ARTIFACTS:-$WORK/artifacts}/$3"
mkdir -p "$ARTIFACTS"

source "$here/switch_menu_lib.sh"
switch_menu_home Default Work w

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_LIB"
openbox >/dev/null 2>&1 &
within 20 wm_workspaces_known || fail "the window manager did not announce its workspaces"
trayer --edge "$EDGE" --align right --widthtype request --height 24 >/dev/null 2>&1 &
within 30 tray_selection_owned || fail "the tray host did not take the tray selection"
start_app app
wait_until_taking_requests app
read -r screen_w screen_h <<<"$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')"

open_status_menu
menu=
for id in $(app_viewable_windows); do
  [[ "$(xwininfo -id "$id")" == *"Override Redirect State: yes"* ]] && { menu="$id"; break; }
done
[ -n "$menu" ] || fail "no menu window"
# "X Y W H" of the menu on the screen.
geometry() { xwininfo -id "$menu" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'; }
read -r x y w h <<<"$(geometry)"
echo "$EDGE: menu at ${x},${y} ${w}x${h} on a ${screen_w}x${screen_h} screen"
# The rows as they are now, inside the menu's frame.
"$GRAB" --screen $((x + 3)) $((y + 3)) $((w - 6)) $((h - 6)) "$ARTIFACTS/rows-before.png" || fail "no picture of the menu"
import -window root "$ARTIFACTS/menu-before.png"

"$APP" --switch-to Work > "$WORK/cli.out" 2>&1 || fail "--switch-to Work failed: $(cat "$WORK/cli.out")"
grown() { read -r _ _ _ now_h <<<"$(geometry)"; [ "$now_h" -gt "$h" ]; }
within 10 grown || fail "the switch's lines never showed in the open menu"
# At once: the switch waits two seconds between its items leaving and arriving.
"$GRAB" --screen $((x + 3)) $((y + 3)) $((w - 6)) $((h - 6)) "$ARTIFACTS/rows-during.png" || fail "no picture of the menu"
read -r x2 y2 w2 h2 <<<"$(geometry)"
import -window root "$ARTIFACTS/menu-during.png"
log_holds app "switched Default → Work" && fail "the switch ended before the menu was looked at"
echo "$EDGE: during the switch ${x2},${y2} ${w2}x${h2}"
moved="$("$GRAB" --compare "$ARTIFACTS/rows-before.png" "$ARTIFACTS/rows-during.png")"
echo "$EDGE: pixels of the rows that changed as the lines came: $moved"
[ "$moved" = 0 ] || fail "the rows moved or changed as the switch's lines came ($moved pixels)"
[ "$w2" = "$w" ] || fail "the menu widened from $w to $w2"
[ "$x2" -ge 0 ] && [ "$y2" -ge 0 ] && [ $((x2 + w2)) -le "$screen_w" ] && [ $((y2 + h2)) -le "$screen_h" ] \
  || fail "the menu left the screen: ${x2},${y2} ${w2}x${h2}"
if [ "$EDGE" = top ]; then [ "$y2" = "$y" ] || fail "the menu's top moved"
else [ $((y2 + h2)) = $((y + h)) ] || fail "the menu's bottom moved"; fi
wait_for_log app "switched Default → Work" || fail "the switch did not end"
# Both ways, in German numbers: 3 items leave, 3.000 arrive (the log has the lines as shown).
grep 'still switching:' "$WORK/app.log" | grep -q "3[^0-9.].*$(python3 -c "print(format($ITEMS, ',').replace(',', '.'))")" || fail "the line does not count both ways: $(grep 'still switching' "$WORK/app.log")"
shrunk() { read -r _ _ _ now_h <<<"$(geometry)"; [ "$now_h" = "$h" ]; }
within 10 shrunk || fail "the switch's lines stayed after it ended"
read -r x3 y3 w3 h3 <<<"$(geometry)"
echo "$EDGE: after the switch ${x3},${y3} ${w3}x${h3}"
import -window root "$ARTIFACTS/menu-after.png"
[ "$x3 $y3 $w3 $h3" = "$x $y $w $h" ] || fail "the menu is not where it was: ${x3},${y3} ${w3}x${h3}"
is_viewable "$menu" || fail "the menu closed"
xdotool key Escape
stop_app
echo PASS > "$WORK/result"
SESSION
e2e_run_session "$WORK/session.sh"
