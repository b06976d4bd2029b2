# A card looks the same however it was reached: after a click on a button and a card change there
# and back (by the arrow keys, or by a handler's visual effect), the field's interior is white and
# the button's face shows exactly as before the click, with nothing forcing a repaint.
project look <<'MUR'
new field
set the rect of card field 1 to 10,10,300,80
put "Field one" into card field 1
new button
set the name of card button 1 to "Date"
set the rect of card button 1 to 10,100,90,124
set the script of card button 1 to "on mouseUp" & return & "  put the ticks into card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Away"
set the rect of card button 2 to 100,100,180,124
set the script of card button 2 to "on mouseUp" & return & "  visual effect dissolve" & return & "  go next card" & return & "end mouseUp"
new card
new field
set the rect of card field 1 to 10,10,300,80
go card 1
MUR
launch look
snapshot before.xwd
# back_on_first: the window shows the first card again (its Date button's face as before).
back_on_first() {
  snapshot after.xwd
  [ "$(changed before.xwd after.xwd 10 100 90 124)" -eq 0 ]
}

for route in arrows effect; do
  # The Date button's handler has run (the field shows new ticks) before the card changes.
  snapshot clicked.xwd
  click 50 112
  wait_until drawn_over clicked.xwd 11 11 299 79 || fail "$route: the Date button's handler showed nothing"
  if [ $route = arrows ]; then keys Right; else click 140 112; fi
  wait_until drawn_over before.xwd 10 100 90 124 || fail "$route: the next card did not show"
  keys Left
  wait_until back_on_first || fail "$route: the first card's Date button does not look as before the click"
  expect "$route: the field's interior is white again" "$(shown after.xwd 100 41 20 70 290 30)" "FFFFFF FFFFFF FFFFFF"
done
