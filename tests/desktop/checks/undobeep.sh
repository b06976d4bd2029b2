# The built-in undo acts only on the open field's text: after a script moves an object, undo
# beeps and the object stays where it was moved.
project und <<'MUR'
new field
set the rect of card field 1 to 20,80,300,110
new button
set the rect of card button 1 to 20,20,120,60
new button
set the rect of card button 2 to 200,20,260,60
set the script of card button 1 to "on mouseUp" & return & "  set the loc of card button 2 to 230,150" & return & "  undo" & return & "  put the loc of card button 2 into card field 1" & return & "end mouseUp"
MUR
listen_bells
launch und
expect "no bell before the undo" "$(bells)" 0
click 70 40
rang() { [ "$(bells)" -gt 0 ]; }
wait_until rang || fail "undo with no open field did not beep"
close_window
expect "the moved button stays moved" "$(headless und 'put card field 1')" "230,150"
