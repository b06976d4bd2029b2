# A movie with its controller on a display: the movie's first frame shows in its box, a click on
# the controller's play button starts it (its time moves on), a click in the box sends
# "movieClick" and a click in the bar outside the box sends none. (Runs under tests/media/withpulse.)
project movies <<'MUR'
new field
set the rect of card field 1 to 20,150,300,180
new button
set the name of card button 1 to "Report"
set the rect of card button 1 to 200,20,290,44
set the script of card button 1 to "on mouseUp" & return & "  global mv" & return & "  put movie(mv, get, currentTime) into card field 1" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  global mv" & return & "  play movie " & quote & "clip.mov" & quote & " with controller within 20,20,84,68" & return & "  put it into mv" & return & "end openCard" & return & "on movieClick which, atTime, where" & return & "  put " & quote & "click " & quote & " & where after card field 1" & return & "end movieClick"
MUR
gst-launch-1.0 -q videotestsrc num-buffers=45 pattern=solid-color foreground-color=0xff00c0c0 \
  ! video/x-raw,width=64,height=48,framerate=15/1 ! pngenc ! qtmux ! filesink location="$work/clip.mov"
launch movies
# The player hands its first frame over in its own time.
eventually "the box shows the movie's first frame" 00C0C0 pixel 52 44
expect "the slider's thumb stands at the start" "$(pixel 43 73)" "333333"
# The play button at the left of the bar under the box; playing moves the thumb on.
click 28 76
wait_until shows_other 43 73 333333 || fail "the movie did not start playing"
# Each click's answer is written in the field before the next click.
snapshot playing.xwd
click 245 32
wait_until drawn_over playing.xwd 20 150 300 180 || fail "the Report button wrote the movie's time"
snapshot reported.xwd
click 52 44
wait_until drawn_over reported.xwd 20 150 300 180 || fail "the click in the box came back"
# The bar's slider, outside the box: the close reaches the program after the click.
click 70 76
close_window
expect "playing moved the time on and the box's click came back" \
  "$(headless movies 'put card field 1' | sed 's/00:00:00:00/<start>/; s/[0-9]*:[0-9]*:[0-9]*:[0-9]*/<time>/')" \
  "<time>click 32,24"
