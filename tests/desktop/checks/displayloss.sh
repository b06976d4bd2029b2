# The X server going away under the program ends it cleanly: a line on standard error that says
# why, its own exit status, and what was typed written back, while the card waits for input and
# while a dialog waits for an answer.
typed_then_waits() {
  project "$1" <<MUR
new field
set the rect of card field 1 to 20,20,300,60
put "Kept" into card field 1
new field
set the rect of card field 2 to 20,140,120,170
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  click at 200,40" & return & "  type " & quote & " Zq" & quote & return & "  put " & quote & "typed" & quote & " into card field 2" & return & $2 & return & "end mouseUp"
MUR
}

round=0
for waiting in '"  get 1"' '"  answer " & quote & "Go on?" & quote'; do
  name=lost$((++round))
  typed_then_waits "$name" "$waiting"
  [ "$round" -eq 1 ] || start_display
  : >"$work/program.err"
  launch "$name"
  snapshot untyped.xwd
  click 70 112
  # The display goes only once the handler has typed (its mark shows in the second field), so what
  # is written back is known: the open field alone changes as soon as the click opens it.
  wait_until drawn_over untyped.xwd 20 140 120 170 || fail "the typed text did not show ($name)"
  if [ "$round" -eq 2 ]; then dialog; fi
  lose_display
  expect "losing the display ends the run with 3 ($name)" "$program_status" 3
  expect "the program says why it ended ($name)" "$(grep -c 'Kestravox lost its display and quits.' "$work/program.err")" 1
  expect "the typed text is kept ($name)" "$(headless "$name" 'put card field 1')" "Kept Zq"
done
