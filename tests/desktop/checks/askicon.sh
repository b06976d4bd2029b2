# The icon chooser in a real window: the project's colour icon 128 inks the first cell, and a
# double click on the third cell (the black-and-white icon 129) chooses it like OK.
fixture icons
launch icons
click 60 25
dialog
sleep 0.5
# The grid's cells from its item's centre: the grid is 400 by 160, its cells 40 pixels square.
read -r grid_h grid_v <<<"$(dialog_item 5)"
xwd -silent -root >"$work/screen.xwd"
first=$(xwd_pixel "$work/screen.xwd" "$((grid_h - 200 + 20))" "$((grid_v - 80 + 20))")
[ "$first" != "FFFFFF" ] || fail "the first cell shows no icon"
xdotool mousemove "$((grid_h - 200 + 100))" "$((grid_v - 80 + 20))" click --repeat 2 --delay 80 1
sleep 0.5
no_dialog || fail "the chooser stayed up after the double click"
close_window
expect "the double-clicked icon's number, kind and project" \
  "$(headless icons 'put line 1 of card field "Log" & "," & line 2 of card field "Log" & "," & (line 3 of card field "Log" contains "icons.kv45")')" \
  '129,ICON,true'
