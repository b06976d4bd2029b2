# A visual effect ends on the new card: after a button's "visual effect dissolve" and "go next card",
# the window shows card 2 (an empty white field) with nothing left of card 1's text in it.
project dissolving <<'MUR'
new field
set the rect of card field 1 to 20,20,380,200
put "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW" into card field 1
put return & card field 1 after card field 1
put return & card field 1 after card field 1
put return & card field 1 after card field 1
new button
set the name of card button 1 to "Go"
set the rect of card button 1 to 20,250,120,274
set the script of card button 1 to "on mouseUp" & return & "  visual effect dissolve" & return & "  go next card" & return & "end mouseUp"
new card
new field
set the rect of card field 1 to 20,20,380,200
go card 1
MUR
launch dissolving
old=$(inked 25 25 375 195)
[ "$old" -gt 1000 ] || fail "card 1's text shows too little: $old pixels"
click 70 262
clean() { [ "$(inked 25 25 375 195)" = 0 ]; }
wait_until --seconds 5 clean || true
expect "after the dissolve the window shows card 2 alone" "$(inked 25 25 375 195)" 0
close_window
