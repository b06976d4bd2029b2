# A selection shows in the highlight colour the moment it is made, however it is made (a script's
# select, a menuKey handler's select, a double click, a drag), covering the selected word's box
# and nothing else in the field; the selection it replaces goes, also after another program's
# window was active in between. Nothing forces a repaint before a snapshot.
project words <<'MUR'
new field
set the rect of card field 1 to 10,10,300,80
put "alpha beta gamma delta" into card field 1
new button
set the name of card button 1 to "Word"
set the rect of card button 1 to 10,100,90,124
set the script of card button 1 to "on mouseUp" & return & "  select word 2 of card field 1" & return & "end mouseUp"
set the script of this card to "on menuKey k" & return & "  if k is " & quote & "a" & quote & " then select text of card field 1" & return & "end menuKey"
MUR
# The system's highlight colour on the check's display (the platform's default palette).
highlight=308CC6
field="14 13 296 77"   # the field's interior, inside its focus ring

# hilite_box: where the highlight shows in the field now.
hilite_box() {
  snapshot now.xwd
  coloured_box now.xwd "$highlight" $field
}
# hilite_in LEFT TOP RIGHT BOTTOM: how many pixels of the rectangle show the highlight now.
hilite_in() { coloured now.xwd "$highlight" "$@"; }

launch words
# word2_shown / next_word / again_shown: the highlight shows where each step expects it, read
# from a new snapshot each time (the program may take a moment to handle the input).
word2_shown() { word2=$(hilite_box); [ "$word2" != none ]; }
next_word() {
  read -r word3_left _ word3_right _ <<<"$(hilite_box)"
  [ "$word3_left" != none ] && [ "$word3_left" -gt "$right" ]
}
again_shown() { read -r again_left _ _ _ <<<"$(hilite_box)"; [ "$again_left" = "$word3_left" ]; }
all_covered() {
  read -r all_left _ all_right _ <<<"$(hilite_box)"
  [ "$all_left" != none ] && [ "$all_left" -lt "$left" ] && [ "$all_right" -gt "$right" ] &&
    [ "$(hilite_in $word2)" = "$word2_pixels" ] && echo covered
}

click 50 112
wait_until word2_shown || fail "select word 2 shows no highlight"
read -r left top right bottom <<<"$word2"
word2_pixels=$(hilite_in $word2)
middle=$(((top + bottom) / 2))

keys ctrl+a
eventually "a menuKey handler's select text covers the text" covered all_covered

click 250 51
eventually "a click ends the selection's highlight" none hilite_box

click $(((left + right) / 2)) $middle 2
eventually "a double click highlights the word" "$word2" hilite_box
expect "the double-clicked word's box is all highlighted" "$(hilite_in $word2)" "$word2_pixels"

click $((right + 20)) $middle 2
wait_until next_word || fail "a double click on the next word does not highlight it"
expect "the word selected before is back to white" "$(hilite_in $word2)" 0

drag $((left + 1)) $middle $((right - 1)) $middle
eventually "a drag over the word highlights it" "$word2" hilite_box

# Another program's window active in between: the old highlight still goes when a new word is chosen.
dropsink 600 500
click_at 650 550
click $((word3_left + 5)) $middle 2
wait_until again_shown || fail "after another window was active, the new word is not highlighted"
expect "after another window was active, the old word is back to white" "$(hilite_in $word2)" 0
