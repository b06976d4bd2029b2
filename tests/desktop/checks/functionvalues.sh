# The screen, the mouse and the last click as a script reads them on a real display: keys ask for
# them, and a handler waiting for a click ends at a real one. The display is larger than the
# driver's usual one, so the screen's size is read, not assumed.
# display: -screen 0 1280x1024x24
project values <<'MUR'
new field
set the rect of card field 1 to 100,20,380,40
new field
set the rect of card field 2 to 100,50,380,70
new field
set the rect of card field 3 to 100,80,380,100
set the script of this card to "on keyStroke k" & return & "  if k is " & quote & "s" & quote & " then put the screenRect into card field 1" & return & "  if k is " & quote & "m" & quote & " then put the mouseLoc into card field 2" & return & "  if k is " & quote & "c" & quote & " then" & return & "    repeat until the mouseClick" & return & "    end repeat" & return & "    put the clickLoc into card field 3" & return & "  end if" & return & "end keyStroke"
MUR
launch values
typetext "s"
# The pointer moves on the X server at once; the program hears the move before the key after it.
xdotool mousemove --window "$window" 30 $((40 + $(card_top)))
typetext "m"
typetext "c"
click 50 60
close_window
expect "the screenRect is the display's" "$(headless values 'put card field 1')" "0,0,1280,1024"
expect "the mouseLoc is the card point under the mouse" "$(headless values 'put card field 2')" "30,40"
expect "the clickLoc is the card point clicked" "$(headless values 'put card field 3')" "50,60"
