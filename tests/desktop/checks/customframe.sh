# A window whose frame the project draws (customWindow): the background's graphic "structureRgn"
# gives its outline, "knockoutRgn" a hole in it, "dragRgn" the area that moves it and "closeRgn"
# its close box. Another program's red window lies behind it.
red_window 50 50 600 500
project frame <<'MUR'
set the editBackground to true
new graphic
set the style of bkgnd graphic 1 to rectangle
set the rect of bkgnd graphic 1 to 0,0,200,150
set the name of bkgnd graphic 1 to "structureRgn"
new graphic
set the style of bkgnd graphic 2 to oval
set the rect of bkgnd graphic 2 to 50,40,150,110
set the name of bkgnd graphic 2 to "knockoutRgn"
set the filled of bkgnd graphic 2 to false
set the showPen of bkgnd graphic 2 to false
new graphic
set the style of bkgnd graphic 3 to rectangle
set the rect of bkgnd graphic 3 to 0,0,200,20
set the name of bkgnd graphic 3 to "dragRgn"
new graphic
set the style of bkgnd graphic 4 to rectangle
set the rect of bkgnd graphic 4 to 180,130,200,150
set the name of bkgnd graphic 4 to "closeRgn"
set the editBackground to false
set the style of this window to customWindow
set the rect of this window to 100,100,300,250
MUR
launch frame
# The red window shows through the hole as it shows beside the window; the card around the hole.
behind=$(screen_pixel 250 75)
expect "the red window shows beside the window" "$behind" FF0000
expect "the red window shows through the hole" "$(screen_pixel 100 75)" "$behind"
expect "the card shows beside the hole" "$(screen_pixel 20 75)" FFFFFF
read -r x0 y0 < <(xdotool getwindowgeometry --shell "$window" | sed -n 's/^[XY]=//p' | paste -sd' ')
# The pointer moves on the screen, not in the window that moves with it.
# Input, not waits: the pointer moves at a hand's pace after the press.
xdotool mousemove $((x0 + 100)) $((y0 + 10)) mousedown 1
sleep 0.3
for step in 1 2 3 4 5; do xdotool mousemove $((x0 + 100 + 10 * step)) $((y0 + 10)); sleep 0.1; done
xdotool mouseup 1
moved() { echo $(($(xdotool getwindowgeometry --shell "$window" | sed -n 's/^X=//p') - x0)); }
eventually "dragging the drag area moved the window 50 right" 50 moved
click 190 140
wait_until program_ended || fail "a click in the close box did not close the window"
