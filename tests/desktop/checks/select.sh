# Selecting a word by script: the field opens with the word selected, and what a person types
# replaces it.
project select <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
put "plain text" into card field 1
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  select word 2 of card field 1" & return & "end mouseUp"
MUR
launch select
click 70 112
typetext "Z"
close_window
expect "typing replaced the selected word" "$(headless select 'put card field 1')" "plain Z"
