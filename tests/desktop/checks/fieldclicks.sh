# Clicks in field text: a drag across two words selects both, a double click selects a word, a
# click puts the caret where it was; what each selected is read back from the text typed over it.
project words <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
put "alpha beta" & return & "gamma delta" into card field 1
new field
set the rect of card field 2 to 20,80,380,120
put "alpha beta" into card field 2
new field
set the rect of card field 3 to 20,140,380,180
put "alpha" into card field 3
MUR
launch words
drag 22 28 300 28    # from before "alpha" to beyond the end of the first line
typetext "Q"
click 22 88 2        # a double click on "alpha"
typetext "Q"
click 22 148         # before "alpha"
typetext "Z"
click 200 230        # the bare card: the field closes
close_window
lines='put line 1 of card field 1 & "|" & line 2 of card field 1 & "|" & card field 2 & "|" & card field 3'
expect "a drag selects two words, a double click one, a click puts the caret" "$(headless words "$lines")" \
  "Q|gamma delta|Q beta|Zalpha"
