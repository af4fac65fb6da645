# Shared by the switch-menu roads: the pseudo-translation's catalogue, and a home whose active
# desktop ACTIVE has three items on the Desktop while TARGET holds $ITEMS in its folder (named
# PREFIX000001.txt on), a switch waiting two seconds between its items leaving and arriving, the
# time the menu is looked at. Needs $WORK and $ITEMS.
# Usage: source switch_menu_lib.sh; switch_menu_home ACTIVE TARGET PREFIX
switch_menu_home() {
  local here active="$1" target="$2" prefix="$3"
  here="$(cd "${BASH_SOURCE[0]%/*}" && pwd)"
  local translations="$WORK/prefix/share/quorvane/translations"
  mkdir -p "$translations"
  /usr/bin/python3 "$here/pseudo_catalogue.py" "$here/../../Resources/translations/quorvane.ts" "$WORK/pseudo.ts"
  /usr/lib/qt6/bin/lrelease -silent "$WORK/pseudo.ts" -qm "$translations/quorvane_de.qm"
  export LANG=de_DE.UTF-8 LANGUAGE=de_DE LC_ALL=

  local root="$HOME/QuorVane Desktops"
  mkdir -p "$root/.store" "$root/$target" "$root/_Hidden Desktop"
  for name in one two three; do echo "$name" > "$HOME/Desktop/$name.txt"; done
  (cd "$root/$target" && seq -f "${prefix}%06g.txt" 1 "$ITEMS" | xargs touch)
  python3 - "$root/.store/config.json" "$ITEMS" "$active" "$target" "$prefix" <<'PY'
import json, sys
items, active, target, prefix = int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
json.dump({"schemaVersion": 1, "activeWorkspace": active,
           "workspaces": [{"name": active, "files": ["one.txt", "two.txt", "three.txt"]},
                          {"name": target, "files": ["%s%06d.txt" % (prefix, i) for i in range(1, items + 1)]},
                          {"name": "_Hidden Desktop"}],
           "settings": {"shownFirstSwitchNote": True, "moveGapMs": 2000, "menuBarAnimation": "none"}},
          open(sys.argv[1], "w"))
PY
}
