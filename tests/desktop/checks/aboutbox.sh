# The about box: a click on a button whose script shows it opens a window of its own in front,
# titled and showing the program's name; closing it through the window manager leaves the card
# window open, and so do Escape, Return and Ctrl+W, which close it as well.
project about <<'MUR'
new button
set the rect of card button 1 to 20,20,120,60
set the name of card button 1 to "About"
set the script of card button 1 to "on mouseUp" & return & "  show about" & return & "end mouseUp"
MUR
launch about
click 70 40
wait_until find_dialog || fail "no about box appeared"
sleep 0.3
xwd -silent -id "$dialog_window" >"$work/about.xwd"
name_inked=$(python3 - "$work/about.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", data[:100])
start, bpp, line, order, width, height = fields[0] + fields[19] * 12, fields[11] // 8, fields[12], fields[7], fields[4], fields[5]
def value(x, y):
    at = start + y * line + x * bpp
    return int.from_bytes(data[at:at + bpp], "little" if order == 0 else "big") & 0xFFFFFF
print(sum(1 for y in range(height) for x in range(width) if value(x, y) == 0))
PY
)
expect "the about box shows its texts in black" "$([ "$name_inked" -gt 40 ] && echo shown)" shown
expect "the about box is titled with the program's name" \
  "$(xprop -id "$dialog_window" WM_NAME _NET_WM_NAME | sed 's/.*= //' | paste -sd' ')" '"Kestravox" "Kestravox"'
wmctrl -i -c "$dialog_window"
wait_until no_dialog || fail "the about box did not close"
expect "the card window stays open" "$(kill -0 "$program_pid" 2>/dev/null && echo running)" running
for key in Escape Return ctrl+w; do
  click 70 40
  dialog
  keys "$key"
  wait_until no_dialog || fail "$key did not close the about box"
  expect "the card window stays open after $key" "$(kill -0 "$program_pid" 2>/dev/null && echo running)" running
done
close_window
