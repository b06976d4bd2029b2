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
# The dialog records once its stream reads from the sound server.
recording() { pactl list short source-outputs | grep -q .; }
click 70 112
dialog
wait_until recording || fail "the record dialog does not record"
paplay "$work/tone.wav"
# Input, not a wait: the recording runs on a moment after the tone, as a person stops it.
sleep 0.5
click_at $(dialog_item 2)
click_at $(dialog_item 3)
wait_until no_dialog || fail "the record dialog did not close"
pacat --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 </dev/zero &
keeper=$!
parec -d kvnull.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$work/heard.raw" &
recorder=$!
wait_until [ -s "$work/heard.raw" ] || fail "the sink's monitor is not being recorded"
# heard_tone: the monitor holds a loud stretch and a fifth of a second of quiet after it.
heard_tone() {
  python3 - "$work/heard.raw" <<'PY'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read()[: (1 << 26) & ~3])
loud = [i for i in range(0, len(samples), 2) if abs(samples[i]) > 3000]
sys.exit(0 if loud and len(samples) - loud[-1] > 2 * 44100 // 5 else 1)
PY
}
click 190 112
wait_until heard_tone || fail "the played recording was not heard"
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
