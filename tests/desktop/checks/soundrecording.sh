# Sound recording on a display: record sound opens the record dialog, which records the default
# input (the private sound server's sink monitor) while a tone plays into the sink; clicks on Stop
# and Save store the sound, and play sounds it on the sink again. (Runs under tests/media/withpulse.)
project recorder <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
new button
set the name of card button 1 to "Record"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  record sound " & quote & "Hello" & quote & return & "  put " & quote & "[" & quote & " & the result & " & quote & "]" & quote & " into card field 1" & return & "end mouseUp"
new button
set the name of card button 2 to "Play"
set the rect of card button 2 to 140,100,240,124
set the script of card button 2 to "on mouseUp" & return & "  play " & quote & "Hello" & quote & return & "  put the result after card field 1" & return & "  wait until the sound is " & quote & "done" & quote & return & "end mouseUp"
MUR
sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 0.6 sine 440 vol 0.5
launch recorder
click 70 112
dialog
sleep 0.5
paplay "$work/tone.wav"
sleep 0.5
click_at $(dialog_item 2)
click_at $(dialog_item 3)
wait_until no_dialog || fail "the record dialog did not close"
pacat --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 </dev/zero &
keeper=$!
parec -d kvnull.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$work/heard.raw" &
recorder=$!
wait_until [ -s "$work/heard.raw" ] || fail "the sink's monitor is not being recorded"
click 190 112
sleep 2
kill "$recorder" "$keeper"
wait "$recorder" "$keeper" 2>/dev/null || true
close_window
expect "the recording was saved and played" "$(headless recorder 'put card field 1')" "[]"
sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/heard.raw" "$work/heard.wav" remix 1 \
  silence 1 0.002 1% reverse silence 1 0.002 1% reverse
stat="$(sox "$work/heard.wav" -n stat 2>&1)"
length="$(awk '/^Length/ {print $3}' <<<"$stat")"
peak="$(awk '/^Maximum amplitude/ {print $3}' <<<"$stat")"
expect "the played recording lasts as the tone did" \
  "$(awk -v l="${length:-0}" 'BEGIN {print (l > 0.45 && l < 0.75) ? "yes" : "no " l}')" yes
expect "the played recording is loud" "$(awk -v p="${peak:-0}" 'BEGIN {print (p > 0.1) ? "yes" : "no " p}')" yes
