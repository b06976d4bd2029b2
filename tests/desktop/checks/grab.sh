# Dragging with grab: a button whose mouseDown runs `grab me` follows a real drag, and its new
# place is written back with the project.
project grab <<'MUR'
new button
set the rect of card button 1 to 20,20,100,44
set the script of card button 1 to "on mouseDown" & return & "  grab me" & return & "end mouseDown"
MUR
launch grab
drag 60 32 160 112
close_window
expect "the button followed the drag" "$(headless grab 'put the loc of card button 1')" "160,112"
launch grab
while_stopped drag 160 112 60 32
close_window
expect "the button followed the drag the program read after its release" \
  "$(headless grab 'put the loc of card button 1')" "60,32"
