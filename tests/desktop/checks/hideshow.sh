# Hiding and showing with real clicks: a button that hides itself takes no further clicks, and the
# message box shown and hidden by a button appears to and leaves the window system.
project hideshow <<'MUR'
new field
set the rect of card field 1 to 20,20,200,60
put 0 into card field 1
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  add 1 to card field 1" & return & "  hide me" & return & "end mouseUp"
new button
set the rect of card button 2 to 20,140,120,164
set the script of card button 2 to "on mouseUp" & return & "  if the visible of the message box then hide message box" & return & "  else show message box" & return & "end mouseUp"
MUR
launch hideshow
visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
box_shown() { [ "$(visible_windows)" -ge 2 ]; }
box_hidden() { [ "$(visible_windows)" -eq 1 ]; }
# Each click goes once the program has answered the one before (the button gone from the
# screen): it reads where the mouse is when it tracks a press.
snapshot shown.xwd
click 70 112
wait_until drawn_over shown.xwd 20 100 120 124 || fail "the button did not hide itself"
click 70 112
click 70 152
wait_until box_shown || fail "show message box maps no window"
click 70 152
wait_until box_hidden || fail "hide message box leaves the window mapped"
close_window
expect "the hidden button took one click" "$(headless hideshow 'put card field 1')" 1
expect "the button stays hidden" "$(headless hideshow 'put the visible of card button 1')" false
# A second window made by a key, then hidden and shown again by keys: `hide window 2` unmaps it
# and `show window 2` maps it again, as the window system sees it. Windows count in the order they
# opened, so window 2 is the nameless new one, in front; "Main" stays. The project's script takes
# the keys of both.
project windows <<'MUR'
set the name of window 1 to "Main"
set the script of this project to "on keyStroke k" & return & "  if k is " & quote & "n" & quote & " then new window" & return & "  if k is " & quote & "h" & quote & " then hide window 2" & return & "  if k is " & quote & "s" & quote & " then show window 2" & return & "end keyStroke"
MUR
launch windows
# mapped NAME: a mapped window of the program is titled with the window's NAME.
mapped() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id")" = "$1 — Kestravox" ] && return 0
  done
  return 1
}
unmapped() { ! mapped "$1"; }
typetext "n"
wait_until mapped Untitled || fail "new window maps no second window"
front_titled() { [ "$(xdotool getwindowname "$(xdotool getwindowfocus)")" = "Untitled — Kestravox" ]; }
wait_until front_titled || fail "the new window did not get the focus"
typetext "h"
wait_until unmapped Untitled || fail "hide window 2 leaves its window mapped"
expect "hide window 2 leaves window 1 mapped" "$(mapped Main && echo mapped)" mapped
wait_until focused || fail "window 1 did not get the focus back"
typetext "s"
wait_until mapped Untitled || fail "show window 2 maps no window again"
