# The shape and polygon paint tools by the real mouse, framed in black and filled in red
# (fillFore 36): a round rectangle drag lays out a new paint area; in it a round rectangle and an
# oval are dragged, and the curve and regular polygon tools are clicked out vertex by vertex as the
# polygon is and closed at their start. Each leaves only its last shape, within its rectangle. The
# browse tool closes painting and saves; the program opened again shows the same painting.

# shape X1 Y1 X2 Y2 LABEL: the pixels the last step changed lie within the rectangle alone.
shape() {
  snapshot after.xwd
  local inside
  inside=$(changed before.xwd after.xwd "$1" "$2" "$3" "$4")
  [ "$inside" -gt 0 ] || fail "$5: nothing was drawn"
  expect "$5: nothing outside its rectangle changed" "$(changed before.xwd after.xwd 0 0 240 190)" "$inside"
  cp "$work/after.xwd" "$work/before.xwd"
}
# clicks X Y [X Y]...: a click at each point, the polygon tools' vertices.
clicks() {
  while [ $# -gt 1 ]; do
    click "$1" "$2"
    shift 2
  done
}

project shapes <<MUR
$(toolscript --open "set the fillFore to 36" --open "set the polySides to 3" roundRect oval curve "regular polygon" browse)
MUR
launch shapes
drag 20 20 220 170
white "the first drag made a paint area, white while it is open" 100 100
snapshot before.xwd

# Its corner and the pixel inside the corner's curve stay white, its top edge is straight past
# the curve.
drag 30 30 110 90
shape 30 30 110 90 "the round rectangle"
expect "the round rectangle: corners white, edges black, inside red" \
  "$(shown after.xwd 30 30 31 31 40 30 30 60 34 34 70 60)" "FFFFFF FFFFFF 000000 000000 FF0000 FF0000"
# Its bounding box past the curve stays white where the round rectangle's is red.
drag 130 30 210 90
shape 130 30 210 90 "the oval"
expect "the oval: corners white, edges black, inside red" \
  "$(shown after.xwd 130 30 138 30 134 34 170 30 130 60 170 60)" "FFFFFF FFFFFF FFFFFF 000000 000000 FF0000"

clicks 30 110 110 110 70 160 31 111
eventually "closed at its start, the curve tool's triangle is filled" FF0000 pixel 70 125
settled
shape 30 110 111 161 "the curve tool's triangle"
expect "the curve tool's triangle: outline black, inside red, beside its slanted edge white" \
  "$(shown after.xwd 70 110 110 110 70 160 70 125 35 150)" "000000 000000 000000 FF0000 FFFFFF"
# polySides is 3, but the regular polygon takes the four clicked corners.
clicks 130 110 210 110 210 160 130 160 131 111
eventually "closed at its start, the regular polygon is filled" FF0000 pixel 170 135
# The browse tool follows and closes painting, which the saved project shows reopened.
settled
snapshot closed.xwd
expect "the regular polygon is the clicked quadrilateral: sides and corner black, inside red" \
  "$(shown closed.xwd 170 110 210 135 170 160 130 135 210 160 170 135 205 155)" \
  "000000 000000 000000 000000 000000 FF0000 FF0000"
close_window
expect "the browse tool closed painting and the project was saved" \
  "$(headless shapes 'put the number of graphics && the style of graphic 1 && the rect of graphic 1')" \
  "1 bitmap 20,20,220,170"
launch shapes
snapshot now.xwd
expect "reopened, the card shows the painting as it was left" "$(changed closed.xwd now.xwd 20 20 220 170)" "0"
close_window
