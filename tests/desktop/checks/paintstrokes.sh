# The freehand paint tools by the real mouse, painting black (fillFore 256, pattern 1): a brush
# drag lays out a new paint area; in it the 8 by 8 brush strokes along a path, stamps once for a
# click and, with shift held, keeps to the direction of its first move; the spray (penWidth 30)
# stamps where the pointer was at each pass, 30 pixels or more apart; the pencil draws a 1-pixel
# line and, started on that line, draws white. The browse tool closes painting and saves; the
# program opened again shows the same pixels.

# The spray shape (cursor 1006) has 27 pixels set.
spray=27
# black_in X1 Y1 X2 Y2: how many pixels of the rectangle the window shows black now. Counted in
# black, not in ink: once painting closes, the paint graphic's white lets the card show through.
black_in() {
  snapshot now.xwd
  blackened blank.xwd now.xwd "$@"
}

project strokes <<MUR
$(toolscript --open "set the fillFore to 256" --open "set the pattern to 1" --open "set the brush to 6" \
  --open "set the penWidth to 30" brush - - spray pencil - browse)
MUR
launch strokes
drag 20 20 220 170
white "the first drag made a paint area, white while it is open" 100 100
snapshot blank.xwd

drag 50 50 150 50
# Stamps from the click to the pixel before the release point, which no pass stamped.
expect "the brush stamped its square all along the path" "$(black_in 50 50 157 58)" "856"
expect "with the stamps' top-left corners on the path" "$(black_in 30 30 210 70)" "856"
click 60 80
expect "a click without moving stamps once" "$(black_in 40 70 90 95)" "64"
holdkey shift
drag 80 100 180 106
releasekey shift
expect "with shift the stroke keeps to its first direction" "$(black_in 70 98 200 116)" "856"
black "the locked stroke's row is the click's" 180 100

drag 40 130 200 130
expect "the spray stamped at the pointer's places 40 pixels apart" "$(black_in 30 125 215 150)" "$((4 * spray))"
for x in 40 80 120 160; do
  expect "a spray stamp at $x,130" "$(black_in $x 130 $((x + 16)) 146)" "$spray"
done

drag 40 160 200 160
expect "the pencil drew a 1-pixel line" "$(black_in 30 155 215 165)" "161"
drag 100 160 140 160
[ "$(pixel 120 160)" != 000000 ] || fail "started on the line's colour the pencil did not draw white"
expect "over the part it crossed only" "$(black_in 30 155 215 165)" "120"
close_window
expect "the browse tool closed painting and the project was saved" \
  "$(headless strokes 'put the number of graphics && the style of graphic 1 && the rect of graphic 1')" \
  "1 bitmap 20,20,220,170"
launch strokes
expect "reopened, the brush strokes and stamp" "$(black_in 30 30 210 116)" "$((856 + 64 + 856))"
expect "reopened, the spray" "$(black_in 30 125 215 150)" "$((4 * spray))"
expect "reopened, the pencil line with its white gap" "$(black_in 30 155 215 165)" "120"
close_window
