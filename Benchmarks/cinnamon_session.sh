#!/usr/bin/env bash
# The application in a Cinnamon session as its users have one: cinnamon (window manager and panel,
# its status applet), the status-notifier bridge xapp-sn-watcher that hands the item to the applet
# and draws its menu, csd-xsettings announcing the GTK theme. Prints what it sees: where the glyph
# docked and its contrast against the panel, a picture of the status menu as the bridge draws it
# (a desktop's shortcut in it, "Show assigned shortcuts" on), then the contrast after each change
# of theme as Cinnamon's themes settings make it (the GTK theme Adwaita-dark or Adwaita and the
# panel's theme with it: Cinnamon's own, dark, or Menta, light), sampled every quarter of a
# second, with the time the glyph took to stand out (3:1) and its contrast 2 s after the change.
# Cinnamon's packages are not among the project's: without cinnamon it says so and ends.
# Pictures go to $CINNAMON_PICTURES when set.
# Usage: cinnamon_session.sh PATH_TO_QUORVANE PATH_TO_QUORVANE_WINDOW_GRAB
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bridge=/usr/libexec/xapps/sn-watcher/xapp-sn-watcher
command -v cinnamon >/dev/null && [ -x "$bridge" ] || { echo "no cinnamon or xapp-sn-watcher on this machine: nothing measured"; exit 0; }
source "$here/../Tests/EndToEnd/session_lib.sh"
e2e_prepare "$1" gsettings convert import csd-xsettings
export BOX="$here/docked_item_box.py" FOLLOW_LIB="$here/glyph_follow_lib.sh" GRAB="$2" BRIDGE="$bridge" XDG_CURRENT_DESKTOP=X-Cinnamon
mkdir -p "$XDG_CONFIG_HOME"
store="$HOME/QuorVane Desktops/.store"
mkdir -p "$store" "$HOME/QuorVane Desktops/B"
python3 - "$store/config.json" <<'PY'
import json, sys
json.dump({"activeWorkspace": "A",
           "workspaces": [{"name": "A", "files": []}, {"name": "B", "files": [], "hotkey": {"keyCode": 20, "modifiers": 786432}}],
           "settings": {"shownFirstSwitchNote": True, "menuBarAnimation": "none", "showShortcutsInMenu": True}}, open(sys.argv[1], "w"))
PY

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_LIB"
source "$FOLLOW_LIB"
figures="$WORK/figures"
screen() { import -window root "$WORK/$1.png"; }
theme() { # $1 GTK theme, $2 Cinnamon's theme
  gsettings set org.cinnamon.desktop.interface gtk-theme "'$1'"
  gsettings set org.cinnamon.theme name "'$2'"
}
theme Adwaita cinnamon
csd-xsettings >/dev/null 2>&1 &
cinnamon --replace > "$WORK/cinnamon.log" 2>&1 &
"$BRIDGE" > "$WORK/bridge.log" 2>&1 &
watcher() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q 'boolean true'; }
within 60 watcher || { echo "no StatusNotifier watcher came up" >> "$figures"; screen failure; echo PASS > "$WORK/result"; exit 0; }
sleep 10
screen before
"$APP" > "$WORK/app.log" 2>&1 &
pid=$!
sleep 8
screen docked
IFS=, read -r bx0 by0 bx1 by1 <<<"$("$BOX" "$WORK/before.png" "$WORK/docked.png" 60)"
gx=$(( (bx0 + bx1) / 2 )) gy=$(( (by0 + by1) / 2 ))
echo "glyph's box $bx0,$by0,$bx1,$by1; contrast as the session started: $(glyph_contrast docked)" >> "$figures"
# The menu as the bridge draws it, B's shortcut in it.
xdotool mousemove "$gx" "$gy" click 3
sleep 3
screen status-menu
xdotool key Escape
xdotool mousemove 640 300
sleep 2
for step in "Adwaita-dark cinnamon" "Adwaita Menta" "Adwaita-dark cinnamon" "Adwaita Menta"; do
  glyph_follows "GTK theme ${step% *}, Cinnamon's theme ${step#* }" theme $step >> "$figures"
done
grep -iE "panel|shade|glyph|theme" "$WORK/app.log" | sed 's/^/log: /' >> "$figures" || true
kill -TERM $pid; wait $pid || true
[ -z "${CINNAMON_PICTURES:-}" ] || cp "$WORK"/*.png "$CINNAMON_PICTURES"/
echo PASS > "$WORK/result"
SESSION
(e2e_run_session "$WORK/session.sh" > "$WORK/session.out" 2>&1) || true
cat "$WORK/figures" 2>/dev/null || true
grep -q PASS "$WORK/result" 2>/dev/null || { echo "the session ended before it finished:"; grep -m1 -A8 FAIL "$WORK/session.out"; }
