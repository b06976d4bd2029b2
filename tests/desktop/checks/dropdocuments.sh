# Word XML and web archive files dropped by the real mouse onto a field arrive with their styles.
# The documents are the export of another field with a bold word, written headless; the card's
# button saves the project, read again headless once the window closed.
project documents <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the allowDrop of card field 1 to true
put "start" into card field 1
new field
set the rect of card field 2 to 20,80,380,120
put "bold words" into card field 2
set the textStyle of word 1 of card field 2 to bold
new button
set the rect of card button 1 to 20,140,120,170
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard"
MUR
headless documents "export text of card field 2 to word_xml file \"$work/styled.docx\"" \
  "export text of card field 2 to webarchive file \"$work/styled.webarchive\"" >/dev/null
[ -s "$work/styled.docx" ] && [ -s "$work/styled.webarchive" ] || fail "the documents were not exported"
field_after() {
  sleep 1  # the first drop loads the glue libraries
  click 60 155
  close_window
  headless documents 'put card field 1 & "|" & the textStyle of word '"$1"' of card field 1 & "|" & the textStyle of word '"$2"' of card field 1'
}
launch documents
dragsource --file "$work/styled.docx" 650 300
drag_in 700 350 300 30
expect "the Word XML document's words, the first bold" "$(field_after 2 3)" "start bold words|bold|plain"
stop "$sink_pid"
launch documents
dragsource --file "$work/styled.webarchive" 650 300
drag_in 700 350 300 30
expect "the web archive's words, the first bold" "$(field_after 4 5)" "start bold words bold words|bold|plain"
