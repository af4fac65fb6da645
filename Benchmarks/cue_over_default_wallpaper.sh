#!/usr/bin/env bash
# A translucent cue below the icons over a desktop host's own default wallpaper, the one a new
# user has, in a real session on Xvfb (1280x800): KDE Plasma (plasmashell, the wallpaper its
# picture plugin shows while none is named) or MATE (Caja drawing the desktop from
# org.mate.background as it comes). From a desktop without a cue (A) to one with a cue of
# #C62828 at 0.3 below the icons (B, which on Plasma also asks for dark) and back to A. Prints,
# at five points away from icons and panels, the pixel before, the pixel on B and the pixel the
# cue laid over the one before at 0.3 gives (each channel off by at most 3 where the cue tints
# the host's wallpaper), and how far the picture back on A lies from the one before (the mean
# difference of a channel; Plasma's light variant back gives about 0). Keeps the pictures in
# $CUE_PICTURES when that names a folder. Without the host's programs it says so and ends.
# Usage: cue_over_default_wallpaper.sh PATH_TO_QUORVANE plasma|mate
set -euo pipefail
case "${2:-}" in
  plasma) command -v plasmashell >/dev/null || { echo "no plasmashell on this machine: nothing measured"; exit 0; } ;;
  mate) command -v caja >/dev/null || { echo "no caja on this machine: nothing measured"; exit 0; } ;;
  *) echo "usage: $0 PATH_TO_QUORVANE plasma|mate"; exit 2 ;;
esac
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../Tests/EndToEnd/session_lib.sh"
e2e_prepare "$1" convert import gsettings
export HOST="$2"
if [ "$HOST" = plasma ]; then
  export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 QT_QUICK_BACKEND=software
else
  export XDG_CURRENT_DESKTOP=MATE
fi
mkdir -p "$XDG_CONFIG_HOME" "$HOME/QuorVane Desktops/.store" "$HOME/QuorVane Desktops/B"
cat > "$HOME/QuorVane Desktops/.store/config.json" <<'JSON'
{"schemaVersion": 1, "activeWorkspace": "A",
 "workspaces": [
  {"name": "A", "files": []},
  {"name": "B", "files": [], "preferredAppearance": "PREFERRED",
   "cue": {"enabled": true, "fill": {"color": {"_0": "#C62828"}}, "opacity": 0.3, "aboveIcons": false, "aboveMenuBar": false}}],
 "settings": {"shownFirstSwitchNote": true, "switchTransition": "none"}}
JSON
sed -i "s/PREFERRED/$([ "$HOST" = plasma ] && echo dark || echo system)/" "$HOME/QuorVane Desktops/.store/config.json"

cat > "$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_LIB"
figures="$WORK/figures"
points="1000,150 640,420 1150,560 420,600 860,300"  # away from icons, panels and notices
screen() { import -window root "$WORK/$1.png"; }
pixel() { convert "$WORK/$1.png" -crop "1x1+${2%,*}+${2#*,}" +repage -depth 8 txt:- | awk 'NR == 2 { print $2 }' | tr -d '()' | cut -d, -f1-3; }
# The picture settles: two pictures 2 s apart alike.
settled() { screen settle-a; sleep 2; screen settle-b; [ "$(compare -metric AE "$WORK/settle-a.png" "$WORK/settle-b.png" null: 2>&1 || true)" = 0 ]; }
active() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["activeWorkspace"])' "$config"; }
switch_to() { "$APP" --switch-to "$1" >/dev/null 2>&1 || true; on() { [ "$(active)" = "$1" ]; }; within 30 on "$1" || echo "the switch to $1 did not finish" >> "$figures"; }
openbox >/dev/null 2>&1 &
if [ "$HOST" = plasma ]; then
  kded5 >/dev/null 2>&1 &
  plasmashell > "$WORK/host.log" 2>&1 &
else
  gsettings list-recursively org.mate.background > "$WORK/mate-before.txt"
  mate-settings-daemon >/dev/null 2>&1 &
  mate-panel --reset >/dev/null 2>&1 || true
  mate-panel >/dev/null 2>&1 &
  caja -n --force-desktop > "$WORK/host.log" 2>&1 &
fi
# Where the status item docks: without one the application opens its settings window.
watcher() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q 'boolean true'; }
within 60 watcher || echo "  no status area came up: the settings window may lie over the points" >> "$figures"
sleep 10
within 60 settled || true
screen before
[ "$HOST" = mate ] && gsettings list-recursively org.mate.background > "$WORK/mate-shown.txt"
"$APP" > "$WORK/app.log" 2>&1 &
pid=$!
sleep 8
switch_to B
sleep 5
within 60 settled || true
screen cue
switch_to A
sleep 5
within 60 settled || true
screen back
{
  echo "$HOST: the cue #C62828 at 0.3 over the default wallpaper (before / on B / the cue over the one before)"
  for p in $points; do
    b="$(pixel before "$p")" c="$(pixel cue "$p")"
    python3 - "$p" "$b" "$c" <<'PY'
import sys
p, b, c = sys.argv[1], [int(v) for v in sys.argv[2].split(',')], [int(v) for v in sys.argv[3].split(',')]
want = [round(0.7 * v + 0.3 * k) for v, k in zip(b, (198, 40, 40))]
off = max(abs(x - y) for x, y in zip(c, want))
print(f"  at {p}: ({','.join(map(str, b))}) / ({','.join(map(str, c))}) / ({','.join(map(str, want))}), off by {off}")
PY
  done
  echo "  back on A, the mean difference of a channel from the picture before: $(compare -metric MAE "$WORK/before.png" "$WORK/back.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' | awk '{printf "%.2f", $1 * 255}')"
  if [ "$HOST" = plasma ]; then
    echo "  kdeglobals' scheme back on A: $(grep -m1 '^ColorScheme=' "$XDG_CONFIG_HOME/kdeglobals" || echo 'none (the default)')"
  else
    echo "  org.mate.background as the session started: $(grep -E 'picture-filename|primary-color|secondary-color|shading' "$WORK/mate-before.txt" | awk '{print $2 "=" $3}' | tr '\n' ' ')"
    echo "  org.mate.background before the application: $(grep -E 'picture-filename|primary-color|secondary-color|shading' "$WORK/mate-shown.txt" | awk '{print $2 "=" $3}' | tr '\n' ' ')"
    echo "  org.mate.background back on A: $(gsettings list-recursively org.mate.background | grep -E 'picture-filename|primary-color|secondary-color|shading' | awk '{print $2 "=" $3}' | tr '\n' ' ')"
  fi
  grep -iE 'wallpaper|background|cue|appearance|scheme' "$WORK/app.log" | sed 's/^/  log: /' || true
} >> "$figures"
kill -TERM $pid; wait $pid || true
[ -n "${CUE_PICTURES:-}" ] && cp "$WORK/app.log" "$CUE_PICTURES/app-$HOST.log"
[ -n "${CUE_PICTURES:-}" ] && cp "$WORK"/{before,cue,back}.png "$CUE_PICTURES"/
echo PASS > "$WORK/result"
SESSION
e2e_run_session "$WORK/session.sh" >/dev/null 2>&1 || true
cat "$WORK/figures" 2>/dev/null || echo "the session ended before it measured"
