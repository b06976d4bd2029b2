# A picture file dropped by the real mouse into an empty field becomes its first embedded object,
# and the field hears newFieldObject with its position, id, kind and name; a double click on the
# picture then tells the field doubleClickFieldObject with the same position, id and kind; another
# program's picture pasted after it by the real keyboard (Control-V reaches the card as a menuKey
# message, whose handler pastes) is announced as the second object, with the next id.
project fieldpictures <<'MUR'
new field
set the rect of card field 1 to 20,20,380,120
set the allowObjects of card field 1 to true
set the allowDrop of card field 1 to true
set the script of card field 1 to "on newFieldObject a,b,c,d" & return & "put a & comma & b & comma & c & comma & d & return after card field 2" & return & "end newFieldObject" & return & "on doubleClickFieldObject a,b,c" & return & "put a & comma & b & comma & c & return after card field 2" & return & "end doubleClickFieldObject"
new field
set the rect of card field 2 to 20,140,380,200
new button
set the rect of card button 1 to 20,220,120,250
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard" & return & "on menuKey k" & return & "  if k is " & quote & "v" & quote & " then paste" & return & "end menuKey"
MUR
red_png "$work/red.png" 30 20
launch fieldpictures
dragsource --file "$work/red.png" 650 300
drag_in 700 350 200 70
stop "$sink_pid"
eventually "the picture shows at the start of the field's text" FF0000 pixel 35 30
click 35 30 2
xclip -selection clipboard -t image/png -i "$work/red.png"
click 300 70
keys ctrl+v
click 60 235
close_window
expect "the field heard of the new picture, of the double click on it, then of the pasted one" \
  "$(headless fieldpictures 'put card field 2')" "$(printf '1,100,PICT,<Untitled>\n1,100,PICT\n2,101,PICT,<Untitled>')"
