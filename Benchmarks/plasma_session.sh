#!/usr/bin/env bash
# The status glyph on a real Plasma panel: plasmashell (with kded's StatusNotifier watcher) on
# Xvfb draws the item; the glyph's contrast against the panel is measured on pictures of the
# screen, on Breeze light as Plasma starts, after `plasma-apply-colorscheme BreezeDark` (what
# System Settings does), after `plasma-apply-colorscheme BreezeLight`, and after plasmashell is
# started again on the light scheme; with the desktop after wheel notches over the glyph and a
# picture of the status menu as Plasma draws it. Plasma's packages are not among the project's: without
# plasmashell it says so and ends.
# Usage: plasma_session.sh PATH_TO_QUORVANE
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command -v plasmashell >/dev/null || { echo "no plasmashell on this machine: nothing measured"; exit 0; }
source "$here/../Tests/EndToEnd/session_lib.sh"
e2e_prepare "$1" xprop convert plasma-apply-colorscheme
export BOX="$here/docked_item_box.py"
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 QT_QUICK_BACKEND=software
mkdir -p "$XDG_CONFIG_HOME"
printf '[General]\nColorScheme=BreezeLight\n' > "$XDG_CONFIG_HOME/kdeglobals"
store="$HOME/QuorVane Desktops/.store"
mkdir -p "$store" "$HOME/QuorVane Desktops/B" "$HOME/QuorVane Desktops/C"
python3 - "$store/config.json" <<'PY'
import json, sys
json.dump({"activeWorkspace": "A", "workspaces": [{"name": "A", "files": []}, {"name": "B", "files": [], "hotkey": {"keyCode": 20, "modifiers": 786432}},
                                                 {"name": "C", "files": []}],
           "settings": {"shownFirstSwitchNote": True, "menuBarAnimation": "none", "showShortcutsInMenu": True}}, open(sys.argv[1], "w"))
PY

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_LIB"
figures="$WORK/figures"
screen() { import -window root "$WORK/$1.png"; }
# The glyph's contrast in picture $1 within the box found at the start: the panel's colour is
# the box's most common one, the glyph's the one furthest from it.
contrast() {
  python3 - "$WORK/$1.png" "$box" <<'PY'
import collections, subprocess, sys
x0, y0, x1, y1 = map(int, sys.argv[2].split(","))
data = subprocess.run(["convert", sys.argv[1], "-crop", f"{x1 - x0 + 1}x{y1 - y0 + 1}+{x0}+{y0}", "+repage",
                       "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
parts = data.split(maxsplit=4)
w, h, px = int(parts[1]), int(parts[2]), parts[4]
colours = [tuple(px[3 * i: 3 * i + 3]) for i in range(w * h)]
panel = collections.Counter(colours).most_common(1)[0][0]
def lum(c):
    def ch(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * ch(c[0]) + 0.7152 * ch(c[1]) + 0.0722 * ch(c[2])
def ratio(a, b):
    la, lb = sorted((lum(a), lum(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)
glyph = max(colours, key=lambda c: ratio(c, panel))
print("glyph #%02x%02x%02x on panel #%02x%02x%02x: %.2f:1" % (*glyph, *panel, ratio(glyph, panel)))
PY
}
watcher() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q 'boolean true'; }
openbox >/dev/null 2>&1 &
kded5 >/dev/null 2>&1 &
plasmashell > "$WORK/plasmashell.log" 2>&1 &
shell=$!
within 60 watcher || { echo "no StatusNotifier watcher came up" >> "$figures"; screen failure; echo PASS > "$WORK/result"; exit 0; }
sleep 15
screen before
"$APP" > "$WORK/app.log" 2>&1 &
pid=$!
sleep 10
screen light
# Where the item docked, in the panel along the bottom.
box="$("$BOX" "$WORK/before.png" "$WORK/light.png" 80)"
echo "item's box (x0,y0,x1,y1): $box" >> "$figures"
echo "Breeze light as Plasma started: $(contrast light)" >> "$figures"
# The wheel over the glyph, and the status menu as Plasma draws it (B's shortcut in it).
active() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["activeWorkspace"])' "$config"; }
IFS=, read -r bx0 by0 bx1 by1 <<<"$box"
gx=$(( (bx0 + bx1) / 2 )) gy=$(( (by0 + by1) / 2 ))
xdotool mousemove "$gx" "$gy" click 5; sleep 3; echo "one notch down from A: $(active)" >> "$figures"
xdotool click 4; sleep 3; echo "one notch up: $(active)" >> "$figures"
xdotool click 3; sleep 3; screen status-menu; xdotool key Escape
# Off the glyph: Plasma draws the item under the pointer lighter (its hover effect), which the
# pictures below must not measure.
xdotool mousemove 640 300; sleep 2
screen hover-gone
echo "the pointer gone from the glyph: $(contrast hover-gone)" >> "$figures"
plasma-apply-colorscheme BreezeDark >/dev/null 2>&1 || echo "plasma-apply-colorscheme BreezeDark failed" >> "$figures"
sleep 12
screen dark
echo "after plasma-apply-colorscheme BreezeDark, 12 s: $(contrast dark)" >> "$figures"
sleep 20
screen dark-later
echo "the same, 32 s: $(contrast dark-later)" >> "$figures"
plasma-apply-colorscheme BreezeLight >/dev/null 2>&1 || echo "plasma-apply-colorscheme BreezeLight failed" >> "$figures"
sleep 12
screen light-again
echo "after plasma-apply-colorscheme BreezeLight, 12 s: $(contrast light-again)" >> "$figures"
kill "$shell"; wait "$shell" 2>/dev/null || true
plasmashell >> "$WORK/plasmashell.log" 2>&1 &
shell=$!
sleep 25
screen restarted
echo "plasmashell started again, 25 s: $(contrast restarted)" >> "$figures"
grep -iE "panel|shade|glyph" "$WORK/app.log" | sed 's/^/log: /' >> "$figures" || true
kill -TERM $pid; wait $pid || true
kill "$shell" 2>/dev/null || true
[ -n "${PLASMA_PICTURES:-}" ] && cp "$WORK"/*.png "$PLASMA_PICTURES"/
echo PASS > "$WORK/result"
SESSION
e2e_run_session "$WORK/session.sh" >/dev/null 2>&1 || true
cat "$WORK/figures" 2>/dev/null || echo "the session ended before it measured"
