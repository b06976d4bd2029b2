# Right-to-left text in a field with the real mouse and keyboard: Hebrew pasted from another
# program runs right to left inside "abc ... def"; a click on a Hebrew letter puts the caret on
# that letter, Left and Right walk the letters in the order they are drawn, a shift-click
# selection across the direction boundary is highlighted where its characters are drawn, and with
# the keyboard switched to a Hebrew layout the typing takes a Hebrew font (and a Roman one again
# after the switch back). Control-L notes the selection, Control-V pastes, Control-S saves.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
command -v setxkbmap >/dev/null || fail "setxkbmap is missing (scripts/install-deps installs it)"
project hebrew <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
new field
set the rect of card field 2 to 20,200,380,300
set the script of this card to "on openCard" & return & "  set the textArrows to true" & return & "end openCard" & return & "on menuKey k" & return & "  global noted" & return & "  if k is " & quote & "v" & quote & " then paste" & return & "  if k is " & quote & "l" & quote & " then put word 2 of the selectedChunk & " & quote & " " & quote & " & word 4 of the selectedChunk & return after noted" & return & "  if k is " & quote & "s" & quote & " then" & return & "    put noted into card field 2" & return & "    save" & return & "  end if" & return & "end menuKey"
MUR
# The system's highlight colour on the check's display (the platform's default palette).
highlight=308CC6
line="24 24 376 40"   # the field's first line of text

# hebrew_drawn: the pasted line shows its glyphs (a, b, c, four Hebrew letters, d and the rest).
hebrew_drawn() {
  snapshot pasted.xwd
  read -r -a runs <<<"$(ink_runs pasted.xwd $line)"
  [ "${#runs[@]}" -ge 8 ]
}
# highlighted RUN: how many pixels of the glyph's columns in the line show the highlight.
highlighted() { coloured selected.xwd "$highlight" "${1%-*}" 24 "${1#*-}" 40; }

launch hebrew
printf 'abc \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d def' | xclip -selection clipboard -i
click 40 30
keys ctrl+v
wait_until hebrew_drawn || fail "the pasted text was not drawn"
# Drawn right to left, the word's first letter is its rightmost glyph: its second letter (offset
# 5) is the third of the four from the left. A click just inside that letter's right side, where
# it begins, puts the caret before it.
lamed=${runs[5]}
click $((${lamed#*-} - 1)) 30
keys ctrl+l
# Left walks to the left across the Hebrew letters (offsets 6, 7), over the boundary to the end of
# "abc " (4) and on (3); Right walks back and over the boundary into the word (7).
keys Left ctrl+l Left ctrl+l Left ctrl+l Left ctrl+l Right ctrl+l Right ctrl+l
# From between "b" and "c" a shift-click to that letter selects "c", the space and the word's
# first letter, which is drawn at the word's right end.
click $((${runs[2]%-*} - 1)) 30
holdkey shift
click $((${lamed#*-} - 1)) 30
releasekey shift
keys ctrl+l
snapshot selected.xwd
expect "c is highlighted" "$([ "$(highlighted "${runs[2]}")" -gt 0 ] && echo yes)" yes
expect "the word's first letter is highlighted" "$([ "$(highlighted "${runs[6]}")" -gt 0 ] && echo yes)" yes
for i in 3 4 5; do expect "the unselected Hebrew letter drawn at ${runs[$i]} is not highlighted" "$(highlighted "${runs[$i]}")" 0; done
for i in 0 1 7; do expect "the unselected letter drawn at ${runs[$i]} is not highlighted" "$(highlighted "${runs[$i]}")" 0; done
# Typing at the end: a Roman letter, a Hebrew one with the Hebrew layout, a Roman one after the
# switch back.
click 370 30
typetext x
setxkbmap il
typetext $'\xd7\xa9'
setxkbmap us
typetext y
keys ctrl+s
close_window
expect "the caret walked the visual order" "$(headless hebrew 'put card field 2' | sed '/^$/d' | paste -sd,)" "6 5,7 6,8 7,5 4,4 3,5 4,8 7,3 5"
expect "the text typed" "$(headless hebrew 'put char 13 of card field 1 & (char 14 of card field 1 is char 5 of card field 1) & char 15 of card field 1')" "xtruey"
fonts=$(headless hebrew 'put the textFont of char 5 of card field 1 & "|" & the textFont of char 12 of card field 1 & "|" & the textFont of char 13 of card field 1 & "|" & the textFont of char 14 of card field 1 & "|" & the textFont of char 15 of card field 1')
IFS='|' read -r hebrew_font roman12 roman13 typed14 roman15 <<<"$fonts"
expect "a Roman letter typed with a Roman layout takes a Roman font" "$roman13" "$roman12"
expect "a Hebrew letter typed with the Hebrew layout takes the Hebrew font" "$typed14" "$hebrew_font"
expect "after the switch back the typing takes a Roman font again" "$roman15" "$roman12"
