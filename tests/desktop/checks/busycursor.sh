# The busy cursor as the X server shows it: not asked for, a handler still running after about a
# second shows it, and the cursor from before comes back when the handler ends; asked for, its
# frames step while the script holds the program (and it runs on until the cursor is set again).
project busy <<'MUR'
new button
set the rect of card button 1 to 20,20,120,44
set the script of card button 1 to "on mouseUp" & return & "  set the cursor to busy" & return & "  put the ticks into t" & return & "  repeat until the ticks - t > 180" & return & "    add 1 to n" & return & "  end repeat" & return & "end mouseUp"
new button
set the rect of card button 2 to 20,60,120,84
set the script of card button 2 to "on mouseUp" & return & "  put the ticks into t" & return & "  repeat until the ticks - t > 180" & return & "    add 1 to n" & return & "  end repeat" & return & "end mouseUp"
MUR
launch busy

# The images the samples show from FROM to TO milliseconds: how often the image changes.
changes() { awk -v from="$2" -v to="$3" '$1 >= from && $1 <= to { if (n++ && $2 != last) c++; last = $2 } END { print c + 0 }' "$work/$1"; }
# Whether every sample from FROM to TO shows (or, with "other", none shows) the image IMAGE.
all_show() {
  awk -v from="$2" -v to="$3" -v image="$4" -v other="${5:-}" '$1 >= from && $1 <= to {
      n++; if ((other == "" && $2 != image) || (other != "" && $2 == image)) bad++ }
    END { print (n > 0 && bad == 0) ? "yes" : "no" }' "$work/$1"
}

cursor_is() { [ "$(cursor_now)" = "$1" ]; }

xdotool mousemove --window "$window" 70 $((72 + $(card_top)))
watch_cursor 1 idle.log
wait "$cursor_watch"
idle=$(tail -n1 "$work/idle.log" | cut -d' ' -f2)

click 70 72
watch_cursor 5 long.log
wait "$cursor_watch"

expect "a short while in, the cursor is still the one from before" "$(all_show long.log 0 600 "$idle")" yes
expect "after about a second the busy cursor shows" "$(all_show long.log 1600 2600 "$idle" other)" yes
expect "once the handler ends the cursor from before shows again" "$(all_show long.log 4000 5000 "$idle")" yes

click 70 32
watch_cursor 3 asked.log
wait "$cursor_watch"
expect "the busy cursor's frames step while the script runs" "$([ "$(changes asked.log 200 2700)" -ge 2 ] && echo stepping)" stepping
wait_until cursor_is "$idle" || fail "after the script the cursor did not come back"
close_window
expect "the program ends when its window closes" "$program_status" 0
