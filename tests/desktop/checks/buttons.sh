# Clicking buttons: each click on a button runs its mouseUp once, and the Welcome example's Next and
# Previous change cards.
project counter <<'MUR'
new field
set the rect of card field 1 to 20,20,200,60
put 0 into card field 1
new button
set the name of card button 1 to "Count"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  add 1 to card field 1" & return & "end mouseUp"
MUR
launch counter
for i in 1 2 3; do
  snapshot uncounted.xwd
  click 70 112
  wait_until drawn_over uncounted.xwd 22 22 198 58 || fail "click $i did not count"
done
close_window
expect "the program ends when its last window closes" "$program_status" 0
expect "three clicks run mouseUp three times" "$(headless counter 'put card field 1')" 3

example Welcome
# Every card opened leaves its number on a last line of card 1's field.
headless Welcome 'put return & "log:" after card field 1 of card 1' \
  'set the script of this project to "on openCard" & return & "put space & the number of this card after card field 1 of card 1" & return & "end openCard"' >/dev/null
launch Welcome
click 330 262   # Next
click 330 262   # Next
click 70 262    # Previous
close_window Welcome
# Reopened headless, card 1 opens once more.
expect "Next, Next, Previous open cards 2, 3 and 2" "$(headless Welcome 'put last line of card field 1 of card 1')" "log: 1 2 3 2 1"
