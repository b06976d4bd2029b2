# Field text dragged out by the real mouse: a double-clicked word pressed and carried onto another
# program's window arrives there as text/plain with the engine's own types beside it, and stays
# in the field; with allowDragExport false the other program is offered no type at all.
project words <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the allowDrag of card field 1 to true
put "hello world" into card field 1
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard" & return & "on mouseUp" & return & "  set the allowDragExport to false" & return & "end mouseUp"
MUR
launch words
dropsink 650 300
click 30 40
click 70 30 2          # "world" selected in the open field
drag_out 75 30 700 350
expect "the dropped text" "$(sed -n '/^--$/q;/^[a-z]*\/[^ ]*: [0-9]*$/d;p' "$work/dropped.log")" "world"
expect "text/plain offered" "$(grep -c '^text/plain: 5$' "$work/dropped.log")" "1"
expect "the engine's own TEXT offered" "$(grep -c '^application/x-kestravox-TEXT: 5$' "$work/dropped.log")" "1"
click 300 150          # the card's mouseUp: no more export
: >"$work/dropped.log"
click 30 40
click 70 30 2
drag_out 75 30 700 350
expect "nothing offered without export" "$(grep -c ': ' "$work/dropped.log")" "0"
click 300 150
close_window
expect "the field keeps its text" "$(headless words 'put card field 1')" "hello world"
