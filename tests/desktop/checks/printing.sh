# Printing from real dialogs: Escape on the page-setup dialog cancels it (the result is "Cancel",
# no error), and in the print dialog a typed output file with Return prints the card there as a
# PDF that shows the card's field and background.
project printing <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new button
set the name of card button 1 to "Setup"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  open pageSetup" & return & "  put the result & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Print"
set the rect of card button 2 to 140,100,240,124
set the script of card button 2 to "on mouseUp" & return & "  open printing without dialog" & return & "  print card" & return & "  put the result & space after card field 1" & return & "end mouseUp"
MUR
launch printing
click 70 112
dialog
keys Escape
click 190 112
dialog
# Print to File (PDF) is the destination without printers; the output file is typed over.
keys alt+f ctrl+a
typetext "$work/card.pdf"
sleep 0.5
keys Return
wait_until --seconds 20 [ -s "$work/card.pdf" ] || fail "no PDF file was printed"
close_window
expect "Escape cancels the page setup; the print ends without a result" \
  "$(headless printing 'put card field 1')" "Cancel  "

# The page's colours at 72 dpi: the field's frame and inside, the card's background around it.
page_pixel() {
  pdftoppm -r 72 -f 1 -l 1 "$work/card.pdf" | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(b"\n", 3)
width = int(parts[1].split()[0])
x, y = int(sys.argv[1]), int(sys.argv[2])
at = len(parts[0]) + len(parts[1]) + len(parts[2]) + 3 + (y * width + x) * 3
print("%02X%02X%02X" % tuple(parts[3][at - len(parts[0]) - len(parts[1]) - len(parts[2]) - 3:][:3]))
' "$1" "$2"
}
expect "the field's frame is printed" "$(page_pixel 20 40)" "000000"
expect "the field's inside is white" "$(page_pixel 290 50)" "FFFFFF"
expect "the card's background is its grey" "$(page_pixel 350 200)" "ECECEC"
