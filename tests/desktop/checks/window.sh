# Moving and resizing the window through the window manager: the engine follows, sends
# "resizeWindow", and keeps the new place and size in the project.
project geo <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
set the resizable of this window to true
set the script of this card to "on resizeWindow" & return & "  put the width of this window into card field 1" & return & "end resizeWindow"
MUR
launch geo
# The screen shows at a card point what the window shows there, the field's frame lines included.
for row in 10 20 40 60 70; do
  expect "the screen at card row $row is the window's" "$(screen_pixel 100 "$row")" "$(pixel 100 "$row")"
done
xdotool windowmove --sync "$window" 300 200
# Where the window system put the content (within the frame's border width of what it reports);
# the left edge only, as the top may differ by the height of a menu bar shown or not.
geometry() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^[XY]=//p' | paste -sd' '; }
moved_right() { read -r x y < <(geometry) && [ "$x" -ge 300 ]; }
wait_until moved_right || fail "the window did not move"
read -r x y < <(geometry)
close_window
read -r left top width height < <(headless geo 'put the rect of this window' | tr ',' ' ' | awk '{print $1, $2, $3 - $1, $4 - $2}')
near() { [ $(($1 - $2)) -ge -2 ] && [ $(($1 - $2)) -le 2 ]; }
expect "the project keeps the moved window's place ($left; the window system says $x)" "$(near "$left" "$x" && echo kept)" kept
expect "the project keeps the moved window's size" "$width,$height" "400,300"

launch geo
snapshot unresized.xwd
bar=$(card_top)
xdotool windowsize --sync "$window" 500 400
# The card keeps its place below the bar as the window grows.
card_height=$((400 - bar))
wait_until drawn_over unresized.xwd 20 20 300 60 || fail "resizeWindow wrote nothing into the field"
close_window
expect "resizeWindow saw the new width" "$(headless geo 'put card field 1')" 500
expect "the project keeps the new width" "$(headless geo 'put the width of this window')" 500
