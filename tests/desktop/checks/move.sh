# A move that runs until a click: a real click half a second in stops the ball on its way (the
# whole way takes over two seconds), and the click itself reaches no handler.
project move <<'MUR'
new button
set the name of card button 1 to "Ball"
set the rect of card button 1 to 20,90,60,110
new button
set the name of card button 2 to "Go"
set the rect of card button 2 to 20,20,120,44
new field
set the name of card field 1 to "Out"
set the rect of card field 1 to 20,150,300,180
set the script of card button 2 to "on mouseUp" & return & "  move button " & quote & "Ball" & quote & " to 250,100 wait 10 until mouse click" & return & "  put the loc of button " & quote & "Ball" & quote & " into card field " & quote & "Out" & quote & return & "end mouseUp"
set the script of this card to "on mouseUp" & return & "  put " & quote & "up" & quote & " after card field " & quote & "Out" & quote & return & "end mouseUp"
MUR
launch move
snapshot resting.xwd
click 70 32
wait_until drawn_over resting.xwd 20 90 62 112 || fail "the ball did not start on its way"
snapshot unanswered.xwd
click 200 250
wait_until drawn_over unanswered.xwd 22 152 298 178 || fail "the move did not end at the click"
close_window
loc=$(headless move 'put card field "Out"')
h=${loc%%,*}
expect "the click stopped the ball on its way and reached no handler" "$([[ "$loc" =~ ^[0-9]+,100$ ]] && [ "$h" -gt 40 ] && [ "$h" -lt 250 ] && echo between)" between
