# The alert in a real window: Return presses the default button, Escape the cancel button, a click
# a button; a time-out presses the default button with no one there. The sheet form returns at once
# and its button, pressed by Return or by the time-out, sends sheetButton to the card.
project alerting <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new button
set the name of card button 1 to "Alert"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  alert caution " & quote & "Del?" & quote & " explain " & quote & "It cannot be undone." & quote & " with Other, Cancel or OK" & return & "  put it & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Timed"
set the rect of card button 2 to 140,100,240,124
set the script of card button 2 to "on mouseUp" & return & "  alert " & quote & "Wait" & quote & " with No or Yes time out after 1" & return & "  put it & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 3 to "Sheet"
set the rect of card button 3 to 20,140,120,164
set the script of card button 3 to "on mouseUp" & return & "  alert sheet " & quote & "Saved" & quote & " with OK" & return & "  put " & quote & "after " & quote & " after card field 1" & return & "end mouseUp"
new button
set the name of card button 4 to "Timed sheet"
set the rect of card button 4 to 140,140,240,164
set the script of card button 4 to "on mouseUp" & return & "  alert sheet " & quote & "Wait" & quote & " with " & quote & "Go on" & quote & " time out after 2" & return & "end mouseUp"
set the script of this card to "on sheetButton which" & return & "  put which & space after card field 1" & return & "end sheetButton"
MUR
launch alerting
click 70 112
dialog
keys Return
click 70 112
dialog
keys Escape
click 70 112
dialog
click_at $(dialog_item 3)
click 190 112
wait_until find_dialog || fail "the timed alert did not appear"
wait_until no_dialog ||
  fail "the timed alert stayed"
click 70 152
dialog
keys Return
wait_until no_dialog ||
  fail "the sheet stayed"
click 190 152
wait_until find_dialog || fail "the timed sheet did not appear"
wait_until no_dialog ||
  fail "the timed sheet stayed"
close_window
expect "Return gives OK, Escape Cancel, a click Other, the time-out Yes; the sheet OK after after, its time-out alone" \
  "$(headless alerting 'put card field 1')" "OK Cancel Other Yes after OK Go on "
