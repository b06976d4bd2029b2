# Typing through the window system's input methods into a field: é by the Compose key, Japanese
# through ibus with anthy (the composition shows inline, underlined, at the caret, and Return
# confirms it), also into ask's entry, and Korean through ibus with hangul. The card's button
# writes the field's bytes in hex to a file, the ask button `it` in hex to another.
project composing <<MUR
new field
set the rect of card field 1 to 20,20,300,100
new button
set the name of card button 1 to "Write"
set the rect of card button 1 to 20,200,120,224
set the script of card button 1 to "on mouseUp" & return & "  open file " & quote & "$work/bytes.txt" & quote & return & "  write stringToHex(card field 1) to file " & quote & "$work/bytes.txt" & quote & return & "  close file " & quote & "$work/bytes.txt" & quote & return & "end mouseUp"
new button
set the name of card button 2 to "Ask"
set the rect of card button 2 to 140,200,240,224
set the script of card button 2 to "on mouseUp" & return & "  ask " & quote & "Name?" & quote & return & "  open file " & quote & "$work/asked.txt" & quote & return & "  write stringToHex(it) to file " & quote & "$work/asked.txt" & quote & return & "  close file " & quote & "$work/asked.txt" & quote & return & "end mouseUp"
MUR

# field_bytes: the field's bytes as the button writes them, in hex, upper case.
field_bytes() {
  rm -f "$work/bytes.txt"
  click 70 212
  wait_until [ -s "$work/bytes.txt" ] || fail "the button wrote no bytes"
  tr -d '\r\n ' <"$work/bytes.txt" | tr a-f A-F
}

# field_inked: the field shows text; composition_ended: text and no underlined composition.
field_inked() { [ "$(inked 22 22 298 98)" -gt 40 ]; }
composition_ended() {
  snapshot field.xwd
  [ "$(underline_run field.xwd 22 22 298 98)" = none ] && field_inked
}

setxkbmap -option compose:ralt
launch composing
click 40 40
keys Multi_key e apostrophe
expect "Compose e ' gives é in Mac Roman" "$(field_bytes | tail -c 2)" "8E"
close_window

# ibus runs on a session bus of the check's own, with the system's Python for its engines.
private_bus
# anthy starts composing in hiragana and hangul in hangul (their own defaults are Latin), kept in
# the check's own settings.
export GSETTINGS_BACKEND=keyfile
gsettings set org.freedesktop.ibus.engine.anthy.common input-mode 0
gsettings set org.freedesktop.ibus.engine.hangul initial-input-mode hangul
PATH=/usr/bin:/bin:$PATH ibus-daemon --panel=disable --emoji-extension=disable --daemonize --replace
ibus_lists() { ibus list-engine 2>/dev/null | grep -q "^ *$1 "; }
# Setting an engine answers a failure while its process still starts: the engine in use tells.
engine_in_use() { [ "$(ibus engine 2>/dev/null)" = "$1" ]; }
use_engine() {
  ibus engine "$1" >/dev/null 2>&1 || true
  wait_until engine_in_use "$1" || fail "ibus could not take the $1 engine"
}
wait_until --seconds 30 ibus_lists anthy || fail "ibus lists no anthy engine: $(ibus list-engine 2>&1 | head -n3)"
use_engine anthy
export QT_IM_MODULE=ibus
launch composing
click 40 40
typetext "aiu"
wait_until field_inked || fail "the composition does not show in the field"
snapshot composing.xwd
expect "the composition is underlined inline at the caret" "$(underline_run composing.xwd 22 22 298 98)" "underlined"
keys Return
# The input method's answer to a key comes over the bus, after the key: the composition ends first.
wait_until composition_ended || fail "Return did not end the composition"
expect "Return confirms あいう in Mac Japanese" "$(field_bytes | tail -c 12)" "82A082A282A4"
# The same in ask's entry (item 4 of the dialog): the composition shows inline there. Its glyphs
# are drawn in grey, and the dialog's window shows its title bar above the content, so the rows
# looked at run from the entry's top a title bar further down. Return confirms, a click on OK
# answers; `it` is the entry's text either way, as the composition lies inline in it.
entry_glyphs() {
  local l t r b
  read -r l t r b <<<"$(dialog_item_rect 4)"
  eval "$(xdotool getwindowgeometry --shell "$dialog_window")"
  snapshot entry.xwd "$dialog_window"
  PYTHONPATH="$driver_dir" python3 - "$work/entry.xwd" $((l - X)) $((t - Y)) $((r - X)) $((b - Y + 24)) <<'PY'
import sys
from xwdshot import Shot
shot = Shot(sys.argv[1])
x1, y1, x2, y2 = map(int, sys.argv[2:6])
def grey(v):
    r, g, b = v >> 16, (v >> 8) & 0xFF, v & 0xFF
    return r == g == b and 0x60 <= r <= 0xB0
print(sum(grey(shot.colour(x, y)) for y in range(y1, y2) for x in range(x1, x2)))
PY
}
entry_composing() { [ "$(entry_glyphs)" -ge 20 ]; }
click 190 212
dialog
typetext "aiu"
wait_until --seconds 5 entry_composing || fail "the composition does not show inline in ask's entry"
keys Return
click_at $(dialog_item 1)
wait_until [ -s "$work/asked.txt" ] || fail "the ask button wrote nothing"
expect "ask answers あいう as the field holds it" "$(tr -d '\r\n ' <"$work/asked.txt" | tr a-f A-F)" "82A082A282A4"
close_window

use_engine hangul
launch composing
click 40 40
snapshot before_hangul.xwd
typetext "gks"
keys space
# The space's commit comes over the bus after the key: the field changed and shows no composition.
hangul_committed() { drawn_over before_hangul.xwd 22 22 298 98 && composition_ended; }
wait_until hangul_committed || fail "the space did not commit the hangul composition"
expect "gks and a space give 한 in Mac Korean" "$(field_bytes | tail -c 6)" "C7D120"
close_window
ibus exit
