# A picture file dropped by the real mouse onto a picture graphic becomes its picture, kept when
# the project is saved and read again headless.
project pictures <<'MUR'
new graphic
set the rect of card graphic 1 to 20,20,220,120
set the allowDrop of card graphic 1 to true
new button
set the rect of card button 1 to 20,140,120,170
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard"
MUR
# A red PNG of 30 by 20 pixels.
python3 - "$work/red.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
rows = b"".join(b"\0" + b"\xff\0\0" * 30 for _ in range(20))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 30, 20, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
launch pictures
dragsource --file "$work/red.png" 650 300
drag_in 700 350 120 70
click 60 155
close_window
expect "the dropped file is the graphic's picture" \
  "$(headless pictures 'put the pictData of card graphic 1 && the imageRect of card graphic 1')" "true 0,0,30,20"
