# Field text through the system clipboard by the real keyboard: a double-clicked word copied is
# what other programs read; their text pasted ends the field. Control-C and Control-V reach the
# card as menuKey messages, whose handlers copy and paste; Control-S saves.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
project words <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
set the script of this card to "on menuKey k" & return & "  if k is " & quote & "c" & quote & " then copy" & return & "  if k is " & quote & "v" & quote & " then paste" & return & "  if k is " & quote & "s" & quote & " then save" & return & "end menuKey"
MUR
launch words
click 30 40
typetext "hello world"
click 300 200
# The field's text starts at its left edge; "world" begins after the 6 characters of "hello ".
click 70 40 2
keys ctrl+c
eventually "the copied word is the clipboard's text" "world" xclip -selection clipboard -o
printf 'abc' | xclip -selection clipboard -i
click 300 200
click 370 40
keys ctrl+v
click 300 200
keys ctrl+s
close_window
# Pasted next to a word, the text gets its space between words.
expect "another program's text pasted ends the field" "$(headless words 'put card field 1')" "hello world abc"
