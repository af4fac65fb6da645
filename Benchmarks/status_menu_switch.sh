#!/usr/bin/env bash
# The status menu opened by a left click on the glyph before a switch of ITEMS items (4,000
# unless given), on a real status area that may draw the menu itself: Plasma 5.27 on X11
# (kwin_x11 and plasmashell on Xvfb), Plasma on Wayland (kwin_wayland in a window on Xvfb, with
# Xwayland, plasmashell on it) and waybar (sway in a window on Xvfb). Under the pseudo-translation
# (every text about 40 % longer), with a shortcut on the desktop being entered and "Show assigned
# shortcuts" on. Measured from pictures of the screen: the menu's box before, during and after
# the switch, which rows of it changed as the switch began, and on Plasma on Wayland whether a
# click elsewhere and Escape close it (the pixels of the menu's box left that differ from the
# screen without the menu). Prints the exported rows as the status area reads them (label, icon,
# keys) during the switch. These desktops' packages are not among the project's: without them it
# says so and ends. Pictures go to $MENU_PICTURES when set.
# Usage: status_menu_switch.sh PATH_TO_QUORVANE plasma-x11|plasma-wayland|waybar [ITEMS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export SESSION_KIND="$2" ITEMS="${3:-4000}"
case "$SESSION_KIND" in
  plasma-x11) needs="plasmashell kwin_x11 kded5" ;;
  plasma-wayland) needs="plasmashell kwin_wayland kded5 Xwayland" ;;
  waybar) needs="sway waybar" ;;
  *) echo "no session $SESSION_KIND"; exit 2 ;;
esac
for tool in $needs; do command -v "$tool" >/dev/null || { echo "no $tool on this machine: nothing measured"; exit 0; }; done
source "$here/../Tests/EndToEnd/session_lib.sh"
e2e_prepare "$1" /usr/lib/qt6/bin/lrelease import convert
export BOX="$here/docked_item_box.py" PICTURES="$here/menu_pictures.py" HOST="$here/../Tests/EndToEnd/status_host.py"
source "$here/../Tests/EndToEnd/switch_menu_lib.sh"
switch_menu_home Default Work w
# Work's shortcut, shown in the menu.
python3 - "$HOME/QuorVane Desktops/.store/config.json" <<'PY'
import json, sys
c = json.load(open(sys.argv[1]))
c["workspaces"][1]["hotkey"] = {"keyCode": 20, "modifiers": 786432}
c["settings"]["showShortcutsInMenu"] = True
json.dump(c, open(sys.argv[1], "w"))
PY
mkdir -p "$XDG_CONFIG_HOME"
printf '[General]\nColorScheme=BreezeLight\n' > "$XDG_CONFIG_HOME/kdeglobals"

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_LIB"
figures="$WORK/figures"
say() { echo "$SESSION_KIND, $ITEMS items: $*" >> "$figures"; }
screen() { import -window root "$WORK/$1.png"; }
app_env=()
case "$SESSION_KIND" in
  plasma-*)
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 QT_QUICK_BACKEND=software
    off_panel=0,0,1279,749 # Plasma's panel along the bottom, 44 px
    # Plasma's desktop shows another folder: the items the switch brings would fill the screen
    # around the menu.
    mkdir -p "$WORK/plasma-config" "$HOME/Plasma desktop"
    cp "$XDG_CONFIG_HOME/kdeglobals" "$WORK/plasma-config/"
    echo "XDG_DESKTOP_DIR=\"$HOME/Plasma desktop\"" > "$WORK/plasma-config/user-dirs.dirs"
    shell_env=(XDG_CONFIG_HOME="$WORK/plasma-config")
    ;;
  waybar) off_panel=0,40,1279,799 ;; # waybar along the top
esac
case "$SESSION_KIND" in
  plasma-x11)
    kwin_x11 >/dev/null 2>&1 &
    kded5 >/dev/null 2>&1 &
    env "${shell_env[@]}" plasmashell > "$WORK/shell.log" 2>&1 &
    ;;
  plasma-wayland)
    # A copy without the file capability kwin_wayland carries, which a container may refuse to
    # grant; kwin's own platform plugin is only given to a program of that name.
    mkdir -p "$WORK/kwin" && cp "$(command -v kwin_wayland)" "$WORK/kwin/kwin_wayland"
    KWIN_COMPOSE=Q "$WORK/kwin/kwin_wayland" --x11-display "$DISPLAY" --width 1280 --height 800 --xwayland \
      --socket quorvane-kwin "sh -c 'echo \$DISPLAY > $WORK/xwayland; exec sleep infinity'" > "$WORK/kwin.log" 2>&1 &
    xwayland_up() { [ -s "$WORK/xwayland" ]; }
    within 30 xwayland_up || fail "kwin_wayland did not start Xwayland: $(tail -5 "$WORK/kwin.log")"
    WAYLAND_DISPLAY=quorvane-kwin QT_QPA_PLATFORM=wayland kded5 >/dev/null 2>&1 &
    env "${shell_env[@]}" WAYLAND_DISPLAY=quorvane-kwin QT_QPA_PLATFORM=wayland plasmashell > "$WORK/shell.log" 2>&1 &
    app_env=(WAYLAND_DISPLAY=quorvane-kwin DISPLAY="$(cat "$WORK/xwayland")")
    ;;
  waybar)
    mkdir -p "$XDG_CONFIG_HOME/sway"
    printf 'output * bg #3b4252 solid_color\noutput * mode 1280x800\nxwayland disable\n' > "$XDG_CONFIG_HOME/sway/config"
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 sway > "$WORK/sway.log" 2>&1 &
    sway_up() { ls "$XDG_RUNTIME_DIR"/wayland-? >/dev/null 2>&1 && ls "$XDG_RUNTIME_DIR"/sway-ipc.* >/dev/null 2>&1; }
    within 30 sway_up || fail "sway did not start: $(tail -5 "$WORK/sway.log")"
    socket="$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-? | head -n1)")"
    # waybar with its status area alone, along the top.
    printf '{"layer": "top", "position": "top", "height": 30, "modules-right": ["tray"], "tray": {"spacing": 10}}\n' > "$WORK/waybar.json"
    WAYLAND_DISPLAY="$socket" waybar -c "$WORK/waybar.json" > "$WORK/waybar.log" 2>&1 &
    app_env=(-u DISPLAY WAYLAND_DISPLAY="$socket" SWAYSOCK="$(ls "$XDG_RUNTIME_DIR"/sway-ipc.* | head -n1)")
    ;;
esac
watcher() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q 'boolean true'; }
within 60 watcher || { say "no StatusNotifier watcher came up"; screen failure; echo PASS > "$WORK/result"; exit 0; }
sleep 15
screen before
env "${app_env[@]}" "$APP" > "$WORK/app.log" 2>&1 &
pid=$!
within 30 log_holds app "the command line reaches this instance" || fail "the application never took requests"
sleep 6
screen docked
if [ "$SESSION_KIND" = waybar ]; then
  for p in before docked; do convert "$WORK/$p.png" -crop 1280x40+0+0 +repage "$WORK/bar-$p.png"; done
  glyph="$("$BOX" "$WORK/bar-before.png" "$WORK/bar-docked.png")"
else glyph="$("$BOX" "$WORK/before.png" "$WORK/docked.png" 80)"; fi
IFS=, read -r bx0 by0 bx1 by1 <<<"$glyph"
gx=$(( (bx0 + bx1) / 2 )) gy=$(( (by0 + by1) / 2 ))
say "glyph at $gx,$gy"
xdotool mousemove "$gx" "$gy" click 1
sleep 1
# The pointer off the glyph and the menu, where no tooltip comes.
xdotool mousemove 400 400
sleep 2
screen menu-before
menu="$("$PICTURES" box "$WORK/docked.png" "$WORK/menu-before.png" "$off_panel")"
say "menu before the switch: $menu"
item="$(sed -nE 's/.*status item offered to the status area.s watcher as "?([^" ]+)"?.*/\1/p' "$WORK/app.log" | head -n1)"
env "${app_env[@]}" "$APP" --switch-to Work > "$WORK/cli.out" 2>&1 &
# At once: the switch waits two seconds between its items leaving and arriving. The picture is
# taken as soon as the menu's box shows a change.
[ "$menu" = none ] && region=1280x800+0+0 || { IFS=, read -r mx0 my0 mx1 my1 <<<"$menu"; region="$((mx1 - mx0 + 1))x$((my1 - my0 + 1))+$mx0+$my0"; }
convert "$WORK/menu-before.png" -crop "$region" +repage "$WORK/region-before.png"
# Where the status area draws the menu, once the exported row of Work counts the switch.
counting() { python3 "$HOST" layout "$item" 2>/dev/null | grep -q '^\[Work: '; }
for ((i = 0; i < 100; i++)); do
  if [ "$SESSION_KIND" = plasma-x11 ] || counting; then
    screen menu-during
    convert "$WORK/menu-during.png" -crop "$region" +repage "$WORK/region-now.png"
    [ "$(compare -metric AE "$WORK/region-before.png" "$WORK/region-now.png" null: 2>&1)" != 0 ] && break
  fi
  sleep 0.1
done
log_holds app "switched Default → Work" && say "the switch had ended before the picture"
[ -z "$item" ] || python3 "$HOST" layout "$item" 2>/dev/null | sed "s/^/$SESSION_KIND exported: /" >> "$figures" || true
say "menu during the switch: $("$PICTURES" box "$WORK/docked.png" "$WORK/menu-during.png" "$off_panel")"
[ "$menu" != none ] && say "within the first box, changed as the switch began: $("$PICTURES" rows "$WORK/menu-before.png" "$WORK/menu-during.png" "$menu")"
within $((60 + ITEMS / 1000)) log_holds app "switched Default → Work" || say "the switch did not end"
sleep 2
screen menu-after
say "menu after the switch: $("$PICTURES" box "$WORK/docked.png" "$WORK/menu-after.png" "$off_panel")"
grep 'still switching:' "$WORK/app.log" | tail -n1 | sed "s/^/$SESSION_KIND log: /" >> "$figures" || true
if [ "$SESSION_KIND" = plasma-wayland ] && [ "$menu" != none ]; then
  # A click elsewhere (on the desktop), then Escape, each on a menu opened anew.
  xdotool mousemove 640 300 click 1
  sleep 2
  screen clicked-elsewhere
  say "after a click on the desktop, pixels of the menu's box unlike the screen without it: $("$PICTURES" rows "$WORK/docked.png" "$WORK/clicked-elsewhere.png" "$menu")"
  xdotool mousemove "$gx" "$gy" click 1
  sleep 1
  xdotool mousemove 400 400
  sleep 2
  screen reopened
  say "opened again: $("$PICTURES" box "$WORK/docked.png" "$WORK/reopened.png" "$off_panel")"
  xdotool key Escape
  sleep 2
  screen escaped
  say "after Escape, pixels of the menu's box unlike the screen without it: $("$PICTURES" rows "$WORK/docked.png" "$WORK/escaped.png" "$menu")"
fi
grep -iE "activat|status area|watcher" "$WORK/app.log" | sed "s/^/$SESSION_KIND app log: /" >> "$figures" || true
kill -TERM $pid; wait $pid || true
[ -z "${MENU_PICTURES:-}" ] || for p in "$WORK"/*.png; do cp "$p" "$MENU_PICTURES/$SESSION_KIND-$ITEMS-${p##*/}"; done
echo PASS > "$WORK/result"
SESSION
as=()
if [ "$SESSION_KIND" = waybar ] && [ "$(id -u)" = 0 ]; then
  # sway refuses to run as root: there the whole session runs as nobody.
  command -v setpriv >/dev/null || { echo "sway refuses root, and there is no setpriv: nothing measured"; exit 0; }
  chown -R 65534:65534 "$WORK"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod +x "$WORK/session.sh"
(cd / && "${as[@]}" "$E2E_DISPLAY" --screen 1280x800x24 "$WORK/session.sh" > "$WORK/session.out" 2>&1) || true
cat "$WORK/figures" 2>/dev/null || true
grep -q PASS "$WORK/result" 2>/dev/null || { echo "the session ended before it finished:"; grep -m1 -A8 FAIL "$WORK/session.out"; }
