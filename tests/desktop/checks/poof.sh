# A button whose mouseUp plays the poof where it was clicked: a 64 by 64 animation window
# appears on the screen centred on the mouse, then goes away by itself.
project poof <<'MUR'
new button
set the name of card button 1 to "Gone"
set the rect of card button 1 to 100,60,180,84
set the script of card button 1 to "on mouseUp" & return & "  play poof at the clickLoc using 64" & return & "end mouseUp"
MUR
launch poof
# The poof's window: the program's shown window of 64 by 64, as "X Y" of its top left.
poof_window() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" = 64 ] && [ "$HEIGHT" = 64 ] && { echo "$X $Y"; return; }
  done
}
poof_shown() { poof_at=$(poof_window); [ -n "$poof_at" ]; }
poof_gone() { [ -z "$(poof_window)" ]; }
xdotool mousemove --window "$window" 140 $((72 + $(card_top))) click 1
eval "$(xdotool getmouselocation --shell)"
wait_until poof_shown || fail "no poof window appeared"
read -r left top <<<"$poof_at"
expect "the poof is centred on the click" "$((left + 32)),$((top + 32))" "$X,$Y"
wait_until poof_gone || fail "the poof window stayed"
echo "ok: the poof window went away"
