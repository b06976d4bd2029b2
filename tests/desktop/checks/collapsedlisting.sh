# A window minimized by the window manager lists itself as collapsed: while it is, the card's idle
# handler keeps the collapsed line of its listing in a field.
project collapsing <<'MUR'
new field
set the rect of card field 1 to 20,20,200,60
set the script of this card to "on idle" & return & "  put line 6 of the properties of this window into x" & return & "  if x is " & quote & "collapsed,true" & quote & " then put x into card field 1" & return & "end idle"
MUR
launch collapsing
xdotool windowminimize --sync "$window"
sleep 1
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowmap --sync "$window"
sleep 0.5
close_window
expect "the minimized window listed collapsed as true" "$(headless collapsing 'put card field 1')" "collapsed,true"
