# The menu bar: a card window shows the application menu and the menus its project inserts, a
# project menu's item chosen with the mouse runs its itemSelect, and Quit in the application menu
# ends the program. Command keys choose through the menu bar before menuKey hears them: the
# item's Ctrl+M runs its itemSelect and Ctrl+Q quits, though the project's menuKey handler takes
# every key it is sent.
project actions <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
put "none" into card field 1
new menu
set the name of menu 1 to "Actions"
insert item after menu "Actions"
set the name of item 1 of menu "Actions" to "Mark"
set the script of item 1 of menu "Actions" to "on itemSelect" & return & "  put " & quote & "chosen" & quote & " into card field 1 of card 1" & return & "end itemSelect"
set the cmdChar of item 1 of menu "Actions" to "M"
set the script of this project to "on openProject" & return & "  insert menu " & quote & "Actions" & quote & return & "end openProject" & return & "on menuKey k" & return & "  put k after card field 1" & return & "end menuKey"
MUR
expect "a project without inserted menus counts its own" "$(headless actions 'put the number of menus')" 1
launch actions
bar=$(card_top)
# The titles, left to right: the application's ("Kestravox", about 70 pixels wide), then Actions.
click_window 104 $((bar / 2))
click_window 115 $((bar + 12))   # Mark, the first item under the title
click_window 30 $((bar / 2))
click_window 40 $((bar + 12 + 22 + 10))   # Quit, under About and a separator
wait_until program_ended || fail "Quit in the application menu did not end the program"
expect "Quit ends the program" "$program_status" 0
expect "Mark chosen with the mouse runs its itemSelect" "$(headless actions 'put card field 1')" chosen

headless actions 'put "none" into card field 1' >/dev/null
launch actions
keys ctrl+m
keys ctrl+q
wait_until program_ended || fail "Ctrl+Q did not end the program"
expect "Ctrl+Q quits through the menu bar" "$program_status" 0
expect "Ctrl+M chooses Mark through the menu bar, and menuKey hears neither" "$(headless actions 'put card field 1')" chosen
