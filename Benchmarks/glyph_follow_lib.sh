# Shared by the session figures that change the desktop's theme under the docked glyph: sourced
# inside the session, after the glyph's box is known as bx0 by0 bx1 by1 and GRAB names the
# window-grab tool.
# The glyph's contrast against the panel in picture $WORK/$1.png.
glyph_contrast() { "$GRAB" --contrast "$WORK/$1.png" "$bx0" "$by0" $((bx1 - bx0 + 1)) $((by1 - by0 + 1)); }
# glyph_follows LABEL COMMAND...: runs the command (a theme change), then takes a picture of the
# screen every quarter of a second for 5 s and prints LABEL with the contrast at the first
# picture, 2 s after the change and at the end, and since when it has been the end's (the time
# the glyph took to follow, within a quarter of a second).
glyph_follows() {
  local label="$1" start ms ratio i picture first= at2= last= since=
  shift
  picture="follow-${label//[^A-Za-z0-9]/-}"
  "$@"
  start="$(date +%s%N)"
  for ((i = 1; i <= 20; i++)); do
    sleep 0.25
    import -window root "$WORK/$picture.png"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    ratio="$(glyph_contrast "$picture")"
    [ -n "$first" ] || first="$ratio:1 at $ms ms"
    [ -n "$at2" ] || [ "$ms" -lt 2000 ] || at2="$ratio:1 at $ms ms"
    [ "$ratio" = "$last" ] || since="$ms"
    last="$ratio"
  done
  echo "$label: $first; $at2; $last:1 at 5 s, since $since ms"
}
