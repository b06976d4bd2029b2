# Another program's RTF on the clipboard, under either name programs give it, pasted into a field
# by the real keyboard: its styles come with it (pasteFormatted is on from the start). Control-V
# reaches the card as a menuKey message, whose handler pastes; Control-S saves.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
project rich <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the script of this card to "on menuKey k" & return & "  if k is " & quote & "v" & quote & " then paste" & return & "  if k is " & quote & "s" & quote & " then save" & return & "end menuKey"
MUR
cp "$work/rich.kv45" "$work/empty.kv45"
cp "$work/._rich.kv45" "$work/._empty.kv45" 2>/dev/null || true
for mime in text/rtf application/rtf; do
  cp "$work/empty.kv45" "$work/rich.kv45"
  cp "$work/._empty.kv45" "$work/._rich.kv45" 2>/dev/null || true
  printf '%s' '{\rtf1\ansi {\b bold} caf\'"'"'e9}' | xclip -selection clipboard -t "$mime" -i
  launch rich
  click 30 40
  keys ctrl+v
  click 300 200
  keys ctrl+s
  close_window
  expect "RTF pasted from $mime keeps its bold word and its accented letter" \
    "$(headless rich 'put the textStyle of word 1 of card field 1 & "|" & card field 1')" "bold|bold café"
done
