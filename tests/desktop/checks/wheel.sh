# The mouse wheel over a scrolling field: each notch of the real X wheel (buttons 4 and 5) scrolls
# the text 4 pixels, 20 with the command key (Control) held, 10 with the option key (Alt), and the
# field hears scrollField; over a scrolling list, a notch with Alt held moves it five rows.
project wheel <<'MUR'
new field
set the name of card field 1 to "Long"
set the style of card field "Long" to scrolling
set the rect of card field "Long" to 20,20,220,100
put "line 1" into card field "Long"
put return & "line 2" after card field "Long"
put return & "line 3" after card field "Long"
put return & "line 4" after card field "Long"
put return & "line 5" after card field "Long"
put return & "line 6" after card field "Long"
put return & "line 7" after card field "Long"
put return & "line 8" after card field "Long"
put return & "line 9" after card field "Long"
put return & "line 10" after card field "Long"
put return & "line 11" after card field "Long"
put return & "line 12" after card field "Long"
put return & "line 13" after card field "Long"
put return & "line 14" after card field "Long"
put return & "line 15" after card field "Long"
put return & "line 16" after card field "Long"
put return & "line 17" after card field "Long"
put return & "line 18" after card field "Long"
put return & "line 19" after card field "Long"
put return & "line 20" after card field "Long"
put return & "line 21" after card field "Long"
put return & "line 22" after card field "Long"
put return & "line 23" after card field "Long"
put return & "line 24" after card field "Long"
put return & "line 25" after card field "Long"
put return & "line 26" after card field "Long"
put return & "line 27" after card field "Long"
put return & "line 28" after card field "Long"
put return & "line 29" after card field "Long"
put return & "line 30" after card field "Long"
new field
set the name of card field 2 to "Log"
set the rect of card field "Log" to 20,120,220,200
set the script of card field "Long" to "on scrollField" & return & "put the scroll of me & space after card field " & quote & "Log" & quote & return & "end scrollField"
new field
set the name of card field 3 to "Rows"
set the style of card field "Rows" to scrollingList
set the rect of card field "Rows" to 240,20,380,100
put card field "Long" into card field "Rows"
set the script of card field "Rows" to "on scrollField" & return & "put " & quote & "rows" & quote & " && the scroll of me & space after card field " & quote & "Log" & quote & return & "end scrollField"
MUR
launch wheel
# notch COMMAND...: the xdotool wheel input, then a wait for the text field to scroll.
notch() {
  snapshot before_notch.xwd
  xdotool "$@"
  wait_until drawn_over before_notch.xwd 20 20 220 100 || fail "xdotool $* did not scroll the text field"
}
notch mousemove --window "$window" 100 $((60 + $(card_top))) click 5
notch keydown ctrl click 5 keyup ctrl
notch click 4
snapshot before_alt.xwd
xdotool keydown alt click 5 keyup alt
wait_until drawn_over before_alt.xwd 20 20 220 100 || fail "Alt and the wheel did not scroll the text field"
snapshot before_rows.xwd
xdotool mousemove --window "$window" 300 $((60 + $(card_top))) keydown alt click 5 keyup alt
wait_until drawn_over before_rows.xwd 240 20 380 100 || fail "Alt and the wheel did not scroll the list"
close_window
# A list's scroll counts rows.
expect "each notch scrolled the field and the list, and each heard scrollField" "$(headless wheel 'put card field "Log"')" \
  "4 24 20 30 rows 5 "
