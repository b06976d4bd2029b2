# Paint cut and paste by the real mouse and keyboard through the project's Edit menu: the lasso
# takes a black square of a paint graphic, Control-X (Cut, whose itemSelect cuts) lifts it to the
# clipboard, leaving white, and Control-V (Paste) brings the same pixels back, centred in the
# paint area, read once Control-B (Browse) has closed painting.

project paintclip <<MUR
set the tool to line
drag from 20,20 to 220,170
$(for y in $(seq 60 99); do echo "drag from 60,$y to 99,$y"; done)
set the tool to browse
new menu
set the name of menu 1 to "Edit"
insert item after menu "Edit"
set the name of item 1 of menu "Edit" to "Cut"
set the script of item 1 of menu "Edit" to "on itemSelect" & return & "  cut" & return & "end itemSelect"
set the cmdChar of item 1 of menu "Edit" to "X"
insert item after item 1 of menu "Edit"
set the name of item 2 of menu "Edit" to "Paste"
set the script of item 2 of menu "Edit" to "on itemSelect" & return & "  paste" & return & "end itemSelect"
set the cmdChar of item 2 of menu "Edit" to "V"
insert item after item 2 of menu "Edit"
set the name of item 3 of menu "Edit" to "Browse"
set the script of item 3 of menu "Edit" to "on itemSelect" & return & "  set the tool to browse" & return & "end itemSelect"
set the cmdChar of item 3 of menu "Edit" to "B"
set the script of this project to "on openProject" & return & "  insert menu " & quote & "Edit" & quote & return & "end openProject"
set the script of this card to "on openCard" & return & "  set the tool to lasso" & return & "end openCard"
MUR
launch paintclip
snapshot blank.xwd
# The lasso follows the pointer as the engine samples it: each corner is held until the lasso's
# line has reached it.
lasso_at() { [ "$(pixel "$1" "$2")" = 000000 ]; }
press 50 50
for corner in "110 50" "110 110" "50 110" "50 52"; do
  moveto $corner
  wait_until lasso_at $corner || fail "the lasso did not reach $corner"
done
release
keys ctrl+x
white "the cut left white where the square was" 80 80
snapshot cut.xwd
square=$(blackened cut.xwd blank.xwd 20 20 220 170)
[ "$square" -gt 1500 ] || fail "the cut took $square black pixels of the square"
wait_until clipboard_holds image/png cut.png || fail "the cut put no picture on the clipboard"
echo "ok: the cut square is on the clipboard"
keys ctrl+v
wait_until drawn_over cut.xwd 20 20 220 170 || fail "the paste showed nothing"
# The pasted selection shimmers while it is held: the browse tool drops it.
keys ctrl+b
# Pasted back centred in the paint area, the square's pixels with no more than a few lost at the
# lasso's edge.
black "the pasted square stands at the paint area's centre" 120 95
restored() {
  snapshot pasted.xwd
  back=$(blackened cut.xwd pasted.xwd 20 20 220 170)
  [ "$back" -le "$square" ] && [ "$back" -ge $((square * 98 / 100)) ]
}
wait_until restored || fail "the paste brought back $back black pixels of the square's $square"
echo "ok: the paste brought back the square's pixels ($back of $square)"
close_window
