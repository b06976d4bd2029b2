# A second launch on the desktop hands its project to the engine already running, which opens it,
# and ends at once; its messages run there as one script; a missing project gives status 2 and a
# failing message 1; --new-instance starts an engine of its own. Two engines of different program
# names ask each other for a value and send each other an event.
private_bus
project p <<'MUR'
set the name of this window to "p"
new field
set the rect of card field 1 to 20,20,300,60
MUR
project q <<'MUR'
set the name of this window to "q"
new field
set the rect of card field 1 to 20,20,300,60
set the script of this card to "on askPeer" & return & "  request " & quote & "the number of cards" & quote & " from program " & quote & "Peer" & quote & return & "  put it into card field 1" & return & "  send " & quote & "m" & quote & " to program " & quote & "Peer" & quote & " with " & quote & "abcdefgh" & quote & return & "end askPeer"
MUR
project r <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
set the script of this card to "on appleEvent c, i" & return & "  if c is not " & quote & "abcd" & quote & " then pass appleEvent" & return & "  put c && i into card field 1" & return & "end appleEvent"
new card
new card
MUR
project s <<'MUR'
new field
MUR
launch p

evaluate() {
  gdbus call --session --dest "org.kestravox.Program.p$1" --object-path /org/kestravox/Events \
    --method org.kestravox.Events1.Send misc eval "{'----': <'$2'>}" "{}" 600
}
# second_launch ARGUMENT...: the program started again with the arguments; its exit status, or 124
# when it did not end within 5 seconds.
second_launch() {
  local status=0
  timeout 30 "$KV_KESTRAVOX" "$@" >>"$work/second.out" 2>>"$work/second.err" </dev/null || status=$?
  echo "$status"
}
# q_window_pid: the process of the window titled q, as the window manager lists it.
q_window_pid() { wmctrl -lp | awk '$5 == "q" {print $3}' | head -n1; }
q_window_listed() { [ -n "$(q_window_pid)" ]; }

expect "the second launch ends at once" "$(second_launch q.kv45)" 0
wait_until q_window_listed || fail "wmctrl lists no window q: $(wmctrl -lp)"
expect "the running engine shows q" "$(q_window_pid)" "$program_pid"
expect "the second launch's message runs there" "$(second_launch 'put 7 into card field 1')" 0
expect "in q's card" "$(evaluate "$program_pid" 'card field 1')" "({'----': <'7'>},)"
expect "a failing message" "$(second_launch 'put 1 +')" 1
expect "a missing project" "$(second_launch gone.kv45)" 2
grep -q "gone.kv45" "$work/second.err" || fail "the missing project is not named: $(cat "$work/second.err")"

# --new-instance: an engine of its own beside the running one.
(cd "$work" && exec "$KV_KESTRAVOX" --new-instance s.kv45 >>"$work/own.out" 2>>"$work/own.err") &
own_pid=$!
wait_until xdotool search --onlyvisible --pid "$own_pid" || fail "--new-instance started no engine of its own"
kill -TERM "$own_pid"
wait "$own_pid" || true

# Engine to engine: q asks the peer for its number of cards and sends it an event.
peer r Peer
gdbus call --session --dest "org.kestravox.Program.p$program_pid" --object-path /org/kestravox/Events \
  --method org.kestravox.Events1.Send misc dosc "{'----': <'askPeer'>}" "{}" 600 >/dev/null
expect "the peer's number of cards" "$(evaluate "$program_pid" 'card field 1')" "({'----': <'3'>},)"
expect "the peer got the event" "$(evaluate "$peer_pid" 'card field 1')" "({'----': <'abcd efgh'>},)"
