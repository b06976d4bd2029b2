# The creation tools by the real mouse: a rectangle graphic (its grey band showing mid-drag) and a
# square with shift, a button and an option-sized check box, a field, a polygon clicked vertex by
# vertex, and a text graphic typed into, its dashed frame moving. Each card logs its new objects
# (the log field itself has id 100) and saves, so a headless run reads the results back.

# creating NAME TOOL: a project whose card logs "newGraphic", "newButton" and "newField" with the
# new object's id and saves, and chooses the tool as it opens; then the program on it.
creating() {
  local m
  project "$1" <<MUR
new field
set the name of card field 1 to "log"
set the rect of card field 1 to 20,300,380,340
$(for m in newGraphic newButton newField; do
    echo "set the script of this card to the script of this card & \"on $m\" & return & \"  put \" & quote & \"$m \" & quote & \" & the short id of the target & space after card field \" & quote & \"log\" & quote & return & \"  save\" & return & \"end $m\" & return"
  done)
set the script of this card to the script of this card & "on openCard" & return & "  set the tool to $2" & return & "end openCard" & return
MUR
  launch "$1"
}

creating rects "draw rectangle"
before=$(pixel 90 40)
press 40 40
moveto 140 100
wait_until shows_other 90 40 "$before" || fail "no rubber band showed along the top edge while the rectangle was dragged"
release
echo "ok: the grey band shows while the rectangle is dragged"
holdkey shift
press 200 40
moveto 300 100
release
releasekey shift
click 60 200
close_window
expect "a rectangle of the drag, then a square of the smaller side at the press corner; a click makes none" \
  "$(headless rects 'put the style of graphic 1 && the rect of graphic 1 && the rect of graphic 2 && the number of graphics')" \
  "rectangle 40,40,140,100 200,40,260,100 2"
expect "each new graphic sent newGraphic" "$(headless rects 'put card field "log"')" "newGraphic 101 newGraphic 102 "

creating buttons "button checkBox"
press 40 40
moveto 140 100
release
snapshot unclicked.xwd
holdkey alt
click 250 60
wait_until drawn_over unclicked.xwd 190 30 310 90 || fail "the option-click drew no check box"
releasekey alt
close_window
expect "a check box of the drag, then one 100 wide centred on the option-click" \
  "$(headless buttons 'put the style of card button 1 && the rect of card button 1 && item 1 of the rect of card button 2 && item 3 of the rect of card button 2')" \
  "checkBox 40,40,140,100 200 300"

creating fields "field rect"
press 40 40
moveto 140 100
release
press 200 40
moveto 210 50
release
close_window
expect "a field of the drag; one dragged under 16 pixels is not made" \
  "$(headless fields 'put the rect of card field 2 && the number of card fields && card field "log"')" \
  "40,40,140,100 2 newField 101 "

creating polygons "draw polygon"
click 40 40
click 140 40
click 140 100
click 42 42
close_window
expect "the polygon through the clicked vertices, closed at the first" \
  "$(headless polygons 'put the points of graphic 1')" "40,40,140,40,140,100,40,40"

# A save closes the open text graphic, so this card saves on an idle when none is open.
project texts <<'MUR'
new field
set the name of card field 1 to "log"
set the rect of card field 1 to 20,300,380,340
set the script of this card to "on newGraphic" & return & "  put the short id of the target & space after card field " & quote & "log" & quote & return & "end newGraphic" & return
set the script of this card to the script of this card & "on idle" & return & "  global saved" & return & "  if the selectedGraphic is empty and saved is not the number of graphics then" & return & "    put the number of graphics into saved" & return & "    save" & return & "  end if" & return & "end idle" & return
set the script of this card to the script of this card & "on openCard" & return & "  set the tool to draw text" & return & "end openCard" & return
MUR
launch texts
press 40 40
moveto 140 60
release
typetext "Hi"
click 300 250
press 40 120
moveto 140 140
release
typetext "Hi"
keys Return
typetext "there"
snapshot open.xwd
click 300 250
# The click beside it closes the text graphic (its frame goes), and the card's idle handler saves.
wait_until drawn_over open.xwd 30 110 240 190 || fail "the click beside the text graphic did not close it"
settled
close_window
expect "two text graphics opened at the release points; the clicks beside them made none" \
  "$(headless texts 'put card field "log" & the number of graphics')" "101 102 2"
heights=$(headless texts 'put the height of graphic 1 && the height of graphic 2')
oneline=${heights% *} twolines=${heights#* }
[ "$twolines" -gt "$oneline" ] && [ "$twolines" -le $((2 * oneline + 4)) ] ||
  fail "a typed return did not grow the text graphic by one line: $heights"
echo "ok: the typed return grew the text graphic by one line"

# Without a pen the open text graphic is framed one pixel outside its rectangle in dashes that
# move while the engine idles.
project dashes <<'MUR'
set the script of this card to "on openCard" & return & "  set the showPen to false" & return & "  set the tool to draw text" & return & "end openCard" & return
MUR
launch dashes
press 40 40
moveto 140 60
release
typetext "Hi"
snapshot frame.xwd
# Its left edge: the caret blinks well to the right of it.
wait_until drawn_over frame.xwd 37 30 40 90 || fail "the open text graphic's dashed frame did not move"
echo "ok: the open text graphic's dashed frame moves"
close_window
