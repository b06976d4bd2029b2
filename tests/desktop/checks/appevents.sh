# Application events of the window system: minimising and restoring the card window send
# collapseWindow and expandWindow; another program taking the focus and giving it back sends
# suspend and resume.
project events <<'MUR'
new field
set the name of card field 1 to "Log"
set the rect of card field "Log" to 20,20,380,120
set the script of this card to "on collapseWindow" & return & "put the params & space after card field 1" & return & "end collapseWindow" & return & "on expandWindow" & return & "put the params & space after card field 1" & return & "end expandWindow" & return & "on suspend" & return & "put the params & space after card field 1" & return & "end suspend" & return & "on resume" & return & "put the params & space after card field 1" & return & "end resume"
MUR
launch events
# logged: the log field shows more than the snapshot before.xwd did.
logged() { drawn_over before.xwd 20 20 380 120; }
snapshot before.xwd
timeout 5 xdotool windowminimize "$window" || true
hidden() { ! xdotool search --onlyvisible --pid "$program_pid" | grep -qx "$window"; }
wait_until hidden || fail "the window did not minimize"
wmctrl -i -a "$window"
wait_until logged || fail "minimising and restoring were not logged"
# Another program in front (away from the log), then ours again.
snapshot before.xwd
xmessage -name other -geometry +700+600 "another program" &
other=$!
wait_until xdotool search --onlyvisible --classname "^other$" || fail "the other program did not show"
timeout 5 xdotool windowactivate "$(xdotool search --onlyvisible --classname "^other$" | head -n1)" >/dev/null 2>&1 || true
wait_until logged || fail "another program in front was not logged"
# Ours in front again: its resume comes with the focus, before the close after it.
wmctrl -i -a "$window"
wait_until focused || fail "ours did not come in front again"
kill "$other" 2>/dev/null || true
close_window
log=$(headless events "put card field 1" | tr -s ' ')
expect "minimising and restoring were heard ($log)" "$(echo "$log" | grep -c 'collapseWindow .*expandWindow')" 1
expect "another program in front and back again were heard ($log)" "$(echo "$log" | grep -c 'expandWindow.* suspend .*resume')" 1
