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
# Its texts in black, once it has drawn them, in whichever of the program's other windows shows
# them (the about box is then that one); `others` says what each of those showed.
other_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window"; }
about_texts() {
  local id
  for id in $(other_windows); do
    snapshot about.xwd "$id" && [ "$(colour_count about.xwd 000000)" -gt 40 ] && { dialog_window=$id; return; }
  done
  return 1
}
others() {
  local id
  for id in $(other_windows); do
    snapshot about.xwd "$id" && echo "$id $(xwininfo -id "$id" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x): $(colour_count about.xwd 000000) black"
  done
}
wait_until about_texts || fail "the about box shows no texts in black: $(others)"
echo "ok: the about box shows its texts in black"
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
