# Paint selections by the real mouse and keyboard on a paint graphic over (20,20)-(220,170) that
# holds a black square at (60,60)-(100,100): the select tool's frame of marching ants, dragging
# the selection (white where it was, a copy kept with option, stopped at the paint edge), the
# lasso that takes the shapes and not the white around them, and paint text typed at a click.
# Each project is saved once painting closed and opened again to show the same pixels.

# The paint graphic, dragged out with the line tool, and the square drawn line by line; with
# "bar", also a black line below the square, at y 104.
squareproject() {
  echo "set the tool to line"
  echo "drag from 20,20 to 220,170"
  for y in $(seq 60 99); do echo "drag from 60,$y to 99,$y"; done
  if [ "${1:-}" = bar ]; then echo "drag from 60,104 to 99,104"; fi
}
# Grey stripes: every other row of (140,40)-(215,120).
stripes() { for y in $(seq 40 2 120); do echo "drag from 140,$y to 214,$y"; done; }

project select <<MUR
$(squareproject)
set the tool to browse
$(toolscript select - - - browse)
MUR
launch select
drag 50 50 110 110
snapshot ants1.xwd
sleep 0.2
snapshot ants2.xwd
frame=$(changed ants1.xwd ants2.xwd 49 49 111 111)
[ "$frame" -gt 0 ] || fail "the selection's frame did not march"
expect "only the frame marches" "$(changed ants1.xwd ants2.xwd 0 0 240 190)" "$frame"
expect "nothing inside the frame moves" "$(changed ants1.xwd ants2.xwd 51 51 109 109)" "0"
drag 80 80 180 80
black "the square was dragged to 160,60" 180 80
white "it left white where it was" 70 80
drag 170 80 260 80
black "dragged on, the selection stops at the paint edge" 205 80
white "keeping its size" 165 80
holdkey alt
drag 190 80 190 120
releasekey alt
black "with option a copy stays" 190 80
black "and the selection moved on" 190 120
close_window
launch select
black "reopened: the copy" 190 80
black "reopened: the moved square" 190 120
# Closed, the white of a paint graphic lets the card show through.
[ "$(pixel 80 80)" != 000000 ] || fail "reopened: the square is still where it was first"
echo "ok: reopened: nothing where the square was first"
close_window

project lasso <<MUR
$(squareproject bar)
$(stripes)
set the tool to browse
$(toolscript lasso - "paint text" - browse)
MUR
launch lasso
# The lasso follows the pointer as the engine samples it: each corner is held a while.
press 50 50
for corner in "110 50" "110 112" "50 112" "50 52"; do
  moveto $corner
  sleep 0.4
done
release
drag 80 80 180 80
black "the lassoed square moved onto the stripes" 180 80
black "the stripes between them stay: the white around the shapes was not taken" 170 102
white "the square was lifted" 70 80
white "so was the line" 70 104
click 60 140
typetext "Hi"
letters_shown() { [ "$(inked 58 128 90 150)" -gt 10 ]; }
wait_until letters_shown || fail "no letters at the click"
# The caret turns every half second: a later look sees it turned.
snapshot caret1.xwd
caret_turned() { snapshot caret2.xwd && [ "$(changed caret1.xwd caret2.xwd 58 128 100 150)" -gt 0 ]; }
wait_until caret_turned || fail "the caret does not blink"
expect "the caret blinks right of the letters" "$(changed caret1.xwd caret2.xwd 58 128 64 150)" "0"
click 150 30
close_window
launch lasso
[ "$(inked 58 128 90 150)" -gt 10 ] || fail "the letters are not pixels of the saved image"
black "reopened: the moved square" 180 80
# The selection's marching frame ran along the line's row, so the line is read once it is gone.
black "reopened: the line below it moved with it" 170 104
close_window
