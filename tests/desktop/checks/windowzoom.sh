# Maximising a card window from the window manager and restoring it: the window fills the screen,
# the restore gives back the size it had, and the card hears both as its zoom.
project zoomed <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
set the script of this card to "on zoomWindow how" & return & "  put how & comma after card field 1" & return & "end zoomWindow"
MUR
launch zoomed
before=$(window_size)
width_at_least() { [ "$(window_size | cut -dx -f1)" -ge "$1" ]; }
size_is() { [ "$(window_size)" = "$1" ]; }
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_until width_at_least 1000 || fail "the maximised window is $(window_size), it was $before"
echo "ok: maximised from $before to $(window_size)"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
wait_until size_is "$before" || true
expect "the restore gives back the size it had" "$(window_size)" "$before"
close_window
expect "the card heard the zoom out and the zoom in" "$(headless zoomed 'put card field 1')" "zoomout,zoomin,"
