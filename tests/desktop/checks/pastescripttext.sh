# Another program's Japanese text pasted into a field by the real keyboard, with its styles and
# without: the field takes the Japanese script's bytes, not the question marks of the clipboard's
# Mac Roman text, and keeps them through a save. Control-V reaches the card as a menuKey message,
# whose handler pastes; Control-S saves.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
for command in "paste" "paste text without style"; do
  project kana <<MUR
new field
set the rect of card field 1 to 20,20,380,60
set the script of this card to "on menuKey k" & return & "  if k is " & quote & "v" & quote & " then $command" & return & "  if k is " & quote & "s" & quote & " then save" & return & "end menuKey"
MUR
  printf '\343\201\202\343\201\204\343\201\206' | xclip -selection clipboard -i
  launch kana
  click 30 40
  keys ctrl+v
  click 300 200
  keys ctrl+s
  close_window
  expect "Japanese text from another program put in by \"$command\" is the field's Japanese bytes" \
    "$(headless kana 'put the length of card field 1 & ":" & charToNum(char 1 of card field 1) && charToNum(char 2 of card field 1) && charToNum(char 5 of card field 1) && charToNum(char 6 of card field 1)')" \
    "6:130 160 130 164"
done
