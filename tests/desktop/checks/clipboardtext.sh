# Another program's text and image on the clipboard: a click on a button reads them through the
# clipboard functions: text as Mac Roman with returns, offered as Unicode and plain text; an image
# as the engine's objects in one picture flavor.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
project clipread <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
new button
set the name of card button 1 to "Read"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  put the clipBoard & " & quote & "|" & quote & " & the scrapFlavors & " & quote & "|" & quote & " into t" & return & "  put clipBoard(text) into c" & return & "  repeat with i = 1 to the length of c" & return & "    put charToNum(char i of c) & space after t" & return & "  end repeat" & return & "  put t into card field 1" & return & "end mouseUp"
MUR
launch clipread
printf 'h\xc3\xa9llo\n' | xclip -selection clipboard
snapshot before.xwd
click 70 112
wait_until drawn_over before.xwd 20 20 380 60 || fail "the button's script put nothing into the field"
close_window
expect "another program's text reads as text, utxt and TEXT, in Mac Roman with returns" \
  "$(headless clipread 'put card field 1')" "text|utxt,TEXT|104 142 108 108 111 13 "

# Another program's image comes in as the engine's objects: one picture flavor.
launch clipread
echo 'iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAKElEQVR42u3NsQ0AAAjAoP7/tJ6hAwk7TZ1ILBaLxWKxWCwWi8V/4wU+nauNixxYhAAAAABJRU5ErkJggg==' |
  base64 -d | xclip -selection clipboard -t image/png -i
snapshot before.xwd
click 70 112
wait_until drawn_over before.xwd 20 20 380 60 || fail "the button's script put nothing into the field"
close_window
expect "another program's image reads as the engine's objects in one picture flavor" \
  "$(headless clipread 'put card field 1')" "objects|PICT|"

# Another program's text copied while an ask dialog is up pastes into the dialog's field.
project clipask <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  ask " & quote & "Name?" & quote & return & "  put it into card field 1" & return & "end mouseUp"
MUR
launch clipask
click 70 112
dialog
printf 'from elsewhere' | xclip -selection clipboard
keys ctrl+v
keys Return
close_window
expect "text copied in another program while a dialog is up pastes into it" \
  "$(headless clipask 'put card field 1')" "from elsewhere"
