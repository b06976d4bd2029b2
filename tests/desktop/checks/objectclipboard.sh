# The object clipboard by the real mouse and keyboard: a button selected with the pointer tool and
# copied is offered to other programs as an image; another program's image pasted with the pointer
# tool becomes a graphic of the card. Control-C and Control-V reach the card as menuKey messages,
# whose handlers copy and paste.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
project objects <<'MUR'
new button
set the name of card button 1 to "Go"
set the rect of card button 1 to 20,100,120,124
set the selected of card button 1 to false
set the script of this card to "on openCard" & return & "  set the tool to pointer" & return & "end openCard" & return & "on menuKey k" & return & "  if k is " & quote & "c" & quote & " then copy" & return & "  if k is " & quote & "v" & quote & " then" & return & "    paste" & return & "    save" & return & "  end if" & return & "end menuKey"
MUR
launch objects
click 70 112
keys ctrl+c
wait_until clipboard_holds image/png copied.png ||
  fail "the copied button is not offered as image/png: $(xclip -selection clipboard -o -t TARGETS 2>/dev/null || true)"
echo "ok: the copied button is offered as image/png"
signature=$(head -c 4 "$work/copied.png" | od -An -tx1 | tr -d ' \n')
expect "the offered image/png is a PNG" "$signature" "89504e47"
close_window

# Another program's image, pasted with the pointer tool.
launch objects
echo 'iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAKElEQVR42u3NsQ0AAAjAoP7/tJ6hAwk7TZ1ILBaLxWKxWCwWi8V/4wU+nauNixxYhAAAAABJRU5ErkJggg==' |
  base64 -d | xclip -selection clipboard -t image/png -i
click 300 250
snapshot unpasted.xwd
keys ctrl+v
wait_until drawn_over unpasted.xwd 0 0 400 300 || fail "the pasted image did not show on the card"
close_window
expect "another program's image pasted with the pointer tool is a graphic of the card" \
  "$(headless objects 'put the number of buttons && the number of graphics')" "1 1"

# The Delete key with the pointer tool clears the selected button after its deleteButton message;
# Control-S saves the card.
project doomed <<'MUR'
new field
set the name of card field 1 to "log"
set the rect of card field 1 to 20,300,380,340
new button
set the rect of card button 1 to 20,100,120,124
set the selected of card button 1 to false
set the script of card button 1 to "on deleteButton" & return & "  put " & quote & "deleteButton" & quote & " into card field " & quote & "log" & quote & return & "end deleteButton"
set the script of this card to "on openCard" & return & "  set the tool to pointer" & return & "end openCard" & return & "on menuKey k" & return & "  if k is " & quote & "s" & quote & " then save" & return & "end menuKey"
MUR
launch doomed
click 70 112
keys BackSpace ctrl+s
close_window
expect "the button is gone after its deleteButton handler ran" \
  "$(headless doomed 'put the number of buttons && card field "log"')" "0 deleteButton"
