# The backdrop on a real desktop: a button's script puts up a repeated 100 by 80 picture behind
# everything, which the screen shows tiled outside the card window; a click on the backdrop
# leaves the card window active.
python3 - "$work/tile.png" <<'PY'
import struct, sys, zlib
# 100 by 80: red where x < 40 and y < 50, white elsewhere.
rows = b"".join(b"\0" + b"".join(b"\xff\0\0" if x < 40 and y < 50 else b"\xff\xff\xff" for x in range(100))
                for y in range(80))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 100, 80, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
project backdrop <<MUR
new button
set the rect of card button 1 to 20,20,120,44
set the script of card button 1 to "on mouseUp" & return & "  set the backDrop to file " & quote & "$work/tile.png" & quote & " with aspect repeat" & return & "end mouseUp"
MUR
launch backdrop
visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
backdrop_shown() { [ "$(visible_windows)" -ge 2 ]; }
click 70 32
wait_until backdrop_shown || fail "the backdrop maps no window"
# The screen outside the card window: the tile again every 100 by 80 pixels, 11 columns by 10 rows.
eval "$(xdotool getwindowgeometry --shell "$window")"
outside() { [ "$1" -ge $((X + WIDTH + 10)) ] || [ "$2" -ge $((Y + HEIGHT + 10)) ]; }
tile_colour() { if [ $(($1 % 100)) -lt 40 ] && [ $(($2 % 80)) -lt 50 ]; then echo FF0000; else echo FFFFFF; fi; }
points=() tiles=()
for point in "1000 720" "1020 649" "940 700" "939 759" "620 560" "655 605" "300 690" "330 650" "1023 767" "15 740"; do
  set -- $point
  outside "$1" "$2" || continue
  points+=("$point") tiles+=("$(tile_colour "$1" "$2")")
done
[ "${#points[@]}" -ge 6 ] || fail "the card window covers the points the check reads"
# backdrop_at: the colours the screen shows at the points outside the card window, in one look.
backdrop_at() {
  local point colours=()
  screenshot desktop.xwd
  for point in "${points[@]}"; do colours+=("$(xwd_pixel "$work/desktop.xwd" $point)"); done
  echo "${colours[*]}"
}
eventually "the backdrop at ${points[*]} repeats the tile" "${tiles[*]}" backdrop_at
# A click on the backdrop never activates it.
xdotool mousemove 1010 745 click 1
sleep 0.5
expect "a click on the backdrop leaves the card window active" "$(xdotool getactivewindow)" "$window"
# The window manager keeps it in the layer below the others, taking no input focus.
backdrop=$(xdotool search --onlyvisible --pid "$program_pid" | grep -vx "$window" | head -n1)
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //')
expect "the backdrop is at the bottom of the stacking order" "${stacking%%,*}" "$(printf '0x%x' "$backdrop")"
expect "the backdrop stays below" "$(xprop -id "$backdrop" _NET_WM_STATE | sed 's/.*= //')" "_NET_WM_STATE_BELOW"
expect "the backdrop takes no focus" "$(xprop -id "$backdrop" WM_HINTS | grep -c 'input focus: False')" 1
