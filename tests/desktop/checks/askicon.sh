# The icon chooser in a real window: the project's colour icon 128 fills the first cell and the
# black-and-white icon 129 the third as their pixels are, and a double click on the third cell
# chooses it like OK.
fixture icons
launch icons
click 60 25
dialog
# The grid's cells from its item's centre: the grid is 400 by 160, its cells 40 pixels square.
read -r grid_h grid_v <<<"$(dialog_item 5)"
# cell_rows N: cell N's icon (plotted 32 pixels square, 4 inside its cell) on the screen now, row by row.
cell_rows() {
  screenshot screen.xwd
  xwd_rows "$work/screen.xwd" "$((grid_h - 200 + 40 * ($1 - 1) + 4))" "$((grid_v - 80 + 4))" 32 32
}
# The red colour icon all red, the black-and-white icon black in its upper half and white in its
# lower one, as their pixels are.
eventually "the first cell's colour icon, row by row" "FF0000x32" cell_rows 1
eventually "the third cell's black-and-white icon, row by row" "000000x16 FFFFFFx16" cell_rows 3
xdotool mousemove "$((grid_h - 200 + 100))" "$((grid_v - 80 + 20))" click --repeat 2 --delay 80 1
wait_until no_dialog || fail "the chooser stayed up after the double click"
close_window
expect "the double-clicked icon's number, kind and project" \
  "$(headless icons 'put line 1 of card field "Log" & "," & line 2 of card field "Log" & "," & (line 3 of card field "Log" contains "icons.kv45")')" \
  '129,ICON,true'
