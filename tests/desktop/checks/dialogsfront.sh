# Dialogs map in front of the card window they belong to, whatever was active before: the answer
# dialog, the script-error alert and the about box each say the card window is theirs and stack
# above it; the "in use" alert of a second engine on the same project stacks above the first
# engine's window, and that engine ends with status 2, naming the project on standard error.
project same <<'MUR'
set the name of this window to "Same"
new button
set the name of card button 1 to "Answer"
set the rect of card button 1 to 20,20,120,44
set the script of card button 1 to "on mouseUp" & return & "  answer " & quote & "Go on?" & quote & return & "end mouseUp"
new button
set the name of card button 2 to "Error"
set the rect of card button 2 to 20,60,120,84
set the script of card button 2 to "on mouseUp" & return & "  put 1 into card field 2" & return & "end mouseUp"
new button
set the name of card button 3 to "About"
set the rect of card button 3 to 20,100,120,124
set the script of card button 3 to "on mouseUp" & return & "  show about" & return & "end mouseUp"
MUR
launch same

for button in "Answer 32" "Error 72" "About 112"; do
  read -r name v <<<"$button"
  click 70 "$v"
  wait_until find_dialog || fail "$name: no dialog appeared"
  expect "$name: the dialog belongs to the card window" "$(transient_for "$dialog_window")" "$window"
  eventually "$name: the dialog stacks above the card window" above stacked_above "$dialog_window" "$window"
  if [ "$name" = About ]; then wmctrl -i -c "$dialog_window"; else click_at $(dialog_item 1); fi
  wait_until no_dialog || fail "$name: the dialog did not close"
done

# A second engine of its own on the open project: its alert comes up over the first engine's window.
(cd "$work" && exec "$KV_KESTRAVOX" --new-instance same.kv45 >>"$work/second.out" 2>>"$work/second.err") &
second_pid=$!
second_window() { alert=$(xdotool search --onlyvisible --pid "$second_pid" 2>/dev/null | head -n1); [ -n "$alert" ]; }
wait_until second_window || fail "the second engine showed no alert"
eventually "the in-use alert stacks above the open window" above stacked_above "$alert" "$window"
xdotool windowactivate --sync "$alert" >/dev/null 2>&1 || true
xdotool key --window "$alert" Return
status=0
wait "$second_pid" || status=$?
expect "the second engine ends with status 2" "$status" 2
grep -q "same.kv45" "$work/second.err" || fail "the project in use is not named: $(cat "$work/second.err")"
