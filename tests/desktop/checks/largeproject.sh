# A project whose card holds a field of 40 MB of text (one paragraph, as a text file set into it),
# which takes a while to read and lay out as the window opens (long enough for the looks below):
# meanwhile the window shows the card's colour (not black, not white) and the busy cursor, and a
# click into the field and a key typed while it loads go to the card once it is ready, the key into
# the field the click opened.
python3 - "$work/big.txt" <<'PY'
import random, sys
random.seed(7)
words = ["alpha", "beta", "zebra"]
open(sys.argv[1], "w").write(" ".join(random.choice(words) for _ in range(8000000))[:41943040])
PY
project big <<MUR
new field
set the rect of card field 1 to 10,10,390,290
set the text of card field 1 to file "$work/big.txt"
MUR
# The share in percent of the snapshot FILE's pixels (the whole window, bar or not) in the colour.
share() {
  local area
  area=$(PYTHONPATH="$driver_dir" python3 -c 'import sys; from xwdshot import Shot
shot = Shot(sys.argv[1]); print(shot.width * shot.height)' "$work/$1")
  echo $((100 * $(colour_count "$1" "$2") / area))
}
# The cursor over the screen's corner, where no window stands: the desktop's own.
xdotool mousemove 0 0
desktop_cursor=$(cursor_now)
launch --mapped big
snapshot first.xwd
xdotool mousemove --window "$window" 200 150
loading_cursor=$(cursor_now)
# Typed as soon as the window shows, while the text is still being laid out.
click 200 150
typetext X
wait_until --seconds 60 drawn_over first.xwd 20 20 380 280 || fail "the field's text was not drawn"
cursor_changed() { [ "$(cursor_now)" != "$loading_cursor" ]; }
wait_until cursor_changed || fail "the busy cursor stayed after the card was drawn"
expect "while the card loads the cursor over it is its own, not the desktop's" \
  "$([ "$loading_cursor" != "$desktop_cursor" ] && echo own)" own
wait_until bar_shown || true
snapshot ready.xwd
card_colour=$(shown ready.xwd 5 5)
expect "the window shows the card's colour as it maps" \
  "$([ "$(share first.xwd "$card_colour")" -ge 95 ] && echo shown)" shown
close_window
expect "the field holds the text and the typed key" "$(headless big 'put length(card field 1) && (offset("X", card field 1) > 0)')" "41943041 true"
