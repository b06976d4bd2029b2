# Tab between fields: Tab goes from the first field to the second with its text selected, so
# typing replaces it, and Shift-Tab back to the first. The card's button saves the project, read
# again headless once the window closed.
project keyed <<'MUR'
new field
set the rect of card field 1 to 20,20,180,50
new field
set the rect of card field 2 to 20,70,180,100
put "two" into card field 2
new button
set the rect of card button 1 to 20,140,120,170
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
MUR
launch keyed
click 40 30
typetext "x"
keys Tab
typetext "y"
keys shift+Tab
typetext "z"
click 60 155
close_window
expect "Tab selected the second field's text, Shift-Tab the first's" \
  "$(headless keyed 'put card field 1 & "|" & card field 2')" "z|y"
