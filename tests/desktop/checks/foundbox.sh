# The found box in a card window scrolled both ways: the frame goes round the match where the
# scrolled card shows it, and nothing else on the card changes.
project foundbox <<'MUR'
new field
set the rect of card field 1 to 60,60,290,90
put "a needle" into card field 1
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  set the scroll of this window to 40,40" & return & "end mouseUp"
new button
set the rect of card button 2 to 140,160,240,184
set the script of card button 2 to "on mouseUp" & return & "  find " & quote & "needle" & quote & return & "end mouseUp"
set the style of this window to scrolling
set the rect of this window to 100,100,400,300
MUR
launch foundbox
snapshot top.xwd
click 70 112
wait_until drawn_over top.xwd 0 0 250 150 || fail "the card did not scroll"
last_picture="" still=0
wait_until drawn_and_still
snapshot scrolled.xwd
# The field shows at 20,20 to 250,50 now, and button 2 at 100,120 to 200,144.
click 150 132
wait_until drawn_over scrolled.xwd 0 0 260 60 || fail "find framed nothing"
last_picture="" still=0
wait_until drawn_and_still
snapshot found.xwd
expect "the match is framed in black where it shows" "$([ "$(blackened scrolled.xwd found.xwd 20 20 250 50)" -gt 20 ] && echo framed)" framed
expect "the frame keeps to the match" "$(changed scrolled.xwd found.xwd 21 21 32 49)" 0
expect "nothing below the field changes" "$(changed scrolled.xwd found.xwd 0 54 280 160)" 0
close_window
