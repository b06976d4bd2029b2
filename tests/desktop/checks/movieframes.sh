# Movie frames reach the screen as they play, without a move of the window: a played H.264 clip
# (red, then blue) shows both colours in its box, and afterwards the card again under it, or its
# last frame with keep picture; with a controller the H.264 clip and a PNG-frame movie show their
# next colour once their play button is clicked, and a click in the box sends "movieClick". (Runs
# under tests/media/withpulse.)
quoted() { printf '" & quote & "%s" & quote & "' "$1"; }
project films <<MUR
new field
set the rect of card field 1 to 220,250,390,280
new button
set the name of card button 1 to "Play"
set the rect of card button 1 to 300,10,390,34
set the script of card button 1 to "on mouseUp" & return & "  play movie $(quoted twotone.mp4) at 100,100" & return & "  put $(quoted played) into card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Keep"
set the rect of card button 2 to 300,40,390,64
set the script of card button 2 to "on mouseUp" & return & "  play movie $(quoted twotone.mp4) at 100,100 keep picture" & return & "  put $(quoted kept) into card field 1" & return & "end mouseUp"
new button
set the name of card button 3 to "Bars"
set the rect of card button 3 to 300,70,390,94
set the script of card button 3 to "on mouseUp" & return & "  play movie $(quoted twotone.mp4) with controller within 20,180,100,240" & return & "  play movie $(quoted twotone.mov) with controller within 120,180,200,240" & return & "end mouseUp"
set the script of this card to "on movieClick which, atTime, where" & return & "  put $(quoted "click ") & where into card field 1" & return & "end movieClick"
MUR
# Two seconds of red, then two of blue, as H.264 and as PNG frames in a QuickTime file.
for movie in "twotone.mp4 -c:v libx264 -pix_fmt yuv420p" "twotone.mov -c:v png"; do
  read -r file codec <<<"$movie"
  # shellcheck disable=SC2086
  ffmpeg -loglevel error -f lavfi -i color=c=red:size=160x120:duration=2:rate=15 \
    -f lavfi -i color=c=blue:size=160x120:duration=2:rate=15 -filter_complex concat=n=2 $codec "$work/$file" ||
    fail "ffmpeg could not make $file"
done
launch films
snapshot card.xwd
# H.264 keeps these colours within a step of pure red and blue.
red() { [ "$(pixel "$1" "$2" | cut -c1-2)" \> F0 ]; }
blue() { [ "$(pixel "$1" "$2" | cut -c5-6)" \> F0 ]; }
blue_only() { local p; p=$(pixel "$1" "$2"); [ "${p:0:2}" \< 10 ] && [ "${p:4:2}" \> F0 ]; }

# What the card shows in the box and in the field, against what it showed before any play.
box_as_before() { snapshot now.xwd; [ "$(changed card.xwd now.xwd 20 40 180 160)" -eq 0 ]; }
field_written() { snapshot now.xwd; [ "$(changed "$1" now.xwd 220 250 390 280)" -gt 0 ]; }

# On a loaded machine the media player can take seconds to hand over its first frames.
click 340 22
wait_until --seconds 30 red 100 100 || fail "the played clip's first frames show in its box"
wait_until blue_only 100 100 || fail "the played clip's later frames show in its box"
wait_until field_written card.xwd || fail "the play of the clip ends"
wait_until box_as_before || fail "the card shows again under the box once the clip has played"

snapshot played.xwd
click 340 52
wait_until --seconds 30 red 100 100 || fail "keep picture: the clip's first frames show in its box"
wait_until field_written played.xwd || fail "the play with keep picture ends"
blue_only 100 100 || fail "keep picture leaves the clip's last frame in its box"

click 340 82
wait_until --seconds 30 red 60 210 || fail "the H.264 movie with a controller shows its first frame"
wait_until red 160 210 || fail "the PNG movie with a controller shows its first frame"
click 28 248
wait_until blue_only 60 210 || fail "the H.264 movie's frames show as its controller plays it"
click 128 248
wait_until blue_only 160 210 || fail "the PNG movie's frames show as its controller plays it"
click 60 210
close_window
expect "a click in the box sends movieClick" "$(headless films 'put card field 1')" "click 40,30"
