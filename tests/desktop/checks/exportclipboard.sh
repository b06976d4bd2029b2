# Exporting the card to the clipboard from a button clicked with the real mouse: other programs
# read an image/png whose pixels are those the card window shows.
command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps installs it)"
command -v identify >/dev/null || fail "ImageMagick's identify is missing (scripts/install-deps installs it)"
project exported <<'MUR'
new graphic
set the rect of card graphic 1 to 200,40,300,120
set the style of card graphic 1 to rectangle
set the fillFore of card graphic 1 to 7
new button
set the name of card button 1 to "Export"
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  export card to clipBoard" & return & "end mouseUp"
MUR
launch exported
click 70 112
# Until the whole image is read: a big one comes over the selection in parts.
whole_png() { clipboard_holds image/png card.png && [ "$(tail -c 8 "$work/card.png" | head -c 4)" = IEND ]; }
wait_until whole_png || fail "no whole image/png on the clipboard"
for point in 250,80 10,10 150,200 200,40 199,39 299,119; do
  h=${point%,*} v=${point#*,}
  exported=$(identify -format "%[pixel:p{$h,$v}]" "$work/card.png" 2>/dev/null |
    sed -n 's/^s\{0,1\}rgba\{0,1\}(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | { read -r r g b; printf '%02X%02X%02X' "$r" "$g" "$b"; })
  expect "the exported card's pixel at $point is the window's" "$exported" "$(pixel "$h" "$v")"
done
[ "$(pixel 250 80)" != "$(pixel 10 10)" ] || fail "the graphic does not show on the card"
close_window
