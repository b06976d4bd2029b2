# Films under the real mouse: a film that repeats forever until a click runs until the click and
# the script goes on after it; a film tracking a button runs while the button is held and stops
# when it is let go. The strip is two 50 by 50 frames, red then blue.
convert -size 100x50 xc:white -fill red -draw "rectangle 0,0 49,49" -fill blue -draw "rectangle 50,0 99,49" "$work/strip.png" ||
  fail "the strip picture could not be made"
project films <<MUR
new field
set the rect of card field 1 to 200,20,380,60
new button
set the name of card button 1 to "Walk"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  open film file " & quote & "$work/strip.png" & quote & " using 50,50" & return & "  play film " & quote & "$work/strip.png" & quote & " frame 1 to 2 fast repeat forever until click" & return & "  put " & quote & "clicked" & quote & " into card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Hold"
set the rect of card button 2 to 20,140,120,164
set the script of card button 2 to "on mouseDown" & return & "  put empty into card field 1" & return & "  open film file " & quote & "$work/strip.png" & quote & " using 50,50" & return & "  play film " & quote & "$work/strip.png" & quote & " frame 1 to 2 mouseTrack card button 2 pause frame 2 forever" & return & "  put " & quote & "released" & quote & " into card field 1" & return & "end mouseDown"
MUR
launch films
shows() { [ "$(pixel 25 25)" = "$1" ]; }
field_written() { [ "$(inked 202 22 378 58)" -gt 0 ]; }

click 70 112
wait_until shows FF0000 || fail "the film's first frame did not show"
wait_until shows 0000FF || fail "the film did not go on to its second frame"
wait_until shows FF0000 || fail "the film did not repeat"
expect "the film plays on until a click" "$(inked 202 22 378 58)" 0
click 300 150
wait_until field_written || fail "the click did not stop the film"
echo "ok: a click stopped the film and the script went on"

field_empty() { [ "$(inked 202 22 378 58)" = 0 ]; }
press 70 152
wait_until field_empty || fail "the held button's script did not start"
wait_until shows 0000FF || fail "the held button's film did not reach its pause frame"
# Input, not a wait: the button stays held a second at the pause frame.
sleep 1
expect "the film waits at its pause frame while the button is held" "$(pixel 25 25)" 0000FF
expect "the script waits while the button is held" "$(inked 202 22 378 58)" 0
release
wait_until field_written || fail "letting go of the button did not stop the film"
echo "ok: the film ran while the button was held and stopped when it was let go"
close_window
