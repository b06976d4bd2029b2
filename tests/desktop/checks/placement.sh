# A second project whose window would open over an open card window (both projects keep the same
# rectangle) opens down and right of it by a title bar, so that both show; the project keeps its
# stored rectangle.
private_bus
for name in first second; do
  project $name <<MUR
set the name of this window to "$name"
MUR
done
stored=$(headless second 'put the rect of card window')
launch first
timeout 30 "$KV_KESTRAVOX" second.kv45 >>"$work/second.out" 2>>"$work/second.err" </dev/null ||
  fail "the second launch did not hand its project over: $(cat "$work/second.err")"
# top_left NAME: where the window manager has the window of that name (its title's first word), "X,Y".
top_left() { wmctrl -l -G | awk -v t="$1" '$8 == t {print $3 "," $4}'; }
second_listed() { [ -n "$(top_left second)" ]; }
wait_until second_listed || fail "the second project's window did not open: $(wmctrl -l -G)"
IFS=, read -r first_x first_y <<<"$(top_left first)"
IFS=, read -r second_x second_y <<<"$(top_left second)"
expect "the second window opens down and right of the first, its title bar clear" \
  "$([ $((second_x - first_x)) -ge 10 ] && [ $((second_y - first_y)) -ge 10 ] && echo apart)" apart
wmctrl -c second
close_window
expect "the second project keeps its stored rectangle" "$(headless second 'put the rect of card window')" "$stored"
