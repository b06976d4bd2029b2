# The answer and ask dialogs in real windows: Return presses the default button, Escape the cancel
# button, a click on a button presses it, and the password form answers the name key of what was
# typed.
project asking <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new button
set the name of card button 1 to "Answer"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  answer " & quote & "Go on?" & quote & " with No or Yes" & return & "  put it & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Password"
set the rect of card button 2 to 140,100,240,124
set the script of card button 2 to "on mouseUp" & return & "  ask password " & quote & "Password?" & quote & return & "  put it & space after card field 1" & return & "end mouseUp"
MUR
launch asking
click 70 112
dialog
keys Return
click 70 112
dialog
keys Escape
click 70 112
dialog
click_at $(dialog_item 2)
click 190 112
dialog
typetext abc
keys Return
close_window
expect "Return gives Yes, Escape No, a click on No No, the password abc its name key" \
  "$(headless asking 'put card field 1')" "Yes No No 12617824 "
