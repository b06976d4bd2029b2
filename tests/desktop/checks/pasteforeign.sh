# Another program's clipboard of one kind only, pasted with Control-V (a card menuKey handler's
# paste): a browser's HTML alone pastes as its text; an image alone is the engine's objects, pastes
# as a picture into a field that allows objects and leaves a plain field as it was. Control-K
# notes what the clipboard functions say into field 3; Control-S saves.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
project pastes <<'MUR'
new field
set the rect of card field 1 to 20,20,380,60
put "abc" into card field 1
new field
set the rect of card field 2 to 20,80,380,160
set the allowObjects of card field 2 to true
put "xyz" into card field 2
new field
set the rect of card field 3 to 20,180,380,220
set the script of this card to "on menuKey k" & return & "  if k is " & quote & "v" & quote & " then paste" & return & "  if k is " & quote & "s" & quote & " then save" & return & "  if k is " & quote & "k" & quote & " then put the clipBoard & " & quote & "|" & quote & " & the scrapFlavors into card field 3" & return & "end menuKey"
MUR
launch pastes
printf '<p>Hi <b>there</b></p>' | xclip -selection clipboard -t text/html -i
click 370 40
keys ctrl+v
keys ctrl+k
keys ctrl+s
close_window
expect "another program's HTML alone pastes as its text" "$(headless pastes 'put card field 1')" "abc Hi there"
expect "HTML alone reads as text, in its own flavor and as TEXT" "$(headless pastes 'put card field 3')" "text|HTML,TEXT"

launch pastes
echo 'iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAKElEQVR42u3NsQ0AAAjAoP7/tJ6hAwk7TZ1ILBaLxWKxWCwWi8V/4wU+nauNixxYhAAAAABJRU5ErkJggg==' |
  base64 -d | xclip -selection clipboard -t image/png -i
click 370 40
keys ctrl+v
click 370 120
keys ctrl+v
keys ctrl+k
keys ctrl+s
close_window
expect "an image pasted into a plain field leaves it as it was" "$(headless pastes 'put card field 1')" "abc Hi there"
expect "an image pasted into a field that allows objects is a picture in its text" \
  "$(headless pastes 'put the objects of card field 2')" "PICT	1	100	<Untitled>"
expect "another program's image alone is the engine's objects" "$(headless pastes 'put card field 3')" "objects|PICT"
