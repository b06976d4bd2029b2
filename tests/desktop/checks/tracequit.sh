# The externals' confirmation dialog on a display: a callback request in a form the engine does not
# take (the global addresses asked in form 7) names the external's call in a dialog; its second
# item (Continue) goes on, its first (Quit) ends the program at once.
cp -r "$KV_EXTERNALS_DIR/kvprobe.kvx" "$work/"
project tracing <<MUR
new button
set the name of card button 1 to "Ask"
set the rect of card button 1 to 20,20,120,44
set the script of card button 1 to "on mouseUp" & return & "  load xfcn " & quote & "$work/kvprobe.kvx" & quote & return & "  get kvprobe(4502, " & quote & "n:7" & quote & ")" & return & "end mouseUp"
MUR
launch tracing
dialog_count() { grep -c "dialog item 1:" "$work/program.err" || true; }
# ask_and_choose ITEM: a click on Ask, then on the dialog's item once it shows.
ask_and_choose() {
  local before
  before=$(dialog_count)
  click 70 32
  dialog
  shown_again() { [ "$(dialog_count)" -gt "$before" ]; }
  wait_until shown_again || fail "the dialog's items were not traced"
  click_at $(dialog_item "$1")
}
ask_and_choose 2
wait_until no_dialog || fail "the second item did not close the dialog"
expect "the second item goes on" "$(kill -0 "$program_pid" && echo running)" running
ask_and_choose 1
wait_until program_ended || fail "the first item did not quit the program"
expect "the call is named on standard error" "$(grep -c 'XFCN kvprobe' "$work/program.err")" 2
expect "the first item ends the program at once" "$program_status" 0
