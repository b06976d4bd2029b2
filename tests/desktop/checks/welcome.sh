# The Welcome example as a new user tries it. On card 1, real keys through its Edit menu's command
# keys: a double-clicked word copied is the clipboard's, cut and pasted at the end it moves there,
# a second paste undone goes again, another program's text pastes, and Select All then Copy copies
# the whole text; the arrows move the caret (two Lefts, then a typed Q) and shift+Left selects
# (three characters replaced by one). On card 2 (Next), a click below the field's text and " Zq"
# typed; Alt+Right goes on to card 3, where " Alt" is typed; then the window closed by the window
# manager ends the program with the text kept, read from the project reopened headless.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
example Welcome
launch Welcome
click 40 28 2   # "Welcome", the first word
keys ctrl+c
eventually "Ctrl+C copies the double-clicked word" "Welcome" xclip -selection clipboard -o
snapshot selected.xwd
keys ctrl+x
wait_until drawn_over selected.xwd 20 20 380 40 || fail "the cut does not show in the field's first line"
click 200 190   # below the text: the caret at its end
keys ctrl+v ctrl+v ctrl+z
printf 'from outside' | xclip -selection clipboard -i
keys ctrl+v
keys Left Left
snapshot arrows.xwd
typetext "Q"
wait_until drawn_over arrows.xwd 20 20 380 200 || fail "the Q typed after the arrows does not show"
keys shift+Left shift+Left shift+Left
typetext "#"
keys ctrl+a ctrl+c
copied_more() { [ "$(xclip -selection clipboard -o)" != "from outside" ]; }
wait_until copied_more || fail "Ctrl+A then Ctrl+C copied nothing"
whole=$(xclip -selection clipboard -o)
click 330 262   # Next: card 2
click 200 180   # below the text of card 2's field
typetext " Zq"
snapshot card2.xwd
keys alt+Right
wait_until drawn_over card2.xwd 20 20 380 200 || fail "Alt+Right does not show another card"
click 200 180   # below the text of card 3's field
typetext " Alt"
close_window Welcome
expect "the program ends when Welcome closes" "$program_status" 0
edited=$(headless Welcome 'put card field 1')
expect "Ctrl+X cut the first word" "${edited%%Kestravox*}" "to "
expect "pasted at the end, a second paste undone, then the other program's text, edited by the arrows" \
  "${edited##*copy.}" "Welcome from out#de"
expect "Ctrl+A then Ctrl+C copies the whole text" "$whole" "$edited"
expect "the typed word ends card 2's text" "$(headless Welcome 'go card 2' 'put last word of card field 1')" Zq
expect "Alt+Right went on to card 3" "$(headless Welcome 'go card 3' 'put last word of card field 1')" Alt
