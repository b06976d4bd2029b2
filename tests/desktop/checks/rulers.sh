# The field ruler: resting the pointer over the left-indent triangle shows its help tag below it,
# its longer text while the command key is held, gone when the pointer leaves, and none while
# another window covers it; a real press on that triangle dragged 36 pixels right hangs the
# first paragraph by half an inch, with the dotted guide line over the text and the values window
# beside the mouse while dragging; a drag of the first-line triangle then moves only the first
# line; drags of 40 and 41 pixels on the second and third paragraphs snap to 36 and 45; dragged
# near the card window's right edge, the values window shows whole beyond it, and with that edge at
# the screen's, whole within the screen. The field (20,20,320,220) shows its strip from row 21;
# its track starts at x 26, the left-indent triangle on rows 35 to 44, the first-line triangle on
# rows 27 to 34.
project rulers <<'MUR'
new field
set the rect of card field 1 to 20,20,320,220
set the showRuler of card field 1 to true
set the allowObjects of card field 1 to true
put "first paragraph" & return & "second paragraph" & return & "third paragraph" into card field 1
new field
set the rect of card field 2 to 250,235,520,295
set the showRuler of card field 2 to true
put "edge" into card field 2
MUR
# values_shown CARD_X: whether the screen's 60 columns from the card's x (outside the window too),
# on the rows of the values window of a field whose top is at 235, show the values window's ground
# and the ink of its value within the ground.
values_shown() {
  local left top
  read -r left top < <(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd' ')
  screenshot values.xwd
  PYTHONPATH="$driver_dir" python3 - "$work/values.xwd" $((left + $1)) $((top + $(card_top) + 246)) <<'PY'
import sys
from xwdshot import Shot
shot, x0, y0 = Shot(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
area = [(x, y) for y in range(y0, y0 + 16) for x in range(x0, x0 + 60)]
ground = [(x, y) for x, y in area if shot.colour(x, y) == 0xFFFFDC]
if len(ground) < 200:
    print("no ground: %d pixels" % len(ground))
    sys.exit()
left, right = min(x for x, _ in ground), max(x for x, _ in ground)
top, bottom = min(y for _, y in ground), max(y for _, y in ground)
dark = lambda c: (c >> 16) + (c >> 8 & 255) + (c & 255) < 384
ink = sum(1 for x, y in area if left <= x <= right and top <= y <= bottom and dark(shot.colour(x, y)))
print("shown" if ink > 10 else "no ink: %d pixels" % ink)
PY
}
launch rulers
click 100 60
moveto 26 40
# The tag is a window of its own: read from the screen beside the pointer, 7 rows below the
# triangle's point.
eval "$(xdotool getmouselocation --shell)"
at_x=$((X + 2)) at_y=$((Y + 7))
tag_pixel() { screenshot screen.xwd; xwd_pixel "$work/screen.xwd" $at_x $at_y; }
moveto 200 120
untagged=$(tag_pixel)
moveto 26 40
tagged() { [ "$(tag_pixel)" != "$untagged" ]; }
wait_until --seconds 4 tagged || true
expect "resting over the left-indent triangle shows its help tag below it" "$(tag_pixel)" FFFFDC
# The short text ends well left of 200 pixels beyond the point; the longer one, shown while the
# command key (Ctrl) is held, reaches past it.
long_pixel() { screenshot screen.xwd; xwd_pixel "$work/screen.xwd" $((at_x + 200)) $at_y; }
short_ground=$(long_pixel)
holdkey ctrl
longer() { [ "$(long_pixel)" = FFFFDC ]; }
wait_until --seconds 2 longer || true
expect "with the command key held the tag shows the longer text" "$(long_pixel)" FFFFDC
releasekey ctrl
shorter() { [ "$(long_pixel)" = "$short_ground" ]; }
wait_until --seconds 2 shorter || true
expect "the short text comes back when the key goes up" "$(long_pixel),$(tag_pixel)" "$short_ground,FFFFDC"
moveto 200 120
eventually "the help tag goes when the pointer leaves the triangle" "$untagged" tag_pixel
snapshot before.xwd
press 26 40
moveto 62 40
snapshot during.xwd
expect "the dotted guide line runs down the text at the new indent" \
  "$([ "$(blackened before.xwd during.xwd 61 70 62 200)" -gt 20 ] && echo shown)" shown
expect "the values window shows beside the mouse, below the strip's top" "$(screen_pixel 74 35)" FFFFDC
release
snapshot after.xwd
expect "the guide line and the values window are gone after the release" \
  "$(blackened before.xwd after.xwd 61 100 62 200),$(pixel 74 35)" "0,$(pixel 140 35)"
press 26 30
moveto 44 30
release
click 200 78
press 26 40
moveto 66 40
release
click 200 200
press 26 40
moveto 67 40
release
click 200 230
# A window of its own, the values window shows whole beyond the card window's right edge. Field 2
# runs on past that edge; its left-indent triangle is at x 256, rows 250 to 259.
click 300 280
press 256 255
moveto 395 255
expect "the values window shows its value beyond the card window's edge" \
  "$(values_shown "$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')")" shown
moveto 256 255
release
# Another program's window over the ruler: resting on the triangle under it shows no tag.
click 100 60
dropsink $((X - 60)) $((Y - 60))
moveto 26 40
tag_shown() { [ "$(tag_pixel)" = FFFFDC ]; }
wait_until --seconds 3 tag_shown && fail "a help tag of the ruler showed through the window over it"
echo "ok: a window over the ruler keeps its help tags away"
kill "$sink_pid"
close_window
expect "the first line moved alone; the second paragraph snapped to 36, the third to 45" \
  "$(headless rulers 'put the leftIndent of line 1 of card field 1 & "," & the firstLineIndent of line 1 of card field 1 & "," & the leftIndent of line 2 of card field 1 & "," & the firstLineIndent of line 2 of card field 1 & "," & the leftIndent of line 3 of card field 1 & "," & the firstLineIndent of line 3 of card field 1')" \
  "36,-18,36,-36,45,-45"
# Kept within the screen: with the card window at the screen's right edge, the values window asked
# beyond it shows whole in the screen's last columns.
project edgerulers <<'MUR'
set the rect of this window to 620,100,1020,420
new field
set the rect of card field 1 to 250,235,520,295
set the showRuler of card field 1 to true
put "edge" into card field 1
MUR
launch edgerulers
click 300 280
press 256 255
moveto 395 255
read -r window_left < <(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
expect "the values window stays within the screen" "$(values_shown $((1024 - 60 - window_left)))" shown
release
