# A second project whose window would open over an open card window (both projects keep the same
# rectangle) opens down and right of it by a title bar, so that both show; the project keeps its
# stored rectangle. The first window stands where its project says, though the window manager first
# takes the asked place as its frame's, and neither project's rectangle changes without a move.
private_bus
for name in first second; do
  project $name <<MUR
set the name of this window to "$name"
MUR
done
stored=$(headless second 'put the rect of card window')
launch first
content_top_left() {
  xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd, |
    awk -F, -v top="$(card_top)" '{print $1 "," $2 + top}'
}
eventually "the first window's card stands where its project says" "$(cut -d, -f1,2 <<<"$stored")" content_top_left
timeout 30 "$KV_KESTRAVOX" second.kv45 >>"$work/second.out" 2>>"$work/second.err" </dev/null ||
  fail "the second launch did not hand its project over: $(cat "$work/second.err")"
# top_left NAME: where the window manager has the window of that name (its title's first word), "X,Y".
top_left() { wmctrl -l -G | awk -v t="$1" '$8 == t {print $3 "," $4}'; }
second_listed() { [ -n "$(top_left second)" ]; }
wait_until second_listed || fail "the second project's window did not open: $(wmctrl -l -G)"
# apart: "apart" once the second window stands down and right of the first, its title bar clear
# (the window manager lists it as it maps, before it has placed it).
apart() {
  IFS=, read -r first_x first_y <<<"$(top_left first)"
  IFS=, read -r second_x second_y <<<"$(top_left second)"
  [ $((second_x - first_x)) -ge 10 ] && [ $((second_y - first_y)) -ge 10 ] && echo apart
}
eventually "the second window opens down and right of the first, its title bar clear" apart apart
wmctrl -c second
close_window
expect "the first project keeps its stored rectangle" "$(headless first 'put the rect of card window')" "$stored"
expect "the second project keeps its stored rectangle" "$(headless second 'put the rect of card window')" "$stored"
