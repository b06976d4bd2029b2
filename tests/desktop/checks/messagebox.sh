# The message box runs a typed line only through a card handler: with `on returnKey` getting the
# message box and doing it, Return in the box runs the line, and so does Return in the card window
# with no field open; without the handler Return changes nothing. Control-A chooses a project
# Edit menu's Select All, which selects the box's text while the box has the keys, so the next
# typing replaces it.
project msgbox <<'MUR'
new field
set the rect of card field 1 to 20,20,300,50
new field
set the rect of card field 2 to 20,60,300,90
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  show message box" & return & "end mouseUp"
new button
set the rect of card button 2 to 140,100,240,124
set the script of card button 2 to "on mouseUp" & return & "  put " & quote & "put 41 into card field 2" & quote & " into the message box" & return & "end mouseUp"
MUR
visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
box_shown() { [ "$(visible_windows)" -ge 2 ]; }
find_box() { box=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window" | head -n1); [ -n "$box" ]; }
# into_box TEXT: TEXT typed into the empty box, as a person clicks into it and types (the program
# reads the keys after the click, in the order they were made).
into_box() {
  wait_until find_box || fail "the message box did not show"
  xdotool mousemove --window "$box" 40 10 click 1
  typetext "$1"
}

# Without a handler nothing runs.
launch msgbox
click 70 112
wait_until box_shown || fail "show message box maps no window"
into_box "put 42 into card field 2"
keys Return
close_window
expect "without a returnKey handler the typed line runs nothing" "$(headless msgbox 'put card field 2')" ""

headless msgbox 'set the script of this card to "on returnKey" & return & "  get the message box" & return & "  do it" & return & "end returnKey"' >/dev/null
launch msgbox
click 70 112
into_box "put 42 into card field 2"
keys Return
close_window
expect "with the handler Return in the box runs its line" "$(headless msgbox 'put card field 2')" 42

# The card window with no field open: its Return runs the box's line, which the button put there.
launch msgbox
click 190 112
wait_until box_shown || fail "put into the message box maps no window"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
wait_until focused || fail "the card window did not get the focus back"
keys Return
close_window
expect "with the handler Return in the card window runs the box's line" "$(headless msgbox 'put card field 2')" 41

# Select All of a project's Edit menu, as the Welcome example makes it: with no field open it
# selects the box's text, and the line typed next takes its place.
headless msgbox 'new menu' 'set the name of menu 1 to "Edit"' 'insert item after menu "Edit"' \
  'set the name of item 1 of menu "Edit" to "Select All"' 'set the cmdChar of item 1 of menu "Edit" to "A"' \
  'set the script of item 1 of menu "Edit" to "on itemSelect" & return & "  if the selectedField is not empty then select text of the selectedField else select text of the message box" & return & "end itemSelect"' \
  'set the script of this project to "on openProject" & return & "  insert menu " & quote & "Edit" & quote & return & "end openProject"' \
  save >/dev/null
launch msgbox
click 70 112
into_box "put 1 into card field 2"
keys ctrl+a
typetext "put 43 into card field 2"
keys Return
close_window
expect "Select All in the box selects its text, which the typing replaces" "$(headless msgbox 'put card field 2')" 43
