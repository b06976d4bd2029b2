# The answer and ask dialogs in real windows: Return presses the default button, Escape the cancel
# button (a dialog of one button has none: Escape chooses nothing and the program goes on), a
# click on a button presses it, and the password form answers the name key of what was typed.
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
new button
set the name of card button 3 to "Lone"
set the rect of card button 3 to 260,100,360,124
set the script of card button 3 to "on mouseUp" & return & "  answer " & quote & "Go on?" & quote & return & "  put it & space after card field 1" & return & "end mouseUp"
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
# The window manager's move of the dialog (as a drag of its title bar ends) keeps the dialog where
# it was put and presses nothing: Return afterwards gives Yes.
click 70 112
dialog
wmctrl -i -r "$dialog_window" -e 0,420,320,-1,-1
# The frame (left, right, top, bottom) stands around the content.
IFS=', ' read -r left _ top _ <<<"$(xprop -id "$dialog_window" _NET_FRAME_EXTENTS | sed 's/.*= //')"
dialog_place() { xdotool getwindowgeometry --shell "$dialog_window" | sed -n 's/^[XY]=//p' | paste -sd,; }
eventually "the moved dialog stays where it was put" "$((420 + left)),$((320 + top))" dialog_place
keys Return
click 190 112
dialog
typetext abc
keys Return
click 310 112
dialog
keys Escape
find_dialog || fail "Escape in a dialog of one button closed it"
program_ended && fail "Escape in a dialog of one button ended the program (status $program_status)"
keys Return
close_window
expect "Return gives Yes, Escape No, a click on No No, the moved dialog Yes, the password abc its name key, the lone dialog OK" \
  "$(headless asking 'put card field 1')" "Yes No No Yes 12617824 OK "
