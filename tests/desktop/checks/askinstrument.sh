# The instrument picker in a real window: the down arrow and Return choose the instrument after
# the one selected first, a click on a row and on OK chooses that row's instrument, a double click
# on a row chooses it at once, a click in the list's scroll bar below its thumb scrolls a page and
# one on its down arrow a row, dragging the thumb scrolls the list along, and Cancel empties `it`
# with "Cancel" in the result.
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
wait_until --seconds 90 find_dialog || fail "no picker appeared"
dialog
keys Down Return
wait_until no_dialog || fail "the picker stayed up after Return"
# Rows are 16 pixels high from the list's top; instrument 1 is the first row, shown at the top.
click 190 112
dialog
IFS=, read -r left top _ _ <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
click_at $((left + 30)) $((top + 2 * 16 + 8))
click_at $(dialog_item 1)
wait_until no_dialog || fail "the picker stayed up after OK"
click 190 112
dialog
IFS=, read -r left top _ _ <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
xdotool mousemove $((left + 30)) $((top + 4 * 16 + 8)) click --repeat 2 --delay 80 1
wait_until no_dialog || fail "the picker stayed up after the double click"
# The bar is the list box's right 15 pixels: its middle is below the thumb at the top, a page of
# 12 rows (the 13 in view less one); its bottom is the down arrow, one row more. The first row in
# view is then instrument 14.
click 190 112
dialog
IFS=, read -r left top right bottom <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
click_at $((right - 8)) $(((top + bottom) / 2))
click_at $((right - 8)) $((bottom - 4))
click_at $((left + 30)) $((top + 8))
click_at $(dialog_item 1)
wait_until no_dialog || fail "the picker stayed up after OK"
# The thumb stands below the up arrow at the bar's top; dragged 80 pixels down it is about half
# way along, some 70 rows on, wherever the style puts its ends.
click 190 112
dialog
IFS=, read -r left top right bottom <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
xdotool mousemove $((right - 8)) $((top + 24)) mousedown 1
sleep 0.3
for step in 1 2 3 4; do
  xdotool mousemove $((right - 8)) $((top + 24 + 20 * step))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.5
click_at $((left + 30)) $((top + 8))
click_at $(dialog_item 1)
wait_until no_dialog || fail "the picker stayed up after OK"
click 70 112
dialog
click_at $(dialog_item 2)
wait_until no_dialog || fail "the picker stayed up after Cancel"
close_window
shown=$(headless instruments 'put card field 1')
[[ "$shown" =~ ^(.*)\ ([0-9]+)\|\ \|Cancel\ $ ]] || fail "the field shows \"$shown\""
expect "Down and Return give 42, the third row and OK 3, the fifth row's double click 5, the first row after a page and a row down 14" \
  "${BASH_REMATCH[1]}" "42| 3| 5| 14|"
dragged=${BASH_REMATCH[2]}
((dragged > 40 && dragged < 110)) || fail "the first row after the thumb's drag is instrument $dragged, not one half way along"
