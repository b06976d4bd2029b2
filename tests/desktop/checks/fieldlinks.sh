# A link in a locked field: blue, red while the button is held on it, blue again when the mouse
# leaves it; released on it the field hears clickFieldObject with the link's target and text,
# released off it nothing.
project links <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the allowObjects of card field 1 to true
set the rtfText of card field 1 to "{\rtf1 ab {\field{\*\fldinst HYPERLINK " & quote & "T" & quote & "}{\fldrslt XXXX}}}"
set the lockText of card field 1 to true
set the script of card field 1 to "on clickFieldObject a,b,c,d,e" & return & "put a & comma & b & comma & c & comma & d & comma & e after card field 2" & return & "end clickFieldObject"
new field
set the rect of card field 2 to 20,80,380,120
MUR

# coloured KIND X1 Y1 X2 Y2: how many pixels of the card's rectangle are mostly red or mostly blue.
coloured() {
  snapshot link.xwd
  python3 - "$work/link.xwd" "$1" "$2" $(($3 + $(card_top))) "$4" $(($5 + $(card_top))) <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
f = struct.unpack(">25I", data[:100])
header, order, bpp, line, ncolors = f[0], f[7], f[11], f[12], f[19]
kind, x1, y1, x2, y2 = sys.argv[2], *map(int, sys.argv[3:7])
n = 0
for y in range(y1, y2):
    for x in range(x1, x2):
        at = header + ncolors * 12 + y * line + x * bpp // 8
        v = int.from_bytes(data[at:at + bpp // 8], "little" if order == 0 else "big")
        r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
        if (kind == "red" and r > 180 and g < 90 and b < 90) or (kind == "blue" and b > 180 and r < 90 and g < 90):
            n += 1
print(n)
PY
}

launch links
expect "the link is drawn blue" "$([ "$(coloured blue 40 22 90 40)" -gt 0 ] && echo blue)" blue
press 52 28
expect "held on, the link turns red" "$([ "$(coloured red 40 22 90 40)" -gt 0 ] && echo red)" red
moveto 200 230
expect "dragged off, it is blue again" "$([ "$(coloured red 40 22 90 40)" -eq 0 ] && [ "$(coloured blue 40 22 90 40)" -gt 0 ] && echo blue)" blue
release
click 52 28
close_window
expect "only the click released on the link was heard" "$(headless links 'put card field 2')" "1,100,HLnk,T,XXXX"
