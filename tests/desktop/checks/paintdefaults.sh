# The paint tools by the real mouse with the default settings, no colour set: a brush stroke
# paints black, and the bucket fills a square drawn with the line tool black inside.

# black_in X1 Y1 X2 Y2: how many pixels of the rectangle turned black since the blank snapshot.
black_in() {
  snapshot now.xwd
  blackened blank.xwd now.xwd "$@"
}

project defaults <<MUR
$(toolscript brush line - - - bucket browse)
MUR
launch defaults
drag 20 20 220 170
white "the first drag made a paint area, white while it is open" 100 100
snapshot blank.xwd

drag 40 50 200 50
stroke=$(black_in 30 40 215 70)
[ "$stroke" -gt 100 ] || fail "the brush painted $stroke black pixels along its stroke"
echo "ok: the default brush paints black ($stroke pixels)"

# A square of four lines, each crossing the next at the corners.
drag 35 100 125 100
drag 120 95 120 155
drag 125 150 35 150
drag 40 155 40 95
snapshot outlined.xwd
click 80 125
wait_until drawn_over outlined.xwd 41 101 120 150 || fail "the bucket click changed nothing inside the square"
inside=$(blackened outlined.xwd now.xwd 41 101 120 150)
[ "$inside" -gt 3000 ] || fail "the bucket filled $inside pixels of the square black"
expect "the bucket fills inside the square only" "$(blackened outlined.xwd now.xwd 0 0 240 190)" "$inside"
black "the bucket filled the square's middle" 80 125
close_window
