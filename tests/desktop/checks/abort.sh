# A runaway script is stopped by the cancel chord (Ctrl+period or Escape) with the abort error,
# whose alert Return dismisses; the window's close box, clicked while it ran, is answered once it
# stopped; with allowInterrupts false the chord is ignored.
project runaway <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new button
set the name of card button 1 to "Run"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  repeat forever" & return & "    add 1 to x" & return & "    put x into card field 1" & return & "  end repeat" & return & "end mouseUp"
new button
set the name of card button 2 to "Steady"
set the rect of card button 2 to 20,140,120,164
set the script of card button 2 to "on mouseUp" & return & "  set the allowInterrupts to false" & return & "  put the ticks + 180 into t" & return & "  repeat until the ticks > t" & return & "  end repeat" & return & "  put " & quote & "done" & quote & " into card field 1" & return & "end mouseUp"
MUR

# The running script shows its count in the field.
script_counts() { [ "$(inked 22 22 298 58)" -gt 0 ]; }

for chord in ctrl+period Escape; do
  launch runaway
  click 70 112
  wait_until script_counts || fail "the runaway script did not start ($chord)"
  wmctrl -i -c "$window"   # the close box while the script runs
  # Not a wait: the time a close wrongly answered at once would take to end the program, which
  # nothing on the screen announces.
  sleep 1
  expect "the close box waits while the script runs ($chord)" "$(program_ended && echo ended || echo running)" running
  keys "$chord"
  dialog
  keys Return             # the alert's default: Cancel
  wait_until program_ended || fail "the close box was not answered after the script stopped ($chord)"
  expect "the program ends after the script stopped ($chord)" "$program_status" 0
  expect "the script ran before it stopped ($chord)" "$(headless runaway 'put card field 1 > 0')" true
done

launch runaway
snapshot unsteady.xwd
click 70 152
keys ctrl+period
wait_until drawn_over unsteady.xwd 20 20 300 60 || fail "the steady script did not run to its end"
close_window
expect "with allowInterrupts false the script runs to its end" "$(headless runaway 'put card field 1')" done
