# The object tools by the real mouse: the pointer tool moves a graphic (its grey outline showing
# while the button is held), resizes one by a knob, moves by the larger component with shift and
# selects by a marquee; the field tool moves fields only; in browse mode the mouse functions name
# what lies under the mouse. The card logs each message and saves, so a headless run reads the
# results back.

# The card's script: each message named in field "log", saved at once, and the tool chosen as the
# card opens.
logging() {
  local m
  for m in "$@"; do
    echo "set the script of this card to the script of this card & \"on $m\" & return & \"  put \" & quote & \"$m \" & quote & \" after card field \" & quote & \"log\" & quote & return & \"  save\" & return & \"end $m\" & return"
  done
  echo "set the script of this card to the script of this card & \"on openCard\" & return & \"  set the tool to $tool\" & return & \"end openCard\" & return"
}

tool=pointer
project tools <<MUR
new field
set the name of card field 1 to "log"
set the rect of card field 1 to 20,300,380,340
new graphic
set the rect of graphic 1 to 40,40,100,80
new graphic
set the rect of graphic 2 to 200,40,260,80
new graphic
set the rect of graphic 3 to 300,40,340,80
set the selected of graphic 1 to false
set the selected of graphic 2 to false
set the selected of graphic 3 to false
$(logging pointerDown dragGraphic resizeGraphic)
set the script of this card to the script of this card & "on cardClick" & return & "  put the selected of graphic 1 && the selected of graphic 2 && the selected of graphic 3 && " & quote & "cardClick " & quote & " after card field " & quote & "log" & quote & return & "  save" & return & "end cardClick" & return
MUR
launch tools
before=$(pixel 80 70)$(pixel 81 70)
press 60 60
moveto 100 90
during=$(pixel 80 70)$(pixel 81 70)
release
[ "$during" != "$before" ] || fail "no outline showed at the graphic's new place while it was dragged"
echo "ok: the grey outline shows while the graphic is dragged"
knob_before=$(pixel 78 68)
press 140 110
moveto 170 130
release
knob_after=$(pixel 78 68)
holdkey shift
press 220 60
moveto 250 70
release
releasekey shift
press 190 20
moveto 350 95
release
close_window
# Graphic 1 stayed selected when shift added graphic 2, so it moved along with it.
expect "the dragged graphic moved 40 across and 30 down, its bottom-right knob 30 and 20, then 30 across" \
  "$(headless tools 'put the rect of graphic 1')" "110,70,200,130"
[ "$knob_before" = "$knob_after" ] && [ $((16#${knob_before:0:2})) -lt 64 ] ||
  fail "the knob 2 above and left of the top-left corner is not black before and after: $knob_before $knob_after"
echo "ok: the top-left knob is black before and after the resize"
expect "with shift held only the larger component moved" "$(headless tools 'put the rect of graphic 2')" "230,40,290,80"
# Selections do not outlive the card: the card's "cardClick" logged them.
expect "the messages of each click, and the marquee selected the two graphics it enclosed" \
  "$(headless tools 'put card field "log"')" \
  "pointerDown dragGraphic pointerDown resizeGraphic pointerDown dragGraphic pointerDown false true true cardClick "

tool=field
project fieldtool <<MUR
new field
set the name of card field 1 to "log"
set the rect of card field 1 to 20,300,380,340
new button
set the rect of card button 1 to 40,40,120,64
new field
set the rect of card field 2 to 200,40,300,100
$(logging pointerDown dragButton dragField cardClick)
MUR
launch fieldtool
press 60 50
moveto 90 80
release
press 250 70
moveto 270 90
release
close_window
expect "the field tool leaves the button and moves the field" \
  "$(headless fieldtool 'put the rect of card button 1 && the rect of card field 2')" "40,40,120,64 220,60,320,120"
expect "a drag on the button only clicks the card" "$(headless fieldtool 'put card field "log"')" \
  "cardClick pointerDown dragField "

project pointing <<'MUR'
new field
set the name of card field 1 to "log"
set the rect of card field 1 to 20,300,380,340
new button
set the name of card button 1 to "Here"
set the rect of card button 1 to 40,40,120,64
set the script of card button 1 to "on mouseUp" & return & "  put the mouseObject & comma & the mouseChunk & comma after card field " & quote & "log" & quote & return & "  save" & return & "end mouseUp"
new field
set the rect of card field 2 to 200,40,380,100
put "abcdefghijklmnopqrstuvwxyz" into card field 2
set the lockText of card field 2 to true
set the script of card field 2 to "on mouseUp" & return & "  put the mouseText & comma & the mouseChunk after card field " & quote & "log" & quote & return & "  save" & return & "end mouseUp"
new field
set the rect of card field 3 to 200,120,380,150
put "x          y" into card field 3
set the lockText of card field 3 to true
set the script of card field 3 to "on mouseUp" & return & "  put comma & the mouseChar & comma & the mouseText & comma & word 1 to 4 of the mouseChunk after card field " & quote & "log" & quote & return & "  save" & return & "end mouseUp"
MUR
launch pointing
click 80 50
click 230 55
click 222 130   # among the spaces
click 370 130   # past the end of the text
close_window
log=$(headless pointing 'put card field "log"' | sed 's/of project "[^"]*"/of this project/g')
expect "over a button the mouseObject names it and the mouseChunk is empty; over a word the mouseText is the word" \
  "${log%%, ,,char*}" \
  "card button ID 101 of card ID 101 of window ID 100 of this project,,abcdefghijklmnopqrstuvwxyz,char 1 to 26 of card field ID 102 of card ID 101 of window ID 100 of this project"
# Over a space: the character is a space, the text empty, the chunk that one character; past the
# end of the text all are empty.
[[ "$log" =~ ,\ ,,char\ ([0-9]+)\ to\ ([0-9]+),,,$ ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] &&
  [ "${BASH_REMATCH[1]}" -ge 2 ] && [ "${BASH_REMATCH[1]}" -le 11 ] ||
  fail "over a space and past the end of the text: got [${log#*this project,}]"
echo "ok: over a space the mouseChunk names that character and the mouseText is empty; past the end all are empty"
