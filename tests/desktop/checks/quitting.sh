# Ending the program keeps what was typed: after text went into a field, a click on Quit in a script
# error's alert (Escape there chooses Cancel) and a SIGTERM while the alert waits each end the
# program with the field's text written back.
typed_then_error() {
  project "$1" <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
put "Kept" into card field 1
new button
set the name of card button 1 to "Fail"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  click at 200,40" & return & "  type " & quote & " Zq" & quote & return & "  fooBar" & return & "end mouseUp"
MUR
}

# The alert is the program's second visible window.
alert_shown() { [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -ge 2 ]; }

typed_then_error quitclicked
launch quitclicked
click 70 112
wait_until alert_shown || fail "no alert appeared for the script error"
click_at $(dialog_item 2)   # Quit, left of the default Cancel
wait_until program_ended || fail "Quit on the alert did not end the program"
expect "Quit on the alert quits" "$program_status" 0
expect "the typed text is kept after Quit" "$(headless quitclicked 'put card field 1')" "Kept Zq"

typed_then_error terminated
launch terminated
click 70 112
wait_until alert_shown || fail "no alert appeared for the script error"
kill -TERM "$program_pid"
wait_until program_ended || fail "SIGTERM did not end the program while its alert waited"
expect "SIGTERM ends the run with 128 + 15" "$program_status" 143
expect "the typed text is kept after SIGTERM" "$(headless terminated 'put card field 1')" "Kept Zq"
