# Appearance set while the program runs: the textStyle of a double-clicked word of the open field
# set by a project menu's item chosen with its command key (Ctrl+B), a classic button made a check
# box that a click then checks, and a window made a palette by a click on its card, shown as a
# utility window in its old place. The builder runs each line alone: the card's handler is put
# together in field 2 first.
project styled <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
put "alpha beta gamma" into card field 1
new field
set the rect of card field 2 to 20,80,380,120
new button
set the rect of card button 1 to 20,140,160,160
set the name of card button 1 to "Check"
set the style of card button 1 to rectangle
set the style of card button 1 to checkBox
new menu
set the name of menu 1 to "Style"
insert item after menu "Style"
set the name of item 1 of menu "Style" to "Bold"
set the cmdChar of item 1 of menu "Style" to "B"
set the script of item 1 of menu "Style" to "on itemSelect" & return & "  set the textStyle of card field 1 to bold" & return & "  put the textStyle of card field 1 & comma & the textStyle of word 1 of card field 1 into card field 2" & return & "end itemSelect"
set the script of this project to "on openProject" & return & "  insert menu " & quote & "Style" & quote & return & "end openProject"
put "on mouseUp" & return & "  put the rect of this window into oldrect" & return into card field 2
put "  set the style of this window to palette" & return after card field 2
put "  put (the rect of this window is oldrect) into line 2 of card field 2" & return & "end mouseUp" after card field 2
set the script of this card to card field 2
put empty into card field 2
MUR

# Another window of the program than the one given becomes the window the steps act on.
find_window_other_than() {
  local other
  other=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$1" | head -n1)
  [ -n "$other" ] && window=$other
}
launch styled
click 75 28 2        # a double click on "beta"
keys ctrl+b          # Style > Bold
click 30 150         # the check box
old=$window
click 300 230        # the bare card: the window becomes a palette
wait_until find_window_other_than "$old" || fail "no new window appeared for the palette"
expect "the window made a palette is a utility window" \
  "$(xprop -id "$window" _NET_WM_WINDOW_TYPE | sed 's/.*= //; s/,.*//')" "_NET_WM_WINDOW_TYPE_UTILITY"
close_window
expect "the selection's style read back, and a word outside it" "$(headless styled 'put line 1 of card field 2')" "bold,plain"
expect "the palette kept the window's rectangle" "$(headless styled 'put line 2 of card field 2')" "true"
expect "only the double-clicked word became bold" \
  "$(headless styled 'put the textStyle of word 2 of card field 1 & "|" & the textStyle of word 3 of card field 1')" "bold|plain"
expect "the classic button became a check box that a click checked" \
  "$(headless styled 'put the style of card button 1 && the hilite of card button 1')" "checkBox true"
