# Finding text from a button: the match is framed with a black line on the card, and a key
# that is not Return or Enter erases the frame again.
project find <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
put "two cats" into card field 1
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  find " & quote & "cat" & quote & return & "end mouseUp"
MUR
launch find
snapshot before.xwd
click 70 112
snapshot found.xwd
expect "the match is framed in black" "$([ "$(blackened before.xwd found.xwd 20 20 300 60)" -gt 20 ] && echo framed)" framed
keys x
snapshot typed.xwd
expect "a key erases the frame" "$(blackened before.xwd typed.xwd 20 20 300 60)" 0
close_window
expect "the program ends when its window closes" "$program_status" 0

# A wheel notch over a scrolling field takes the frame of the match away with the scroll: the field
# then shows just what the same notch shows without a find.
project findscroll <<'MUR'
new field
set the style of card field 1 to scrolling
set the rect of card field 1 to 20,20,220,100
put "one" & return & "a needle" & return & "three" & return & "four" & return & "five" into card field 1
put return & "six" & return & "seven" & return & "eight" & return & "nine" & return & "ten" after card field 1
new button
set the rect of card button 1 to 20,120,120,144
set the script of card button 1 to "on mouseUp" & return & "  find " & quote & "needle" & quote & return & "end mouseUp"
MUR
launch findscroll
snapshot top.xwd
xdotool mousemove --window "$window" 100 $((60 + $(card_top))) click 5
wait_until drawn_over top.xwd 20 20 220 100 || fail "the notch did not scroll the field"
wait_until drawn_and_still
snapshot scrolled.xwd
xdotool click 4
wait_until drawn_over scrolled.xwd 20 20 220 100 || fail "the notch back did not scroll the field"
click 70 132
wait_until drawn_over top.xwd 16 16 224 104 || fail "find framed nothing"
xdotool mousemove --window "$window" 100 $((60 + $(card_top))) click 5
shows_as_scrolled() {
  snapshot now.xwd
  changed scrolled.xwd now.xwd 16 16 224 104
}
eventually "no frame is left where the match was" 0 shows_as_scrolled
close_window

# The same over a scrolling card window smaller than its card: the card scrolls, and the frame
# goes with the notch instead of staying where the match was.
project scrollwin <<'MUR'
new field
set the rect of card field 1 to 20,20,220,60
put "a needle" into card field 1
new button
set the rect of card button 1 to 20,80,120,104
set the script of card button 1 to "on mouseUp" & return & "  find " & quote & "needle" & quote & return & "end mouseUp"
set the style of this window to scrolling
set the rect of this window to 100,100,400,300
MUR
launch scrollwin
snapshot top.xwd
xdotool mousemove --window "$window" 200 $((150 + $(card_top))) click 5
wait_until drawn_over top.xwd 0 0 250 150 || fail "the notch did not scroll the card"
wait_until drawn_and_still
snapshot scrolled.xwd
xdotool click 4
wait_until drawn_over scrolled.xwd 0 0 250 150 || fail "the notch back did not scroll the card"
click 70 92
wait_until drawn_over top.xwd 0 0 250 70 || fail "find framed nothing"
xdotool mousemove --window "$window" 200 $((150 + $(card_top))) click 5
card_as_scrolled() {
  snapshot now.xwd
  changed scrolled.xwd now.xwd 0 0 250 120
}
eventually "no frame is left on the card where the match was" 0 card_as_scrolled
close_window
