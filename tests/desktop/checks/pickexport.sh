# A picture graphic picked up by its mouseDown handler (`pick me`) and carried by the real mouse
# onto another program's window: the other program is offered the picture as image/png beside the
# engine's own PICT; once a click has set allowDragExport to false, it is offered no type at all.
red_png "$work/red.png" 30 20
project picking <<'MUR'
new graphic
set the rect of card graphic 1 to 20,20,120,80
set the allowDrag of card graphic 1 to true
set the pictData of card graphic 1 to file "red.png"
set the script of card graphic 1 to "on mouseDown" & return & "  pick me" & return & "end mouseDown"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard" & return & "on mouseUp" & return & "  set the allowDragExport to false" & return & "end mouseUp"
MUR
launch picking
dropsink 650 300
drag_out 40 40 700 350
expect "the picked picture is offered as image/png" "$(grep -c '^image/png: ' "$work/dropped.log")" "1"
expect "the engine's own PICT beside it" "$(grep -c '^application/x-kestravox-PICT: ' "$work/dropped.log")" "1"
click 300 200          # the card's mouseUp: no more export
: >"$work/dropped.log"
drag_out 40 40 700 350
expect "nothing offered without export" "$(grep -c ': ' "$work/dropped.log")" "0"
close_window
