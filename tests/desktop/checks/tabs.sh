# Tabs and segmented views: a real click on the second tab of a tabs button, or on the second
# segment of a segmented button, in browse mode makes it the button's value; a tab's colour icon
# shows in the real window.
project tabs <<'MUR'
new button
set the style of card button 1 to tabs
set the rect of card button 1 to 20,20,320,220
set the tabData of card button 1 to "One" & return & "Two"
set the autoHilite of card button 1 to true
set the script of card button 1 to "on mouseUp newTab, oldTab" & return & "  set the name of me to newTab & comma & oldTab" & return & "end mouseUp"
new button
set the style of card button 2 to segmented
set the rect of card button 2 to 20,240,320,280
set the segmentData of card button 2 to "Left" & return & "Right"
set the autoHilite of card button 2 to true
set the script of card button 2 to "on mouseUp newSegment, oldSegment" & return & "  set the name of me to newSegment & comma & oldSegment" & return & "end mouseUp"
MUR
expect "a new tabs button starts on its first tab" "$(headless tabs 'put the currentValue of card button 1')" 1
launch tabs
# The two tabs share the top edge: the second is the right half.
click 245 30
# The segmented view shrinks to its segments, centred: the second lies just right of the middle.
click 190 260
close_window
expect "the program ends when its last window closes" "$program_status" 0
expect "the click on the second tab makes the value 2" "$(headless tabs 'put the currentValue of card button 1')" 2
expect "mouseUp hears the new tab and the old" "$(headless tabs 'put the short name of card button 1')" "2,1"
expect "the click on the second segment makes the value 2" "$(headless tabs 'put the currentValue of card button 2')" 2

# A tabs button whose content type is typeCICN (its tabs then face east) shows the project's
# colour icon 128, red, at the start of its first tab.
fixture icons
headless icons 'new button' 'set the style of last card button to tabs' \
  'set the rect of last card button to 20,20,320,220' 'set the contentType of last card button to typeCICN' \
  'set the tabData of last card button to "Red" & tab & "true" & tab & "128" & return & "Plain"' save >/dev/null
launch icons
snapshot tabicons.xwd
# The east tabs lie along the button's right edge, the first at its top.
expect "the first tab shows the whole red icon" "$(coloured tabicons.xwd FF0000 280 20 322 120)" 256
expect "the second tab shows none" "$(coloured tabicons.xwd FF0000 280 120 322 220)" 0
close_window
