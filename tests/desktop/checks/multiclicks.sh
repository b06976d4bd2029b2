# Double and triple clicks in field text by the real mouse: a double click selects the word, a
# third click its paragraph with its return; what each selected is read back from the text typed
# over it.
project lines <<'MUR'
new field
set the rect of card field 1 to 20,20,380,80
put "alpha beta" & return & "gamma delta" into card field 1
new field
set the rect of card field 2 to 20,100,380,160
put "alpha beta" & return & "gamma delta" into card field 2
MUR
launch lines
click 90 28 2          # "beta"
typetext "Q"
click 60 108 3         # the first paragraph of field 2
typetext "Z"
click 200 230
close_window
expect "a double click takes the word, a third click the paragraph" \
  "$(headless lines 'put line 1 of card field 1 & "|" & card field 2')" "alpha Q|Zgamma delta"
