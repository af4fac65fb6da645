#!/usr/bin/env bash
# The AppStream metainfo passes appstreamcli's pedantic validation (one hint aside: the
# identifier, which is the desktop entry's name and so has capitals), launches the desktop entry
# it names, lists the project's version among its releases, and names no web address: the
# project has no web site, so a home page or a screenshot there would lead nowhere.
# Usage: metainfo.sh METAINFO DESKTOP_ENTRY VERSION
set -euo pipefail
metainfo="$1" entry="$2" version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME="$work" XDG_CACHE_HOME="$work/cache"

status=0
appstreamcli validate --pedantic --no-net --no-color "$metainfo" > "$work/report.txt" 2>&1 || status=$?
cat "$work/report.txt"
[ "$status" -eq 0 ] || fail "appstreamcli validate --pedantic failed ($status)"
while read -r level _ tag _; do
  case "${level%:}:$tag" in
    P:cid-contains-uppercase-letter) ;;
    [EWIP]:*) fail "appstreamcli reports $level $tag" ;;
  esac
done < "$work/report.txt"

field() { python3 - "$metainfo" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for node in root.findall(sys.argv[2]):
    print((node.text or "").strip(), node.get("type") or "")
PY
}
id="$(field id | cut -d' ' -f1)"
[ "$id.desktop" = "$(basename "$entry")" ] || fail "the identifier $id is not the desktop entry's name $(basename "$entry")"
[ "$(field launchable)" = "$(basename "$entry") desktop-id" ] || fail "the launchable is not the desktop entry: $(field launchable)"
[ -n "$(field project_license)" ] || fail "no project licence"
[ "$(field content_rating | cut -d' ' -f2)" = oars-1.1 ] || fail "no OARS content rating"
release="$(python3 - "$metainfo" <<'PY'
import sys, xml.etree.ElementTree as ET
releases = ET.parse(sys.argv[1]).getroot().findall("releases/release")
print(releases[0].get("version") if releases else "")
PY
)"
[ "$release" = "$version" ] || fail "the newest release is '$release', not the project's version $version"
if grep -nE '(https?|ftp)://' "$metainfo"; then fail "the metainfo names a web address"; fi
echo "PASS: $id, release $release"
