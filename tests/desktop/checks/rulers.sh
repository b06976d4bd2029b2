# The field ruler: a real press on the left-indent triangle dragged 36 pixels right hangs the
# first paragraph by half an inch, with the dotted guide line over the text and the values window
# beside the mouse while dragging; a drag of 41 pixels on the second paragraph snaps to 45. The
# field (20,20,320,220) shows its strip from row 21; its track starts at x 26, the triangle on rows
# 35 to 44.
project rulers <<'MUR'
new field
set the rect of card field 1 to 20,20,320,220
set the showRuler of card field 1 to true
set the allowObjects of card field 1 to true
put "first paragraph" & return & "second paragraph" into card field 1
MUR
launch rulers
click 100 60
snapshot before.xwd
press 26 40
moveto 62 40
snapshot during.xwd
expect "the dotted guide line runs down the text at the new indent" \
  "$([ "$(blackened before.xwd during.xwd 61 70 62 200)" -gt 20 ] && echo shown)" shown
expect "the values window shows beside the mouse, below the strip's top" "$(pixel 74 35)" FFFFDC
release
snapshot after.xwd
expect "the guide line and the values window are gone after the release" \
  "$(blackened before.xwd after.xwd 61 100 62 200),$(pixel 74 35)" "0,$(pixel 140 35)"
click 200 200
press 26 40
moveto 67 40
release
click 200 230
close_window
expect "the first paragraph hangs by half an inch, the second snapped to 45" \
  "$(headless rulers 'put the leftIndent of line 1 of card field 1 & "," & the firstLineIndent of line 1 of card field 1 & "," & the leftIndent of line 2 of card field 1 & "," & the firstLineIndent of line 2 of card field 1')" \
  "36,-36,45,-45"
