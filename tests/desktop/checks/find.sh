# Finding text from a button: the match is framed with a black line on the card, and a key
# that is not Return or Enter erases the frame again.
project find <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
put "two cats" into card field 1
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  find " & quote & "cat" & quote & return & "end mouseUp"
MUR
launch find
snapshot before.xwd
click 70 112
snapshot found.xwd
expect "the match is framed in black" "$([ "$(blackened before.xwd found.xwd 20 20 300 60)" -gt 20 ] && echo framed)" framed
keys x
snapshot typed.xwd
expect "a key erases the frame" "$(blackened before.xwd typed.xwd 20 20 300 60)" 0
close_window
expect "the program ends when its window closes" "$program_status" 0
