# The about box: a click on a button whose script shows it opens a window of its own in front,
# titled and showing the program's name; closing it through the window manager leaves the card
# window open, and so do Escape, Return and Ctrl+W, which close it as well.
project about <<'MUR'
new button
set the rect of card button 1 to 20,20,120,60
set the name of card button 1 to "About"
set the script of card button 1 to "on mouseUp" & return & "  show about" & return & "end mouseUp"
MUR
launch about
click 70 40
wait_until find_dialog || fail "no about box appeared"
# Its texts in black, once it has drawn them.
about_texts() { snapshot about.xwd "$dialog_window" && [ "$(colour_count about.xwd 000000)" -gt 40 ] && echo shown; }
eventually "the about box shows its texts in black" shown about_texts
expect "the about box is titled with the program's name" \
  "$(xprop -id "$dialog_window" WM_NAME _NET_WM_NAME | sed 's/.*= //' | paste -sd' ')" '"Kestravox" "Kestravox"'
wmctrl -i -c "$dialog_window"
wait_until no_dialog || fail "the about box did not close"
expect "the card window stays open" "$(kill -0 "$program_pid" 2>/dev/null && echo running)" running
for key in Escape Return ctrl+w; do
  click 70 40
  dialog
  keys "$key"
  wait_until no_dialog || fail "$key did not close the about box"
  expect "the card window stays open after $key" "$(kill -0 "$program_pid" 2>/dev/null && echo running)" running
done
close_window
