# Rich documents dropped by the real mouse onto a field: an HTML file arrives with its styles and
# the picture beside it (converted through the glue, never read as RTF). The card's button saves
# the project, read again headless once the window closed.
project pages <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the allowDrop of card field 1 to true
set the allowObjects of card field 1 to true
put "start" into card field 1
new button
set the rect of card button 1 to 20,140,120,170
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard"
MUR
printf '<p>Hi <b>bold</b> <img src="dot.png"></p>' > "$work/page.html"
# A 1 x 1 PNG beside the page.
printf '\211PNG\r\n\032\n\000\000\000\rIHDR\000\000\000\001\000\000\000\001\010\002\000\000\000\220wS\336\000\000\000\014IDAT\010\327c\370\317\300\000\000\003\001\001\000\030\335\215\260\000\000\000\000IEND\256B`\202' > "$work/dot.png"
launch pages
dragsource --file "$work/page.html" 650 300
drag_in 700 350 300 30
click 60 155
close_window
kill "$sink_pid" 2>/dev/null || true
expect "the page's text and styles at the end" \
  "$(headless pages 'put word 2 of card field 1 & "|" & the textStyle of word 2 of card field 1 & "|" & the textStyle of word 3 of card field 1 & "|" & the number of chars of word 4 of card field 1')" \
  "Hi|plain|bold|1"
