#!/usr/bin/env bash
# The status menu as XFCE's panel draws it (its status tray, from the menu exported over the bus),
# open while a switch of 3,000 items starts and ends, under a pseudo-translation (every text
# about 40 % longer, German numbers): the row of the desktop being entered counts the switch both
# ways, in place, and every other row stays as it was, pixel for pixel (no row moves, no scroll
# arrow comes); the menu keeps its place and size. Then a new GTK theme (XSETTINGS' Net/ThemeName, as XFCE's appearance settings write it)
# turns the panel dark and back: the glyph follows each time, the time it took printed. The
# menu's geometry at each step is printed, and its pictures go to $QUORVANE_TEST_ARTIFACTS.
# Usage: xfce_switch_menu_road.sh PATH_TO_QUORVANE PATH_TO_QUORVANE_WINDOW_GRAB
set -euo pipefail
# QUORVANE_SWITCH_ITEMS: how many items the switch brings (3,000 unless set; up to 999,999).
export ITEMS="${QUORVANE_SWITCH_ITEMS:-3000}"
source "${BASH_SOURCE[0]%/*}/xfce_session_lib.sh"
command -v /usr/lib/qt6/bin/lrelease >/dev/null || { echo "SKIP: lrelease is not installed"; exit 77; }
xfce_prepare "$1"
here="$(cd "${BASH_SOURCE[0]%/*}" && pwd)"
export GRAB="$2"
mkdir -p "${QUORVANE_TEST_ARTIFACTS:=$WORK/artifacts}"
export QUORVANE_TEST_ARTIFACTS

source "$here/switch_menu_lib.sh"
switch_menu_home Work Play p

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$XFCE_LIB"
start_xfce_session
start_app app
log_holds() { grep -qF "$1" "$WORK/app.log"; }
within 15 log_holds "requests are taken from now on" || fail "the instance never took requests"
read -r screen_w screen_h <<<"$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')"

# The panel's menu: its status tray draws it in a process of its own (the plugin wrapper).
panel_menu() {
  local w
  for w in $(xdotool search --onlyvisible --class '^(wrapper-2\.0|xfce4-panel)$' 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q POPUP_MENU && { echo "$w"; return 0; }
  done
  return 1
}
read -r gx gy <<<"$(glyph_centre)"
xdotool mousemove "$gx" "$gy" click 3
menu="$(within_for 5 panel_menu)" || fail "a right click on the glyph opened no menu"
geometry() { xwininfo -id "$menu" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'; }
# Settled: the same geometry twice, a fifth of a second apart.
settled() { local a; a="$(geometry)"; sleep 0.2; [ "$a" = "$(geometry)" ]; }
within 5 settled || true
read -r x y w h <<<"$(geometry)"
echo "xfce: menu at ${x},${y} ${w}x${h} on a ${screen_w}x${screen_h} screen"
rows() { "$GRAB" --screen $((x + 4)) $((y + 4)) $((w - 8)) $((h - 8)) "$QUORVANE_TEST_ARTIFACTS/xfce-rows-$1.png"; }
rows before || fail "no picture of the menu"
import -window root "$QUORVANE_TEST_ARTIFACTS/xfce-menu-before.png"

"$APP" --switch-to Play > "$WORK/cli.out" 2>&1 || fail "--switch-to Play failed: $(cat "$WORK/cli.out")"
# The row of the desktop being entered says what the switch moves, in place (the panel's open menu
# keeps its window: a row more would scroll it); the other rows do not change at all.
status_host="${XFCE_LIB%/*}/status_host.py"
item="$(python3 "$status_host" registered | head -n1)"
counting() {
  python3 "$status_host" layout "$item" > "$QUORVANE_TEST_ARTIFACTS/xfce-exported-during.txt" 2>/dev/null
  grep -q '^\[Play: ' "$QUORVANE_TEST_ARTIFACTS/xfce-exported-during.txt"
}
within 10 counting || fail "the exported menu never counted the switch: $(cat "$QUORVANE_TEST_ARTIFACTS/xfce-exported-during.txt")"
cat "$QUORVANE_TEST_ARTIFACTS/xfce-exported-during.txt"
# The panel redraws the row in its own time.
changed_rows() {
  rows during || return 1
  band="$(compare "$QUORVANE_TEST_ARTIFACTS/xfce-rows-before.png" "$QUORVANE_TEST_ARTIFACTS/xfce-rows-during.png" \
    -compose src -highlight-color white -lowlight-color black png:- 2>/dev/null | convert - -trim info:- 2>/dev/null | awk '{print $3}')"
  [ -n "$band" ] && [ "$band" != 1x1 ]
}
within 10 changed_rows || fail "the panel never showed the switch's count"
read -r x2 y2 w2 h2 <<<"$(geometry)"
import -window root "$QUORVANE_TEST_ARTIFACTS/xfce-menu-during.png"
log_holds "switched Work → Play" && fail "the switch ended before the menu was looked at"
echo "xfce: during the switch ${x2},${y2} ${w2}x${h2}; the pixels that changed lie in a ${band} band"
[ "$x2 $y2 $w2 $h2" = "$x $y $w $h" ] || fail "the menu moved or changed its size: ${x2},${y2} ${w2}x${h2}"
# One row's height at most: the row of Play, nothing above or below it.
[ "${band#*x}" -le 30 ] || fail "more than one row changed as the switch began (a ${band} band)"
within 15 log_holds "switched Work → Play" || fail "the switch did not end"
# Both ways, in German numbers: 3 items leave, 3.000 arrive (the log has the lines as shown).
grep 'still switching:' "$WORK/app.log" | grep -q "3[^0-9.].*$(python3 -c "print(format($ITEMS, ',').replace(',', '.'))")" || fail "the lines do not count both ways"
read -r x3 y3 w3 h3 <<<"$(geometry)"
echo "xfce: after the switch ${x3},${y3} ${w3}x${h3}"
import -window root "$QUORVANE_TEST_ARTIFACTS/xfce-menu-after.png"
[ "$x3 $y3 $w3 $h3" = "$x $y $w $h" ] || fail "the menu is not where it was: ${x3},${y3} ${w3}x${h3}"
xdotool key Escape

# A new GTK theme: the panel (its own dark switch off) follows the theme, and the glyph the panel.
xfconf-query -c xfce4-panel -p /panels/dark-mode -s false
panel_is() { # light|dark
  local l; l="$(panel_corner_lightness)"
  if [ "$1" = light ]; then [ "$l" -gt 128 ]; else [ "$l" -lt 128 ]; fi
}
glyph_reads() {
  read -r gx gy <<<"$(glyph_centre)" || return 1
  import -window root "$WORK/theme.png" 2>/dev/null || return 1
  ratio="$("$GRAB" --contrast "$WORK/theme.png" $((gx - 16)) 0 32 "$panel_size")"
  python3 -c "import sys; sys.exit(0 if float('$ratio') >= 3 else 1)"
}
within 10 panel_is light || fail "the panel did not turn light"
within 10 glyph_reads || fail "the glyph does not stand out from the light panel"
for theme in BlackMATE Adwaita; do
  [ "$theme" = Adwaita ] && look=light || look=dark
  xfconf-query -c xsettings -p /Net/ThemeName -s "$theme"
  start="$(date +%s%N)"
  within 10 panel_is "$look" || fail "the panel did not turn $look under $theme"
  redrawn="$(date +%s%N)"
  within 10 glyph_reads || fail "the glyph reads at $ratio:1 on the $look panel under $theme"
  followed="$(date +%s%N)"
  echo "xfce: theme $theme: panel $look after $(( (redrawn - start) / 1000000 )) ms, the glyph at $ratio:1 after $(( (followed - start) / 1000000 )) ms"
done
stop_app
echo PASS > "$WORK/result"
SESSION
xfce_run_session "$WORK/session.sh"
