# Tab stops while typing: in a field that allows tabs, "a", Tab, "b" draws the b at the first stop,
# 36 pixels from the text's left, and the field holds the tab.
project tabs <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the allowTabs of card field 1 to true
MUR
launch tabs
click 40 30
typetext "a"
keys Tab
typetext "b"
b_drawn() { [ "$(inked 56 22 72 58)" -gt 0 ]; }
wait_until b_drawn || fail "the b was not drawn at the first stop"
# The text starts a few pixels inside the field: the gap after the a is clear, the stop is inked.
expect "nothing is drawn between the a and the first stop" "$(inked 40 22 54 58)" 0
expect "the b stands at the first stop" "$([ "$(inked 56 22 72 58)" -gt 0 ] && echo drawn)" drawn
click 200 230
close_window
expect "the field holds a tab between a and b" \
  "$(headless tabs 'put charToNum(char 2 of card field 1) & "|" & char 3 of card field 1')" "9|b"
