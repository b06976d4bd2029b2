# The choosers in real windows: a path typed into Qt's own file dialog (a chooser of types), into
# the desktop's own dialog (a chooser of extensions, here the GTK one) after ctrl+L, and a double
# click on a line of the list chooser, on a program of the program chooser, whose Escape cancels,
# and on the boot volume, the volume chooser's first line.
project choosing <<'MUR'
new field
set the rect of card field 1 to 20,20,400,60
new button
set the name of card button 1 to "Typed"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  answer file " & quote & "Pick" & quote & " of type " & quote & "TEXT" & quote & " or with extension " & quote & ".txt" & quote & return & "  put it & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Named"
set the rect of card button 2 to 140,100,240,124
set the script of card button 2 to "on mouseUp" & return & "  answer file " & quote & "Pick by name" & quote & " of extension " & quote & ".txt" & quote & return & "  put it & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 3 to "List"
set the rect of card button 3 to 260,100,360,124
set the script of card button 3 to "on mouseUp" & return & "  ask list " & quote & "a" & quote & " & return & " & quote & "b" & quote & " & return & " & quote & "c" & quote & " with Cancel or OK" & return & "  put it & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 4 to "Program"
set the rect of card button 4 to 20,140,120,164
set the script of card button 4 to "on mouseUp" & return & "  answer program " & quote & "Which program?" & quote & return & "  put it & " & quote & "|" & quote & " & the result & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 5 to "Volume"
set the rect of card button 5 to 140,140,240,164
set the script of card button 5 to "on mouseUp" & return & "  answer volume " & quote & "Which disk?" & quote & return & "  put it & space after card field 1" & return & "end mouseUp"
MUR
echo note >"$work/notes.txt"
echo other >"$work/other.txt"
export QT_QPA_PLATFORMTHEME=gtk3
launch choosing
click 190 112
wait_until xdotool search --onlyvisible --name 'Pick by name' || fail "the desktop's dialog did not appear"
chooser=$(xdotool search --onlyvisible --name 'Pick by name' | head -n1)
xdotool windowactivate --sync "$chooser" >/dev/null 2>&1 || true
chooser_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$chooser" ]; }
wait_until chooser_focused || fail "the desktop's dialog did not get the focus"
keys ctrl+l
typetext "$work/other.txt"
keys Return
wait_until sh -c "! xdotool search --onlyvisible --name 'Pick by name' 2>/dev/null | grep -q ." ||
  fail "the desktop's dialog stayed"
click 70 112
dialog
typetext "$work/notes.txt"
keys Return
wait_until sh -c "! xdotool search --onlyvisible --name '^Pick$' 2>/dev/null | grep -q ." ||
  fail "Qt's dialog stayed"
click 310 112
dialog
IFS=, read -r left top _ bottom <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
expect "three lines have ten rows of room" "$((bottom - top))" 160
# Rows are 16 pixels high: the second row's middle is 24 below the list's top.
xdotool mousemove $((left + 30)) $((top + 24)) click --repeat 2 --delay 80 1
wait_until no_dialog || fail "the list chooser stayed after the double click"
click 70 152
dialog
IFS=, read -r left top _ _ <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
xdotool mousemove $((left + 30)) $((top + 8)) click --repeat 2 --delay 80 1
wait_until no_dialog || fail "the program chooser stayed after the double click"
click 70 152
dialog
keys Escape
wait_until no_dialog || fail "the program chooser stayed"
click 190 152
dialog
IFS=, read -r left top _ _ <<<"$(grep -o 'dialog item 3: .*' "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')"
xdotool mousemove $((left + 30)) $((top + 8)) click --repeat 2 --delay 80 1
wait_until no_dialog || fail "the volume chooser stayed after the double click"
close_window
shown=$(headless choosing 'put card field 1')
[[ "$shown" =~ ^(.*)\ 2\ eppc://[0-9.]+/[^|]+\|\ \|Cancel\ Disk:\ $ ]] ||
  fail "the program and volume choosers gave \"$shown\", not a program's address, the cancel and the boot volume"
files=${BASH_REMATCH[1]}
folder=$(echo "$work" | sed 's|^/||; s|/|:|g')
expect "the desktop's dialog gives other.txt, Qt's notes.txt, the double click 2" \
  "$files 2 " "Disk:$folder:other.txt Disk:$folder:notes.txt 2 "
