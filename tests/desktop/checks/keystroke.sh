# Keys typed with no field open go to the card as keyStroke messages.
project keys <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new field
set the rect of card field 2 to 20,80,300,120
set the script of this card to "on keyStroke k" & return & "  put k after card field 2" & return & "end keyStroke"
MUR
launch keys
typetext "abc"
close_window
expect "keyStroke receives each key" "$(headless keys 'put card field 2')" abc
