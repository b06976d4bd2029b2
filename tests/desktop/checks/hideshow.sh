# Hiding and showing with real clicks: a button that hides itself takes no further clicks, and the
# message box shown and hidden by a button appears to and leaves the window system.
project hideshow <<'MUR'
new field
set the rect of card field 1 to 20,20,200,60
put 0 into card field 1
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  add 1 to card field 1" & return & "  hide me" & return & "end mouseUp"
new button
set the rect of card button 2 to 20,140,120,164
set the script of card button 2 to "on mouseUp" & return & "  if the visible of the message box then hide message box" & return & "  else show message box" & return & "end mouseUp"
MUR
launch hideshow
visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
box_shown() { [ "$(visible_windows)" -ge 2 ]; }
box_hidden() { [ "$(visible_windows)" -eq 1 ]; }
click 70 112
click 70 112
click 70 152
wait_until box_shown || fail "show message box maps no window"
click 70 152
wait_until box_hidden || fail "hide message box leaves the window mapped"
close_window
expect "the hidden button took one click" "$(headless hideshow 'put card field 1')" 1
expect "the button stays hidden" "$(headless hideshow 'put the visible of card button 1')" false
