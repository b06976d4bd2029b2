# Typing into ask's entry by the real keyboard follows the engine's text rules as a field does:
# accented letters answer the field's Mac Roman bytes, and a double-click takes a word. The ask
# button writes `it` in hex after card field 2.
project asktext <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new field
set the rect of card field 2 to 20,70,300,110
new button
set the rect of card button 1 to 20,200,120,224
set the script of card button 1 to "on mouseUp" & return & "  ask " & quote & "Name?" & quote & " with " & quote & "hello world" & quote & return & "  put stringToHex(it) & space after card field 2" & return & "end mouseUp"
MUR

# entry_left: a point a few pixels inside the left end of the entry (item 4) of the dialog shown last.
entry_left() {
  local l t r b
  read -r l t r b <<<"$(dialog_item_rect 4)"
  echo "$((l + 8)) $(((t + b) / 2))"
}

# A layout that has ü and ß, so that the keys need no remapping while they are typed.
setxkbmap de
launch asktext
click 40 40
typetext "Grüße"
click 70 212
dialog
typetext "Grüße"
keys Return
click 70 212
dialog
read -r x y <<<"$(entry_left)"
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
typetext "Z"
keys Return
close_window
expect "ask answers Grüße as the field holds it, and a double-click in the entry takes its word" \
  "$(headless asktext 'put stringToHex(card field 1) & return & card field 2')" \
  "$(printf '47729FA765\n47729FA765 5A20776F726C64 ')"
