# A window dragged by its title bar with the real mouse, over another program's red window: the
# place it left shows the red window again (no stale pixels of the card), the window shows at its
# new place exactly what it showed before, and a click there reaches the field under it.
red_window 150 100 500 400
project dragged <<'MUR'
new field
set the rect of card field 1 to 10,10,300,80
put "Field one" into card field 1
MUR
launch dragged
snapshot before.xwd
# where_now: the window's top left on the screen, "X Y".
where_now() { xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd' '; }
read -r left top <<<"$(where_now)"
# The title bar lies above the window's top, in the window manager's frame.
# Input, not waits: the pointer moves at a hand's pace after the press, as the window manager
# needs to take it as a drag.
xdotool mousemove $((left + 150)) $((top - 10)) mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((left + 150 + 15 * step)) $((top - 10 + 12 * step))
  sleep 0.1
done
xdotool mouseup 1
moved() { [ "$(where_now)" != "$left $top" ]; }
wait_until moved || fail "the title-bar drag did not move the window"
read -r new_left new_top <<<"$(where_now)"
expect "the window went down and right" "$([ $((new_left - left)) -gt 60 ] && [ $((new_top - top)) -gt 60 ] && echo moved)" moved
# Points of the old place that the window no longer covers: the red window shows there again.
eventually "the old place's top left shows the red window" FF0000 screen_at $((left + 5)) $((top + 5))
eventually "the old place's left edge shows the red window" FF0000 screen_at $((left + 5)) $((top + 200))
eventually "the old place's top edge shows the red window" FF0000 screen_at $((left + 350)) $((top + 5))
snapshot after.xwd
expect "the window shows what it showed before" "$(changed before.xwd after.xwd 0 0 400 300)" 0
click 200 40
typetext " two"
close_window
expect "a click after the move reaches the field" "$(headless dragged 'put card field 1')" "Field one two"
