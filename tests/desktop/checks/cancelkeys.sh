# Escape backs out of dialogs and never confirms: in answer it presses the button named Cancel
# wherever it stands (else the one left of the default, and nothing under "without cancel"), Return
# the default; the dialog is titled with the program's name. On the script-error alert of a
# runaway script stopped with Escape, a second Escape chooses Cancel and the program runs on; a
# click on Quit ends it with what was typed written back.
project esc <<'MUR'
new field
set the rect of card field 1 to 10,10,300,60
new field
set the rect of card field 2 to 10,70,300,100
new button
set the rect of card button 1 to 10,120,60,144
new button
set the rect of card button 2 to 70,120,120,144
new button
set the rect of card button 3 to 130,120,180,144
new button
set the rect of card button 4 to 190,120,240,144
new button
set the rect of card button 5 to 250,120,300,144
set the script of card button 1 to "on mouseUp" & return & "  answer " & quote & "Hello" & quote & " with " & quote & "OK" & quote & " or " & quote & "Cancel" & quote & return & "  put it & space after card field 1" & return & "end mouseUp"
set the script of card button 2 to "on mouseUp" & return & "  answer " & quote & "Hello" & quote & " with " & quote & "Cancel" & quote & " or " & quote & "OK" & quote & return & "  put it & space after card field 1" & return & "end mouseUp"
set the script of card button 3 to "on mouseUp" & return & "  answer " & quote & "Hello" & quote & " with No or Yes" & return & "  put it & space after card field 1" & return & "end mouseUp"
set the script of card button 4 to "on mouseUp" & return & "  answer " & quote & "Hello" & quote & " with No or Yes without cancel" & return & "  put it & space after card field 1" & return & "end mouseUp"
set the script of card button 5 to "on mouseUp" & return & "  repeat forever" & return & "    add 1 to x" & return & "  end repeat" & return & "end mouseUp"
MUR
launch esc
# The buttons' centres along the row.
centre() { echo $((35 + ($1 - 1) * 60)) 132; }
answered() { [ "$(headless esc 'put card field 1')" = "$1" ]; }

click $(centre 1)
dialog
expect "the dialog is titled with the program's name" "$(xprop -id "$dialog_window" WM_NAME _NET_WM_NAME | sed 's/.*= //' | paste -sd' ')" '"Kestravox" "Kestravox"'
keys Escape
wait_until no_dialog || fail "Escape did not close the dialog"
click $(centre 1)
dialog
keys Return
wait_until no_dialog || fail "Return did not close the dialog"
click $(centre 1)
dialog
click_at $(dialog_item 2)   # OK, left of the default
wait_until no_dialog || fail "the click on OK did not close the dialog"
click $(centre 2)
dialog
keys Escape
wait_until no_dialog || fail "Escape did not close the dialog written Cancel or OK"
click $(centre 3)
dialog
keys Escape
wait_until no_dialog || fail "Escape did not close the No or Yes dialog"
# Without cancel Escape presses nothing: the Return after it gives the default, Yes.
click $(centre 4)
dialog
keys Escape Return
wait_until no_dialog || fail "Return did not close the dialog without cancel"

# The typing in field 2 goes into the card when the button is clicked; the runaway script stops
# with Escape, and a second Escape on its alert is Cancel.
click 150 85
typetext kept
click $(centre 5)
keys Escape
dialog
keys Escape
wait_until no_dialog || fail "Escape did not close the script-error alert"
expect "Escape on the script-error alert leaves the program running" "$(kill -0 "$program_pid" 2>/dev/null && echo running)" running
wait_until find_window || fail "the card window went away"
click $(centre 5)
keys Escape
dialog
click_at $(dialog_item 2)   # Quit, left of the default
wait_until program_ended || fail "Quit on the script-error alert did not end the program"
expect "Quit ends the program" "$program_status" 0
expect "Escape gives Cancel, Return Cancel, a click OK, Escape on Cancel or OK Cancel, on No or Yes No, without cancel nothing" \
  "$(headless esc 'put card field 1')" "Cancel Cancel OK Cancel No Yes "
expect "Quit writes back what was typed" "$(headless esc 'put card field 2')" kept
