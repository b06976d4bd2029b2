# Printing from real dialogs, each belonging to the card window: Escape on the page-setup dialog
# cancels it (the result is "Cancel", no error) and leaves the page area's 10 mm margins as they
# were, and in the print dialog a typed output file with Return prints the card there as a PDF
# that shows the card's field and background inside the PDF destination's 10 mm margins, with the
# field's text and the native buttons' names as text.
project printing <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new button
set the name of card button 1 to "Setup"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  put the printableRect & space after card field 1" & return & "  open pageSetup" & return & "  put the result & space & the printableRect & space after card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Print"
set the rect of card button 2 to 140,100,240,124
set the script of card button 2 to "on mouseUp" & return & "  open printing without dialog" & return & "  print card" & return & "  put the result & space after card field 1" & return & "end mouseUp"
MUR
launch printing
click 70 112
dialog
expect "the page-setup dialog belongs to the card window" "$(transient_for "$dialog_window")" "$window"
keys Escape
click 190 112
dialog
expect "the print dialog belongs to the card window" "$(transient_for "$dialog_window")" "$window"
snapshot print.xwd "$dialog_window"
dialog_colour=$(xwd_pixel "$work/print.xwd" 2 2)
# Print to File (PDF) is the destination without printers; the output file is typed over.
keys alt+f ctrl+a
typetext "$work/card.pdf"
settled "$dialog_window"
keys Return
wait_until [ -s "$work/card.pdf" ] || fail "no PDF file was printed"
close_window
expect "Escape cancels the page setup and keeps its margins; the print ends without a result" \
  "$(headless printing 'put card field 1')" "0,0,555,735 Cancel 0,0,555,735  "

# The page's colours at 288 dpi, at points from the page's corner: the card lies 10 mm (28.35
# points) in from it, and its edges fall between the pixels of 72 dpi.
page_pixel() {
  pdftoppm -r 288 -f 1 -l 1 "$work/card.pdf" | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(b"\n", 3)
width = int(parts[1].split()[0])
x, y = int(float(sys.argv[1]) * 4), int(float(sys.argv[2]) * 4)
at = (y * width + x) * 3
print("%02X%02X%02X" % tuple(parts[3][at:at + 3]))
' "$1" "$2"
}
expect "the margin stays white" "$(page_pixel 27 100)" "FFFFFF"
expect "the field's frame is printed" "$(page_pixel 48.85 68.35)" "000000"
expect "the field's inside is white" "$(page_pixel 318.35 78.35)" "FFFFFF"
expect "the card's background is its grey" "$(page_pixel 378.35 228.35)" "ECECEC"
expect "the field's text and the buttons' names are text in the PDF" \
  "$(pdftotext "$work/card.pdf" - | tr -s '[:space:]' ' ' | sed 's/^ *//; s/ *$//')" \
  "0,0,555,735 Cancel 0,0,555,735 Setup Print"

# The status window during a three-card job belongs to the card window, and Escape, Ctrl+period
# or its Cancel button ends the job with the cancel result. Each card's label waits a second, so
# the job outlasts the look.
statusjob() {
  project statusjob <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new button
set the name of card button 1 to "Job"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  open print job to file " & quote & "three.pdf" & quote & " without dialogs" & return & "  set printLabel to " & quote & "[[slowly()]]" & quote & return & "  print 3 cards label" & return & "  put the result into r" & return & "  close print job" & return & "  go card 1" & return & "  put r after card field 1" & return & "end mouseUp"
set the script of this background to "function slowly" & return & "  wait 1 second" & return & "  return the number of this card" & return & "end slowly"
new card
new card
go card 1
MUR
}
for how in Escape ctrl+period "the Cancel button"; do
  statusjob
  launch statusjob
  click 70 112
  dialog
  if [ "$how" = Escape ]; then
    expect "the status window belongs to the card window" "$(transient_for "$dialog_window")" "$window"
  fi
  # Its corner shows the dialogs' colour while the first card prints, not what lay below it.
  snapshot status.xwd "$dialog_window"
  expect "the status window is drawn before its first page is done" \
    "$(xwd_pixel "$work/status.xwd" 2 2)" "$dialog_colour"
  if [ "$how" = "the Cancel button" ]; then
    # The button sits in the window's bottom right corner.
    eval "$(xdotool getwindowgeometry --shell "$dialog_window")"
    xdotool mousemove --window "$dialog_window" $((WIDTH - 45)) $((HEIGHT - 22)) click 1
  else
    keys "$how"
  fi
  wait_until no_dialog || fail "the status window stayed after $how"
  close_window
  expect "$how in the status window ends the job with the cancel result" \
    "$(headless statusjob 'put card field 1')" "Cancel"
done

# A field's text printed over many pages polls the status window between pages too: Escape in it
# ends the print with the cancel result before the last page.
project fieldjob <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new field
set the rect of card field 2 to 20,70,300,110
new button
set the name of card button 1 to "Pages"
set the rect of card button 1 to 20,130,120,154
set the script of card button 1 to "on mouseUp" & return & "  repeat with i = 1 to 8000" & return & "    put i & return after lines" & return & "  end repeat" & return & "  put lines into card field 2" & return & "  print card field 2 to file " & quote & "pages.pdf" & quote & return & "  put the result into card field 1" & return & "end mouseUp"
MUR
launch fieldjob
click 70 142
dialog
keys Escape
wait_until --seconds 60 no_dialog || fail "the status window stayed after Escape"
close_window
expect "Escape in the status window ends a field's print with the cancel result" \
  "$(headless fieldjob 'put card field 1')" "Cancel"
