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

# With the pointer at WX WY: a notch away and back, then find from the button at BX BY and a notch
# again; within the card's rectangle X1 Y1 X2 Y2 the window must then show just what the same notch
# showed without a find (labelled LABEL).
frame_goes_with_notch() {
  local bx=$1 by=$2 wx=$3 wy=$4 area=("$5" "$6" "$7" "$8") label=$9
  snapshot top.xwd
  xdotool mousemove --window "$window" "$wx" $((wy + $(card_top))) click 5
  wait_until drawn_over top.xwd "${area[@]}" || fail "the notch did not scroll"
  wait_until drawn_and_still
  snapshot scrolled.xwd
  xdotool click 4
  wait_until drawn_over scrolled.xwd "${area[@]}" || fail "the notch back did not scroll"
  click "$bx" "$by"
  wait_until drawn_over top.xwd "${area[@]}" || fail "find framed nothing"
  xdotool mousemove --window "$window" "$wx" $((wy + $(card_top))) click 5
  eventually "$label" 0 shows_as_scrolled "${area[@]}"
}
shows_as_scrolled() {
  snapshot now.xwd
  changed scrolled.xwd now.xwd "$@"
}

# A wheel notch over a scrolling field takes the frame of the match away with the scroll.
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
frame_goes_with_notch 70 132 100 60 16 16 224 104 "no frame is left in the field where the match was"
close_window

# The same over a scrolling card window smaller than its card: the card scrolls (a field's redraw
# would cover a stale frame; the card's moved pixels do not), and the frame goes with the notch.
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
frame_goes_with_notch 70 92 200 150 0 0 250 120 "no frame is left on the card where the match was"
close_window
