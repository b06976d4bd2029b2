# The example XRTN watch kept in the project, on the real desktop: handlers that take the keys and
# the clicks keep them from the engine; a floating window of its own stays above the card, and
# closed through the window manager it is heard (2004, not taken) and goes with its registrations.
# The handlers log the codes they hear in the global watchlog.

# script_of OBJECT: sets the object's script to the lines on standard input.
script_of() {
  local text
  text="\"$(sed 's/"/" \& quote \& "/g' | awk 'BEGIN{ORS="\" & return & \""} 1')\""
  headless watching "set the script of $1 to $text" >/dev/null
}

# The project's script keeps the log in field "Log" when the card closes.
fixture watching
script_of 'this project' <<'MUR'
on closeCard
  global watchlog
  put watchlog after card field "Log"
end closeCard
MUR
script_of 'this card' <<'MUR'
on openCard
  global watchtake
  put "2000,2013" into watchtake
  get watch("register", 2013)
end openCard
on openField
  get watch("register", 2000)
end openField
MUR
script_of 'button "Go"' <<'MUR'
on mouseUp
  put "up," after card field "Log"
end mouseUp
MUR
launch watching
click 190 25
typetext ab
click 40 140
close_window
expect "taken keys leave the field's text" "$(headless watching 'put card field "Words"')" "one two"
expect "the keys and the click were heard, the click sent no mouseUp" "$(headless watching 'put card field "Log"')" \
  "2013,2013,2000"

headless watching 'put empty into card field "Log"' 'set the script of this card to empty' >/dev/null
script_of 'button "Go"' <<'MUR'
on mouseUp
  get watch("window", "Palette", 1)
  get watch("register", 2004, "Palette")
  get watch("register", 2013, "Palette")
end mouseUp
MUR
launch watching
click 40 140
palette_window() {
  palette=$(xdotool search --onlyvisible --name '^Palette$' 2>/dev/null | head -n1)
  [ -n "$palette" ]
}
wait_until palette_window || fail "the XRTN's window Palette did not appear"
xdotool mousemove --window "$palette" 30 40 click 1
# Not a wait: the time the card window would take to rise wrongly over the palette, which nothing
# announces.
sleep 0.5
# Bottom to top, as the window manager stacks them.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g')
above=$(awk -v card="$(printf '0x%x' "$window")" -v pal="$(printf '0x%x' "$palette")" \
  '$1 == card {c = NR} $1 == pal {p = NR} END {print (p > c && c > 0) ? "above" : "below"}' <<<"$stacking")
expect "the floating window stays above the card after a click on it" "$above" above
wmctrl -c Palette
palette_gone() { ! xdotool search --onlyvisible --name '^Palette$' >/dev/null 2>&1; }
wait_until palette_gone || fail "Palette did not close"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
keys c
close_window
expect "the close was heard and took the window's registrations with it" \
  "$(headless watching 'put card field "Log"')" "2004"
