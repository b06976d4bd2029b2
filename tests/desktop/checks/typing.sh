# Typing into a field with real keys: the caret blinks, what is typed shows at once, Return,
# BackSpace, the arrows and Tab do what a person expects (also under a card script that passes
# keyDown; with textArrows set, as a person's project would), and the text is kept after leaving
# the field and closing the window.
project notes <<'MUR'
new field
set the rect of card field 1 to 20,20,300,100
new field
set the rect of card field 2 to 20,120,300,160
new button
set the name of card button 1 to "Elsewhere"
set the rect of card button 1 to 20,200,120,224
set the script of this card to "on keyDown k" & return & "  pass keyDown" & return & "end keyDown" & return & "on openCard" & return & "  set the textArrows to true" & return & "end openCard"
MUR
launch notes
click 40 40

# The caret blinks: its place is seen both drawn and erased.
seen_on=0 seen_off=0
blinked() {
  if [ "$(inked 22 22 30 50)" -gt 0 ]; then seen_on=1; else seen_off=1; fi
  [ "$seen_on$seen_off" = 11 ]
}
wait_until blinked || true
expect "the caret blinks in the open field" "$seen_on$seen_off" 11

typetext "WWW"
typed_shown() { [ "$(inked 22 22 298 98)" -gt 40 ] && echo shown; }
eventually "typed text shows" shown typed_shown
keys Return
typetext "MZ"
keys BackSpace Left
typetext "y"
keys Tab
typetext "t"
click 70 212   # the button: the field closes
close_window
expect "the program ends when its window closes" "$program_status" 0
expect "Return, BackSpace, Left and Tab edit as typed" \
  "$(headless notes 'put line 1 of card field 1 & "|" & line 2 of card field 1 & "|" & card field 2')" "WWW|yM|t"

# Typed text stays when the window closes while the field is still open.
launch notes
click 280 140
typetext " more"
close_window
expect "text typed just before the window closed is kept" "$(headless notes 'put card field 2')" "t more"
