#!/usr/bin/env bash
# The application in a MATE session as its users have one: mate-settings-daemon's XSETTINGS from
# org.mate.interface, mate-panel's own layout with its notification area drawing the status item,
# the Menta theme. Prints what it sees: the desktop after wheel notches over the glyph (one
# down, one up, two down), the settings window's background under "System" after a dark desktop
# the theme cannot give (Menta has no dark variant), after the user's pick of Adwaita, of
# HighContrast and of Adwaita again, and a picture of the status menu as the panel draws it, in MATE's appearance settings (through org.mate.interface,
# as the settings write it); then the glyph's contrast against the panel after each change of
# theme (Adwaita-dark, Adwaita, Adwaita-dark, Menta), sampled every quarter of a second
# (glyph_follow_lib.sh). MATE's packages are not among the project's: without mate-panel it
# says so and ends.
# Usage: mate_session.sh PATH_TO_QUORVANE PATH_TO_QUORVANE_WINDOW_GRAB
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command -v mate-panel >/dev/null || { echo "no mate-panel on this machine: nothing measured"; exit 0; }
source "$here/../Tests/EndToEnd/session_lib.sh"
e2e_prepare "$1" xprop gsettings convert
export BOX="$here/docked_item_box.py" FOLLOW_LIB="$here/glyph_follow_lib.sh" GRAB="$2"
export XDG_CURRENT_DESKTOP=MATE
mkdir -p "$WORK/home/Desktop" "$XDG_CONFIG_HOME"
store="$HOME/QuorVane Desktops/.store"
mkdir -p "$store" "$HOME/QuorVane Desktops/"{B,C,D}
python3 - "$store/config.json" <<'PY'
import json, sys
json.dump({"activeWorkspace": "A",
           "workspaces": [{"name": "A", "files": []}, {"name": "B", "files": [], "hotkey": {"keyCode": 20, "modifiers": 786432}}, {"name": "C", "files": []},
                          {"name": "D", "files": [], "preferredAppearance": "dark"}],
           "settings": {"shownFirstSwitchNote": True, "menuBarAnimation": "none", "showShortcutsInMenu": True}}, open(sys.argv[1], "w"))
PY

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_LIB"
source "$FOLLOW_LIB"
figures="$WORK/figures"
active() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["activeWorkspace"])' "$config"; }
is_active() { [ "$(active)" = "$1" ]; }
theme() { gsettings set org.mate.interface gtk-theme "'$1'"; sleep 3; }
panel_picture() { import -window root -crop 1280x30+0+0 +repage "$WORK/$1.png"; }
# The settings window's background: the mean colour of a strip along its bottom, its picture
# named $1.
settings_background() {
  local window
  window="$(xdotool search --onlyvisible --name '^Quorvane Settings$' | head -n1)"
  [ -n "$window" ] || { echo "no settings window ($(xdotool search --onlyvisible --name . getwindowname %@ | tr '\n' ';'))"; return; }
  sleep 1.5
  import -window "$window" "$WORK/settings-$1.png"
  convert "$WORK/settings-$1.png" -gravity south -crop 100%x8+0+2 +repage -scale 1x1\! -depth 8 txt:- | awk 'NR == 2 { print $3 }'
}
gsettings set org.mate.interface gtk-theme "'Menta'"
gsettings set org.mate.interface icon-theme "'menta'"
mate-settings-daemon >/dev/null 2>&1 &
openbox >/dev/null 2>&1 &
sleep 1
mate-panel --reset >/dev/null 2>&1 || true
mate-panel >/dev/null 2>&1 &
watcher() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q 'boolean true'; }
# The notification area offers a StatusNotifier watcher where it was built with one, an XEmbed
# tray in any case.
area() { watcher || "$XPROBE" selection-owned _NET_SYSTEM_TRAY_S0; }
within 60 area || { echo "mate-panel offers no status area" >> "$figures"; echo PASS > "$WORK/result"; exit 0; }
sleep 5
watcher && echo "the item goes to mate-panel's StatusNotifier watcher" >> "$figures" \
  || echo "mate-panel offers no StatusNotifier watcher: the item docks in its XEmbed tray" >> "$figures"
sleep 3
panel_picture before
"$APP" > "$WORK/app.log" 2>&1 &
pid=$!
sleep 6
panel_picture after
# The glyph: the middle of what the docked item changed.
IFS=, read -r bx0 by0 bx1 by1 <<<"$("$BOX" "$WORK/before.png" "$WORK/after.png")"
gx=$(( (bx0 + bx1) / 2 )) gy=$(( (by0 + by1) / 2 ))
echo "glyph found at $gx,$gy in the panel" >> "$figures"
notch() { xdotool mousemove "$gx" "$gy" click "$1"; sleep 2.5; }
notch 5; echo "one notch down from A: $(active)" >> "$figures"
notch 4; echo "one notch up: $(active)" >> "$figures"
notch 5; sleep 0.2; notch 5; echo "two notches down: $(active)" >> "$figures"
"$APP" --switch-to A >/dev/null 2>&1 || true
sleep 2
# The status menu as the panel draws it, B's shortcut in it.
xdotool mousemove "$gx" "$gy" click 3
sleep 2
import -window root -crop 480x320+800+0 +repage "$WORK/status-menu.png"
xdotool key Escape
sleep 1
"$APP" >/dev/null 2>&1 # the running one shows its settings
sleep 2
echo "settings under Menta: $(settings_background menta)" >> "$figures"
"$APP" --switch-to D >/dev/null 2>&1 || true
sleep 4
echo "on D (dark asked, Menta has none): $(settings_background on-d)" >> "$figures"
"$APP" --switch-to A >/dev/null 2>&1 || true
sleep 4
echo "back on A: $(settings_background back-on-a)" >> "$figures"
theme Adwaita; echo "Adwaita picked: $(settings_background adwaita)" >> "$figures"
theme HighContrast; echo "HighContrast picked: $(settings_background highcontrast)" >> "$figures"
theme Adwaita; echo "Adwaita again: $(settings_background adwaita-again)" >> "$figures"
theme Adwaita-dark; echo "Adwaita-dark picked: $(settings_background adwaita-dark)" >> "$figures"
theme Adwaita; echo "Adwaita once more: $(settings_background adwaita-last)" >> "$figures"
xdotool search --onlyvisible --name '^Quorvane Settings$' windowclose 2>/dev/null || true
echo "glyph's box $bx0,$by0,$bx1,$by1" >> "$figures"
for t in Adwaita-dark Adwaita Adwaita-dark Menta; do
  glyph_follows "GTK theme $t" gsettings set org.mate.interface gtk-theme "'$t'" >> "$figures"
done
grep -E "appearance|look|dark|panel|shade" "$WORK/app.log" | sed 's/^/log: /' >> "$figures" || true
kill -TERM $pid; wait $pid || true
[ -n "${MATE_PICTURES:-}" ] && cp "$WORK"/*.png "$MATE_PICTURES"/
echo PASS > "$WORK/result"
SESSION
e2e_run_session "$WORK/session.sh" >/dev/null 2>&1 || true
cat "$WORK/figures" 2>/dev/null || echo "the session ended before it measured"
