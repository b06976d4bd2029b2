# A paste into the open field shows at once, as typing does, without anything forcing a repaint:
# the field's text area changes within half a second of Control-V, and from then on the window
# shows one caret, after the pasted text, never a stale one at the old insertion point.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
project rep <<'MUR'
set the name of window 1 to "Rep"
new field
set the rect of card field 1 to 10,10,300,80
put "Field one " into card field 1
new field
set the rect of card field 2 to 310,10,390,80
set the script of this card to "on menuKey k" & return & "  if k is " & quote & "v" & quote & " then paste" & return & "end menuKey"
MUR
launch rep
# The click puts the caret after the text's trailing space, where no letter overlaps it.
printf pasted | xclip -i -selection clipboard
click 250 51

# caret_seen: the one caret the field shows now, into `caret` (fails while the caret is off).
caret_seen() {
  snapshot caret.xwd
  caret=$(carets caret.xwd 14 13 296 77)
  [ -n "$caret" ]
}
wait_until caret_seen || fail "the opened field shows no caret"
old_caret=$caret
snapshot before.xwd
keys ctrl+v
snapshot after.xwd
# Right of the old caret, more changes than a caret or two would make: the pasted letters.
expect "the paste shows within half a second" \
  "$([ "$(changed before.xwd after.xwd $((old_caret + 2)) 13 296 77)" -gt 40 ] && echo shown)" shown

# Over two blinks every snapshot shows at most one caret, past the old one. The snapshots are
# taken first and read after, two or more a blink: read one by one on a busy machine, they came a
# blink's length apart and could all miss the caret. Until some caret shows (a busy machine may
# hold the blinks back) more blinks are watched.
shown_carets="" deadline=$((SECONDS + 30)) taken=0
until [ -n "$shown_carets" ] || [ $SECONDS -ge $deadline ]; do
  first=$((taken + 1)) blinks=$((SECONDS + 3))
  while [ $SECONDS -lt $blinks ]; do
    taken=$((taken + 1))
    snapshot blink$taken.xwd
    sleep 0.2
  done
  for ((n = first; n <= taken; n++)); do
    seen=$(carets blink$n.xwd 14 13 296 77)
    [ -n "$seen" ] && shown_carets+="$seen "
  done
done
expect "the window shows one caret, past the pasted text" \
  "$(tr ' ' '\n' <<<"$shown_carets" | sort -u | awk -v old="$old_caret" 'NF {n++; if ($1 > old) past++} END {print n + 0, past + 0}')" "1 1"
close_window
expect "the pasted text is the field's" "$(headless rep 'put card field 1')" "Field one pasted"
