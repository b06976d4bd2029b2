# Auto-scrolling while a drag selects: pressed in a scrolling field's first line and held below the
# field, the mouse scrolls the text on while it stays still, and the selection grows with it to
# lines the field did not show; the screen shows it while the mouse is held: other glyphs than the
# first lines' (the selection's colour alone blackens nothing) and the bar's thumb moved. Ctrl+S
# (the card's menuKey handler) keeps the scroll and the selection.
{
  cat <<'MUR'
new field
set the style of card field 1 to scrolling
set the rect of card field 1 to 20,20,220,100
put "line 1" into card field 1
MUR
  for i in $(seq 2 40); do echo "put return & \"line $i\" after card field 1"; done
  cat <<'MUR'
new field
set the rect of card field 2 to 20,200,380,230
set the script of this card to "on menuKey k" & return & "  if k is " & quote & "s" & quote & " then" & return & "    put the scroll of card field 1 & " & quote & "|" & quote & " & the selectedChunk into card field 2" & return & "    save" & return & "  end if" & return & "end menuKey"
MUR
} | project scrolling
lines_shown=$(headless scrolling 'put the height of card field 1 div the textHeight of card field 1')
shown_chars=$(headless scrolling "put length(line 1 to $lines_shown of card field 1)")
launch scrolling
snapshot unscrolled.xwd
press 40 28
moveto 100 90
moveto 100 130
# The hold is the input: the mouse stays still below the field for a second and a half.
sleep 1.5
snapshot held.xwd
release
expect "the held field shows other lines" "$([ "$(blackened unscrolled.xwd held.xwd 24 24 200 96)" -gt 100 ] && echo scrolled)" scrolled
expect "the held field's bar shows the scroll" "$([ "$(changed unscrolled.xwd held.xwd 205 36 218 84)" -gt 100 ] && echo moved)" moved
keys ctrl+s
close_window
result=$(headless scrolling 'put card field 2')
scroll=${result%%|*}
read -r first last <<<"$(sed -n 's/^char \([0-9]*\) to \([0-9]*\) of .*/\1 \2/p' <<<"${result#*|}")"
expect "the field scrolled" "$([ "$scroll" -gt 0 ] && echo scrolled)" scrolled
expect "the selection starts where the drag began (${result#*|})" "$([ "${first:-0}" -le 6 ] && echo begun)" begun
expect "the selection reaches past the text first shown (${result#*|})" "$([ "${last:-0}" -gt "$shown_chars" ] && echo grown)" grown
