# listKey driven by the real keyboard: a card whose arrowKey and keyStroke handlers hand their keys
# to a scrolling list field. Holding Down for half a second moves the selection several rows (the
# step repeats while the key is held), and typing "ch" selects the first row beginning with "ch",
# not the first beginning with "c".
project listkeys <<'MUR'
new field
set the rect of card field 1 to 20,20,200,120
put "apple" & return & "banana" & return & "cat" & return & "date" & return & "cherry" & return & "elder" & return & "fig" & return & "grape" & return & "hazel" & return & "iris" & return & "jade" & return & "kiwi" & return & "lime" & return & "mango" & return & "nut" & return & "olive" & return & "pear" & return & "quince" & return & "rose" & return & "sage" into card field 1
set the style of card field 1 to scrollingList
set the hilitedLines of card field 1 to 1
new field
set the rect of card field 2 to 220,20,380,60
new button
set the rect of card button 1 to 220,80,320,110
set the script of card button 1 to "on mouseUp" & return & "  put the hilitedLines of card field 1 & space after card field 2" & return & "  save" & return & "end mouseUp"
set the script of this card to "on arrowKey k" & return & "  if k is " & quote & "down" & quote & " then listKey card field 1, numToChar(31)" & return & "end arrowKey" & return & "on keyStroke k" & return & "  listKey card field 1, k" & return & "end keyStroke"
MUR
launch listkeys
snapshot unmoved.xwd
xdotool keydown Down
# Input, not a wait: the key is held half a second, for its repeats.
sleep 0.5
xdotool keyup Down
wait_until drawn_over unmoved.xwd 20 20 200 120 || fail "holding Down did not move the selection"
click 270 95
typetext "ch"
click 270 95
close_window
read -r held typed <<<"$(headless listkeys "put card field 2")"
expect "holding Down moved the selection several rows" "$([ "$held" -ge 4 ] && [ "$held" -le 20 ] && echo several)" several
expect "typing ch selected the first row beginning with ch" "$typed" 5
