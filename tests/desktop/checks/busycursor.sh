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

# watched_click X Y FILE SECONDS: a click on the card's point while the cursor is watched into FILE
# for the seconds given from before it; `clicked` is the watch's time of the click (the sample
# before it), so what follows is timed from the click, however late the watch began.
watched_click() {
  watch_cursor "$4" "$3"
  watched=$3
  wait_until watch_started || fail "the cursor watch did not start"
  clicked=$(tail -n1 "$work/$3" | cut -d' ' -f1)
  click "$1" "$2"
  wait "$cursor_watch"
}
# runs FILE: the images the samples show, as "FROM:IMAGE" where each run of one image begins.
runs() { awk '$2 != last { printf "%s:%s ", $1, $2; last = $2 } END { print "" }' "$work/$1"; }
watch_started() { [ -s "$work/$watched" ]; }
# The time of the first sample from FROM on that shows another image than IMAGE (empty: none).
first_other() { awk -v from="$2" -v image="$3" '$1 >= from && $2 != image { print $1; exit }' "$work/$1"; }

# The handler holds the program some 3 seconds: the busy cursor after about one, then the one before.
watched_click 70 72 long.log 8
echo "the cursor before ($idle) and from the click at $clicked ms: $(runs long.log)"
expect "a short while in, the cursor is still the one from before" "$(all_show long.log "$clicked" $((clicked + 600)) "$idle")" yes
busy_from=$(first_other long.log "$clicked" "$idle")
[ -n "$busy_from" ] || fail "the busy cursor never showed"
expect "after about a second the busy cursor shows" "$(all_show long.log "$busy_from" $((busy_from + 1000)) "$idle" other)" yes
expect "once the handler ends the cursor from before shows again" "$(tail -n1 "$work/long.log" | cut -d' ' -f2)" "$idle"

watched_click 70 32 asked.log 5
expect "the busy cursor's frames step while the script runs" "$([ "$(changes asked.log "$clicked" 5000)" -ge 2 ] && echo stepping)" stepping
wait_until cursor_is "$idle" || fail "after the script the cursor did not come back"
close_window
expect "the program ends when its window closes" "$program_status" 0
