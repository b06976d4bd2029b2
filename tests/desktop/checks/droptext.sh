# Text dropped by the real mouse onto a field: another program's text arrives at the end of the
# field; a word dragged to later in the same field moves, and one undo (Ctrl+Z, which the card's
# menuKey handler makes undo) puts it back, while with Alt held it is copied; a text file
# in UTF-16 without a byte-order mark arrives decoded; an HTML file arrives with its styles and
# the picture beside it (converted through the glue, never read as RTF); another program's
# Japanese arrives in the Japanese script; a text file with CR LF line ends arrives with returns,
# and the field written to a file has CR line ends only. The card's button saves the project,
# read again headless once the window closed.
project words <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the allowDrop of card field 1 to true
set the allowDrag of card field 1 to true
set the allowObjects of card field 1 to true
put "start" into card field 1
new button
set the rect of card button 1 to 20,140,120,170
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard" & return & "on menuKey k" & return & "  if k is " & quote & "z" & quote & " then undo" & return & "end menuKey"
MUR
field_after() {
  click 60 155
  close_window
  headless words 'put card field 1'
}
launch words
dragsource --text "and more" 650 300
drag_in 700 350 300 30
expect "the dropped text at the end" "$(field_after)" "start and more"
stop "$sink_pid"
# move_start: "start" selected in the open field and dragged to its end.
move_start() {
  click 300 40
  click 35 30 2
  press 35 30
  moveto 200 30
  moveto 300 30
  release
}
launch words
move_start
keys ctrl+z
expect "one undo puts the moved word back" "$(field_after)" "start and more"
stop "$sink_pid"
launch words
holdkey alt
move_start
releasekey alt
expect "with Alt held the word is copied, not moved" "$(field_after)" "start and more start"
stop "$sink_pid"
headless words 'put "start and more" into card field 1' save >/dev/null
launch words
move_start
expect "the word moved with its space" "$(field_after)" "and more start"
stop "$sink_pid"
printf 'w\0i\0d\0e\0' > "$work/wide.txt"
launch words
dragsource --file "$work/wide.txt" 650 300
drag_in 700 350 300 30
expect "the UTF-16 file's text at the end" "$(field_after)" "and more start wide"
stop "$sink_pid"
printf '<p>Hi <b>bold</b> <img src="dot.png"></p>' > "$work/page.html"
# A red 1 x 1 PNG beside the page.
printf '\211PNG\r\n\032\n\000\000\000\rIHDR\000\000\000\001\000\000\000\001\010\002\000\000\000\220wS\336\000\000\000\014IDAT\010\327c\370\317\300\000\000\003\001\001\000\030\335\215\260\000\000\000\000IEND\256B`\202' > "$work/dot.png"
launch words
dragsource --file "$work/page.html" 650 300
drag_in 700 350 300 30
click 60 155
close_window
# The picture arrives as an object of the field; the page's text ends with it, a separator to
# intelligent paste, so no space goes before the page.
expect "the HTML page's styles and picture at the end" \
  "$(headless words 'put word 4 of card field 1 & "|" & the textStyle of word 5 of card field 1 & "|" & charToNum(word 6 of card field 1)')" \
  "wideHi|bold|1"
# Another program's Japanese text dropped on a field: the field takes the Japanese script's bytes,
# not the question marks of the drag's Mac Roman text, and keeps them through a save.
project kana <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the allowDrop of card field 1 to true
new button
set the rect of card button 1 to 20,140,120,170
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard"
MUR
launch kana
dragsource --text "$(printf '\343\201\202\343\201\204')" 650 300
drag_in 700 350 300 30
click 60 155
close_window
expect "Japanese text dropped from another program is the field's Japanese bytes" \
  "$(headless kana 'put the length of card field 1 & ":" & charToNum(char 1 of card field 1) && charToNum(char 2 of card field 1) && charToNum(char 3 of card field 1) && charToNum(char 4 of card field 1)')" \
  "4:130 160 130 162"
stop "$sink_pid"
# A text file with CR LF line ends: one return for each, and the field written to a file keeps
# them as CR alone.
headless kana 'put empty into card field 1' save >/dev/null
printf 'one\r\ntwo\r\n' > "$work/lines.txt"
launch kana
dragsource --file "$work/lines.txt" 650 300
drag_in 700 350 300 30
click 60 155
close_window
stop "$sink_pid"
headless kana "open file \"$work/written.txt\"" "write card field 1 to file \"$work/written.txt\"" \
  "close file \"$work/written.txt\"" >/dev/null
expect "the CR LF file's lines written back with CR line ends" "$(od -An -c "$work/written.txt" | tr -s ' ' | sed 's/^ //')" 'o n e \r t w o \r'
