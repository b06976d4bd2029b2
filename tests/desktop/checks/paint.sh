# The paint tools by the real mouse on a bare card: a brush drag lays out a new paint area, a line
# and a rectangle are painted into it, the eraser clears a band of the line, a polygon is clicked
# out unfilled and closed at its start, the bucket fills its inside black, and the browse tool closes
# painting. The card's script logs each message and moves on to the next tool; the project is
# saved after painting closed, so a headless run reads the graphic back.

# script LINE...: appends the lines to the card's script (each a Murmelant text expression).
script() {
  local line
  for line in "$@"; do echo "set the script of this card to the script of this card & $line & return"; done
}
q() { echo "quote & \"$1\" & quote"; }
logged() { echo "\"  put \" & $(q "$1 ") & \" after card field \" & $(q log)"; }

project paint <<MUR
new field
set the name of card field 1 to "log"
set the rect of card field 1 to 20,300,380,340
$(script '"on openCard"' "\"  set the tool to brush\"" '"end openCard"' \
  '"on newGraphic"' "$(logged newGraphic)" '"end newGraphic"' \
  '"on openPaint"' "$(logged openPaint)" "\"  set the tool to line\"" '"end openPaint"' \
  '"on closePaint"' "$(logged closePaint)" '"end closePaint"' \
  '"on cardPaint"' "$(logged cardPaint)" "\"  get the number of words of card field \" & $(q log)" \
  "\"  if it is 3 then set the tool to rectangle\"" \
  "\"  if it is 4 then set the tool to eraser\"" \
  '"  if it is 5 then"' '"    set the filled to false"' "\"    set the tool to polygon\"" '"  end if"' \
  '"  if it is 6 then"' '"    set the filled to true"' "\"    set the fillFore to 256\"" "\"    set the tool to bucket\"" '"  end if"' \
  '"  if it is 7 then"' "\"    set the tool to browse\"" '"    save"' '"  end if"' '"end cardPaint"')
MUR
launch paint
drag 20 20 220 170
# The new area is white and framed while it is open.
expect "the first drag made a paint graphic and opened it" "$(pixel 100 100)" "FFFFFF"
drag 50 60 150 120
[ $((16#$(pixel 100 90 | cut -c1-2))) -lt 64 ] || fail "no line at 100,90: $(pixel 100 90)"
expect "the rubber line's path off the final line stays white" "$(pixel 150 60)" "FFFFFF"
echo "ok: the line tool leaves one line"
drag 60 130 120 160
[ $((16#$(pixel 60 145 | cut -c1-2))) -lt 64 ] || fail "no rectangle frame at 60,145: $(pixel 60 145)"
echo "ok: the rectangle is framed"
drag 92 80 112 80
expect "the eraser cleared the line under its 16-pixel band" "$(pixel 100 90)" "FFFFFF"
echo "ok: the eraser clears a band"
for point in "40 40" "120 40" "120 100" "42 43"; do click $point; done
outlined() {
  local point
  for point in "80 40" "120 70" "80 70"; do [ $((16#$(pixel $point | cut -c1-2))) -lt 64 ] || return 1; done
}
wait_until outlined || fail "no polygon outline at 80,40, 120,70 and 80,70"
snapshot painted.xwd
echo "ok: the polygon is closed at its start"
# Counted in black: once painting closes, the paint graphic's white lets the card show through.
click 110 50
snapshot filled.xwd
inside=$(blackened painted.xwd filled.xwd 40 40 121 101)
[ "$inside" -gt 1000 ] || fail "the bucket did not fill the polygon: $inside pixels turned black"
expect "the bucket fills inside the outline only" "$(blackened painted.xwd filled.xwd 0 0 240 190)" "$inside"
black "the bucket filled the polygon's inside" 100 45
black "into its sharp corner" 118 95
[ "$(pixel 60 80)" != 000000 ] || fail "the bucket filled below the polygon's slanted edge"
echo "ok: nothing outside the outline changed"
close_window
expect "the messages of the drags, and painting closed by the browse tool" \
  "$(headless paint 'put card field "log"')" \
  "newGraphic openPaint cardPaint cardPaint cardPaint cardPaint cardPaint closePaint "
expect "the paint graphic kept its dragged rectangle" \
  "$(headless paint 'put the number of graphics && the style of graphic 1 && the rect of graphic 1')" \
  "1 bitmap 20,20,220,170"
