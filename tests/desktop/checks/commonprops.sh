# The common properties of a selection made by the real mouse: the pointer tool selects one
# button, shift adds a second, and the card's idle handler keeps commonProps of the window in a
# field once both are selected. Their left edges disagree; their styles and tops agree.
project selecting <<'MUR'
new button
set the rect of button 1 to 40,40,140,70
new button
set the rect of button 2 to 200,40,300,70
set the selected of button 1 to false
set the selected of button 2 to false
new field
set the name of card field 1 to "common"
set the rect of card field 1 to 20,120,380,300
set the script of this card to "on openCard" & return & "  set the tool to pointer" & return & "end openCard" & return & "on idle" & return & "  if the selected of button 1 and the selected of button 2 and card field 1 is empty then" & return & "    put commonProps(this window) into card field 1" & return & "    save" & return & "  end if" & return & "end idle"
MUR
launch selecting
click 90 55
holdkey shift
click 250 55
releasekey shift
sleep 1
close_window
listing=$(headless selecting 'put card field 1')
expect "the differing left edges list no value, the agreeing top and style theirs" \
  "$(grep -E '^(left|top|style),' <<<"$listing" | tr '\n' ' ')" "left, style,$(headless selecting 'put the style of button 1') top,40 "
