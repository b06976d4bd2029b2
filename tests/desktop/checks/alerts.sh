# The alert in a real window: Return presses the default button, Escape the cancel button, a click
# a button; a time-out presses the default button with no one there.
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
wait_until --seconds 10 sh -c "! xdotool search --onlyvisible --pid $program_pid 2>/dev/null | grep -vx $window" ||
  fail "the timed alert stayed"
close_window
expect "Return gives OK, Escape Cancel, a click on the other button Other, the time-out Yes" \
  "$(headless alerting 'put card field 1')" "OK Cancel Other Yes "
