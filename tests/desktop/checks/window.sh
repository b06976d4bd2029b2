# Moving and resizing the window through the window manager: the engine follows, sends
# "resizeWindow", and keeps the new place and size in the project.
project geo <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
set the resizable of this window to true
set the script of this card to "on resizeWindow" & return & "  put the width of this window into card field 1" & return & "end resizeWindow"
MUR
launch geo
xdotool windowmove --sync "$window" 300 200
sleep 0.5
close_window
expect "the project keeps the moved window's place and size" \
  "$(headless geo 'put item 1 of the rect of this window & "," & the width of this window & "," & the height of this window')" "300,400,300"

launch geo
xdotool windowsize --sync "$window" 500 400
sleep 0.5
close_window
expect "resizeWindow saw the new width" "$(headless geo 'put card field 1')" 500
expect "the project keeps the new width" "$(headless geo 'put the width of this window')" 500
