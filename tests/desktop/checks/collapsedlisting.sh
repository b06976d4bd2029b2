# A window minimized by the window manager lists itself as collapsed: while it is, the card's idle
# handler keeps the collapsed line of its listing in a field, and beeps when it first does.
project collapsing <<'MUR'
new field
set the rect of card field 1 to 20,20,200,60
set the script of this card to "on idle" & return & "  put line 6 of the properties of this window into x" & return & "  if x is " & quote & "collapsed,true" & quote & " and card field 1 is empty then" & return & "    put x into card field 1" & return & "    beep" & return & "  end if" & return & "end idle"
MUR
listen_bells
launch collapsing
xdotool windowminimize --sync "$window"
rang() { [ "$(bells)" -gt 0 ]; }
wait_until rang || fail "the idle handler never saw the window collapsed"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowmap --sync "$window"
field_written() { [ "$(inked 22 22 198 58)" -gt 0 ]; }
wait_until field_written || fail "the restored window does not show the listed line"
close_window
expect "the minimized window listed collapsed as true" "$(headless collapsing 'put card field 1')" "collapsed,true"
