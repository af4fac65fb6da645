#!/usr/bin/env bash
# The application under a translator's catalogue, as a user of another language starts it: a
# pseudo-translation made from the template now (every text bracketed and about 40 % longer,
# compiled with lrelease, installed where the application looks, the session's language set to
# it), at 11 and at 13 points. The status menu as a status area reads it over the bus, and what assistive technology
# reads of each of the nine sections of the
# settings window, the new-desktop window and the cleanup calendar is translated, and no control
# reaches past its window's side or scrolls sideways. A picture of each goes to
# $QUORVANE_TEST_ARTIFACTS.
# Usage: pseudo_translation_road.sh PATH_TO_QUORVANE PATH_TO_WINDOW_GRAB
set -euo pipefail
app="$1"
source "${BASH_SOURCE[0]%/*}/session_lib.sh"
e2e_prepare "$app" gdbus /usr/libexec/at-spi-bus-launcher /usr/lib/qt6/bin/lrelease xprop
here="$(cd "${BASH_SOURCE[0]%/*}" && pwd)"
export TREE="$here/accessible_tree.py" PSEUDO="$here/pseudo_catalogue.py" CHECK="$here/pseudo_check.py"
export STATUS_HOST="$here/status_host.py"
export GRAB="$2" ARTIFACTS="${QUORVANE_TEST_ARTIFACTS:-$WORK/artifacts}"
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"

# The catalogue, from the template as it is in the sources.
translations="$WORK/prefix/share/quorvane/translations"
mkdir -p "$translations"
/usr/bin/python3 "$PSEUDO" "$here/../../Resources/translations/quorvane.ts" "$WORK/pseudo.ts"
/usr/lib/qt6/bin/lrelease -silent "$WORK/pseudo.ts" -qm "$translations/quorvane_de.qm"
export LANG=de_DE.UTF-8 LANGUAGE=de_DE LC_ALL=

# "Default" active with two items on the Desktop, the temporary "Work", "Client Pitch" and an
# archived desktop; the calendar in the menu.
root="$HOME/QuorVane Desktops"
mkdir -p "$root/.store" "$root/Default" "$root/Work" "$root/Client Pitch" "$root/_Hidden Desktop" "$root/Archive/Old"
echo one > "$HOME/Desktop/one.txt"
echo two > "$HOME/Desktop/two.txt"
cat > "$root/.store/config.json" <<JSON
{"schemaVersion": 1, "activeWorkspace": "Default",
 "workspaces": [{"name": "Default", "files": ["one.txt", "two.txt"]}, {"name": "Work", "type": "temporary"},
                {"name": "Client Pitch"},
                {"name": "Old", "state": "archivedUnsorted", "archiveLocation": "$root/Archive/Old"},
                {"name": "_Hidden Desktop"}],
 "settings": {"shownFirstSwitchNote": true, "showCleanupCalendarInMenu": true}}
JSON

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_LIB"
# A user's accessibility switch, as the desktop's settings turn it on, before the application starts.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
# A window manager, and a status area that draws StatusNotifier items (its menu is read over the
# bus: a popup menu is not among what assistive technology lists of the application).
openbox >/dev/null 2>&1 &
within 20 wm_workspaces_known || fail "the window manager did not announce its workspaces"
/usr/bin/python3 "$STATUS_HOST" serve "$WORK/items" &
watcher_up() { gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true; }
within 20 watcher_up || fail "the status area did not start"
readout() { /usr/bin/python3 "$TREE" Quorvane; }
pseudo() { /usr/bin/python3 "$PSEUDO" --text "$1"; }
# A text as a window-name pattern: its brackets and other marks matched as they are, and each
# letter outside ASCII as any character (the search reads names byte by byte).
pattern() {
  /usr/bin/python3 -c 'import re, sys; print("".join(c if c.isascii() else ".{1,4}" for c in re.sub(r"([][(){}.*+?^$|\\])", r"\\\1", sys.argv[1])))' "$1"
}
own=(--own Default --own Work --own "Client Pitch" --own Old --own one.txt --own two.txt)
# Whether the readout shows the window (--window TITLE) or the menu (--menu) translated and
# nothing overflowing; the findings in $WORK/findings.txt.
readout_translated() {
  readout > "$WORK/readout.txt" 2>/dev/null || true
  /usr/bin/python3 "$CHECK" "$@" "${own[@]}" < "$WORK/readout.txt" > "$WORK/findings.txt"
}
# Fails unless it does within a few seconds (the readout follows the screen a moment later).
translated_in() {
  within 5 readout_translated "$@" || {
    echo "--- readout"; cat "$WORK/readout.txt"; fail "$*: $(cat "$WORK/findings.txt")"; }
  readouts=$((readouts + 1))
  cp "$WORK/readout.txt" "$ARTIFACTS/$points-readout-$readouts.txt"
}
readouts=0
# The middle of the first showing object of role $1 named exactly $2.
centre_in_readout() {
  readout | ROLE="$1" NAME="$2" awk -F'|' '{ sub(/^ +/, "", $1) }
    $1 == ENVIRON["ROLE"] && index($2, ENVIRON["NAME"]) == 1 { split($3, b, ","); print b[1] + int(b[3]/2), b[2] + int(b[4]/2); exit }'
}
centre_of() { within_for 10 centre_in_readout "$1" "$2"; }
# Each road at 11 and at 13 points, the desktop's font as GTK's settings give it (the font a user
# sets), through the platform theme the desktop's look is read through.
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
for points in 11 13; do
printf '[Settings]\ngtk-font-name=DejaVu Sans %s\n' "$points" > "$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
touch "$WORK/items"
items_before="$(wc -l < "$WORK/items")"
QT_QPA_PLATFORMTHEME=gtk3 "$APP" > "$WORK/app-$points.log" 2>&1 &
pid=$!
registered() { [ "$(wc -l < "$WORK/items")" -gt "$items_before" ]; }
within 30 registered || fail "the application's item did not reach the status area"
item="$(tail -n1 "$WORK/items")"

# 1. The status menu, as a status area that draws StatusNotifier items reads it.
menu_labels() { /usr/bin/python3 "$STATUS_HOST" menu "$item"; }
menu_translated() {
  menu_labels > "$WORK/menu.txt" 2>/dev/null || return 1
  [ -s "$WORK/menu.txt" ] || return 1
  /usr/bin/python3 - "$WORK/menu.txt" "${own[@]}" > "$WORK/findings.txt" <<'PY'
import re, sys
own = set(sys.argv[2:][1::2])
bad = []
for label in open(sys.argv[1], encoding='utf-8').read().splitlines():
    text = label.split('\t')[0].strip().strip('\u00a0').strip()
    if text and not (text.startswith('[') and text.endswith(']')) and text not in own:
        bad.append(label)
print('\n'.join('not translated: ' + b for b in bad))
sys.exit(1 if bad else 0)
PY
}
within 10 menu_translated || { cat "$WORK/menu.txt"; fail "the status menu: $(cat "$WORK/findings.txt")"; }
cp "$WORK/menu.txt" "$ARTIFACTS/$points-status-menu.txt"
echo "$points pt, status menu: ok"

# 2. The settings window and each of its sections, a picture of each.
settings_title="$(pseudo 'Quorvane Settings')"
/usr/bin/python3 "$STATUS_HOST" click "$item" "$(pseudo 'Settings…')"
win="$(wait_window "$(pattern "$settings_title")" 50)" || fail "no window titled $settings_title"
wait_window_active "$win" || fail "the settings window did not take the keyboard"
sections=(general workspaces pinnedFolders organisation appearance floatingDock shortcuts advanced experimental)
for i in "${!sections[@]}"; do
  [ "$i" -gt 0 ] && press Down
  pause 0.8
  picture "$win" "$points-${sections[$i]}"
  translated_in --window "$settings_title"
  read -r width height <<<"$(window_size "$win")"
  echo "$points pt, section ${sections[$i]}: ok (window $width x $height)"
  [ "$i" -eq 0 ] && first_width=$width
  [ "$width" = "$first_width" ] || fail "the window is $width wide in ${sections[$i]}, $first_width in general"
done

# 3. The new-desktop window, from the Desktops section's header button.
press Up Up Up Up Up Up Up
pause 0.8
read -r x y <<<"$(centre_of 'push button' "$(pseudo 'New desktop…')")" || fail "no New desktop… button"
xdotool mousemove "$x" "$y" click 1
create_title="$(pseudo 'New desktop')"
created="$(wait_window "$(pattern "$create_title")" 50)" || {
  readout | grep -v '^      '; fail "no window titled $create_title (clicked at $x $y)"; }
pause 0.8
picture "$created" "$points-new-desktop"
translated_in --window "$create_title"
xdotool windowactivate --sync "$created" >/dev/null 2>&1 || true
xdotool key Escape
wait_unmapped "$created" || fail "Escape did not close the new-desktop window"
echo "$points pt, new desktop: ok"

# 4. The cleanup calendar, from the status menu.
/usr/bin/python3 "$STATUS_HOST" click "$item" "$(pseudo 'Cleanup calendar')"
calendar_title="$(pseudo 'Cleanup calendar')"
calendar="$(wait_window "$(pattern "$calendar_title")" 50)" || fail "no window titled $calendar_title"
pause 0.8
picture "$calendar" "$points-calendar"
translated_in --window "$calendar_title"
echo "$points pt, calendar: ok"
stop_app
done
echo PASS > "$WORK/result"
SESSION
e2e_run_session "$WORK/session.sh"
