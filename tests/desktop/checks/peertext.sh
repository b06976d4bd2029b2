# Styled field text dragged by the real mouse from one engine onto another engine's empty field:
# the second engine takes the first's own style flavors, so the dropped word keeps its bold. The
# target's button saves it, read again headless once its window closed.
project source <<'MUR'
set the rect of this window to 40,100,440,300
new field
set the rect of card field 1 to 20,20,380,60
set the allowDrag of card field 1 to true
put "alpha beta" into card field 1
set the textStyle of word 2 of card field 1 to bold
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard"
MUR
project target <<'MUR'
set the rect of this window to 560,100,960,300
new field
set the rect of card field 1 to 20,20,380,60
set the allowDrop of card field 1 to true
new button
set the rect of card button 1 to 20,140,120,170
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard"
MUR
peer target Peer
peer_window=$(xdotool search --onlyvisible --pid "$peer_pid" | head -n1)
read -r peer_left peer_top < <(xwininfo -id "$peer_window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd' ')
launch source
source_window=$window
# The two windows are the same size: the driver's looks at the card work on either.
window=$peer_window
snapshot target.xwd
window=$source_window
click 300 150
click 80 30 2          # "beta" selected in the open field
drag_out 85 30 $((peer_left + 200)) $((peer_top + 40))
window=$peer_window
wait_until drawn_over target.xwd 20 20 380 60 || fail "nothing was dropped on the other engine's field"
xdotool mousemove $((peer_left + 60)) $((peer_top + 155)) click 1
wmctrl -i -c "$peer_window"
peer_ended() { ! kill -0 "$peer_pid" 2>/dev/null; }
wait_until --seconds 15 peer_ended || fail "the peer did not end after its window closed"
window=$source_window
close_window
expect "the dropped word keeps its bold in the other engine's field" \
  "$(headless target 'put card field 1 & "|" & the textStyle of word 1 of card field 1')" "beta|bold"
