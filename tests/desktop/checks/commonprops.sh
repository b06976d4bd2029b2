# The common properties of a selection made by the real mouse: a click selects one button, a
# shift-click on a second adds it in the pointer tool, while the button tool's click deselects every
# other object first, shift or not. The card's idle handler keeps commonProps of the window in a
# field, saved, once the second is selected. Their left edges and text sizes disagree; their styles
# and tops agree. The listing has no textSize line (no line of it is a text property), so the
# differing sizes show nowhere.
# Each case: the tool, and the left line's value (none where the two selected buttons differ).
for case in pointer: button:200; do
  tool=${case%%:*} left=${case#*:}
  project selecting <<MUR
new button
set the rect of button 1 to 40,40,140,70
new button
set the rect of button 2 to 200,40,300,70
set the textSize of button 1 to 12
set the textSize of button 2 to 18
set the selected of button 1 to false
set the selected of button 2 to false
new field
set the name of card field 1 to "common"
set the rect of card field 1 to 20,120,380,300
set the script of this card to "on openCard" & return & "  set the tool to $tool" & return & "end openCard" & return & "on idle" & return & "  if the selected of button 2 and card field 1 is empty then" & return & "    put commonProps(this window) into card field 1" & return & "    save" & return & "  end if" & return & "end idle"
MUR
  launch selecting
  cp "$work/selecting.kv45" "$work/unsaved.kv45"
  saved() { ! cmp -s "$work/selecting.kv45" "$work/unsaved.kv45"; }
  # The second click goes once the first has selected (its handles drawn): a tool that tracks
  # the press reads where the mouse is, which the next move would have changed already.
  snapshot unselected.xwd
  click 90 55
  wait_until drawn_over unselected.xwd 30 30 150 80 || fail "the $tool tool's click drew no selection"
  holdkey shift
  click 250 55
  releasekey shift
  wait_until saved || fail "the $tool tool's shift-click selection was not listed and saved"
  close_window
  listing=$(headless selecting 'put card field 1')
  expect "in the $tool tool, the left edge of what is selected, the agreeing top and style theirs" \
    "$(grep -E '^(left|top|style|textSize),' <<<"$listing" | tr '\n' ' ')" "left,$left style,$(headless selecting 'put the style of button 1') top,40 "
done
