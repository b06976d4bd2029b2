# The instrument picker in a real window: the down arrow and Return choose the instrument after
# the one selected first, a click on a row and on OK chooses that row's instrument, a double click
# on a row chooses it at once, and Cancel empties `it` with "Cancel" in the result.
project instruments <<'MUR'
new field
set the rect of card field 1 to 20,20,400,60
new button
set the name of card button 1 to "Violin"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  ask instrument " & quote & "Which instrument?" & quote & " with 41" & return & "  put it & " & quote & "|" & quote & " & the result & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Piano"
set the rect of card button 2 to 140,100,240,124
set the script of card button 2 to "on mouseUp" & return & "  ask instrument " & quote & "Which instrument?" & quote & return & "  put it & " & quote & "|" & quote & " & the result & space after card field 1" & return & "end mouseUp"
MUR
launch instruments
click 70 112
# The first picker waits for the sound bank to load.
wait_until --seconds 30 find_dialog || fail "no picker appeared"
dialog
keys Down Return
wait_until no_dialog || fail "the picker stayed up after Return"
# Rows are a line of the system font high (14 pixels) from the list's top; instrument 1 is the
# first row, shown at the top.
click 190 112
dialog
IFS=, read -r left top _ _ <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
click_at $((left + 30)) $((top + 2 * 14 + 7))
click_at $(dialog_item 1)
wait_until no_dialog || fail "the picker stayed up after OK"
click 190 112
dialog
IFS=, read -r left top _ _ <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
xdotool mousemove $((left + 30)) $((top + 4 * 14 + 7)) click --repeat 2 --delay 80 1
sleep 0.5
wait_until no_dialog || fail "the picker stayed up after the double click"
click 70 112
dialog
click_at $(dialog_item 2)
wait_until no_dialog || fail "the picker stayed up after Cancel"
close_window
expect "Down and Return give 42, the third row and OK 3, the fifth row's double click 5, Cancel nothing" \
  "$(headless instruments 'put card field 1')" "42| 3| 5| |Cancel "
