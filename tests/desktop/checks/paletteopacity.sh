# The palettes' opacity on a real desktop: a card window made a fading palette, with the
# paletteOpacity set to 50, carries half opacity to the window manager once the mouse leaves it.
project palette <<'MUR'
new button
set the rect of card button 1 to 20,20,120,44
set the script of card button 1 to "on mouseUp" & return & "  set the style of this window to palette" & return & "  set the localOpacity of this window to false" & return & "  set the paletteOpacity to 50" & return & "end mouseUp"
MUR
launch palette
click 70 32
# Restyled, the window may be made anew: the program's one visible window is the palette.
palette() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1; }
opacity() { xprop -id "$(palette)" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.*= //p'; }
xdotool mousemove 1000 740
half_opaque() { local o; o=$(opacity); [ -n "$o" ] && [ "$o" -ge $((0x7fff0000)) ] && [ "$o" -le $((0x80010000)) ]; }
wait_until half_opaque || fail "the palette's opacity is [$(opacity)], not half"
echo "ok: the faded palette's opacity is $(printf '0x%x' "$(opacity)")"
