# A button whose mouseUp plays the poof where it was clicked: a 64 by 64 animation window
# appears on the screen centred on the mouse, then goes away by itself.
project poof <<'MUR'
new button
set the name of card button 1 to "Gone"
set the rect of card button 1 to 100,60,180,84
set the script of card button 1 to "on mouseUp" & return & "  play poof at the clickLoc using 64" & return & "end mouseUp"
MUR
launch poof
# The poof is brief: its window is read from the record of the windows shown, not looked for.
watch_windows
poof_at() { windows_shown | awk '$3 == 64 && $4 == 64 {print $1, $2, $5; exit}'; }
poof_shown() { [ -n "$(poof_at)" ]; }
poof_gone() { [ "$(poof_at | cut -d' ' -f3)" = gone ]; }
xdotool mousemove --window "$window" 140 $((72 + $(card_top))) click 1
eval "$(xdotool getmouselocation --shell)"
wait_until poof_shown || fail "no poof window appeared"
read -r left top _ <<<"$(poof_at)"
expect "the poof is centred on the click" "$((left + 32)),$((top + 32))" "$X,$Y"
wait_until poof_gone || fail "the poof window stayed"
echo "ok: the poof window went away"
