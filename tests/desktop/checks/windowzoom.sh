# Maximising a card window from the window manager and restoring it: the window fills the screen,
# the restore gives back the size it had, and the card hears both as its zoom. The card also writes
# what it heard to a file, so that each step waits until the running program has taken the one
# before: a window manager's state changes that come faster than a program reads them reach it as
# the last state alone (X keeps no earlier value of the property).
project zoomed <<MUR
new field
set the rect of card field 1 to 20,20,300,60
set the script of this card to "on zoomWindow how" & return & "  put how & comma after card field 1" & return & "  open file " & quote & "$work/heard.txt" & quote & return & "  write card field 1 to file " & quote & "$work/heard.txt" & quote & return & "  close file " & quote & "$work/heard.txt" & quote & return & "end zoomWindow"
MUR
launch zoomed
before=$(window_size)
width_at_least() { [ "$(window_size | cut -dx -f1)" -ge "$1" ]; }
heard() { [ "$(cat "$work/heard.txt" 2>/dev/null)" = "$1" ]; }
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_until width_at_least 1000 || fail "the maximised window is $(window_size), it was $before"
echo "ok: maximised from $before to $(window_size)"
wait_until heard "zoomout," || fail "the card did not hear the zoom out: [$(cat "$work/heard.txt" 2>/dev/null)]"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
wait_until heard "zoomout,zoomin," || fail "the card did not hear the zoom in: [$(cat "$work/heard.txt" 2>/dev/null)]"
eventually "the restore gives back the size it had" "$before" window_size
close_window
expect "the card heard the zoom out and the zoom in" "$(headless zoomed 'put card field 1')" "zoomout,zoomin,"
