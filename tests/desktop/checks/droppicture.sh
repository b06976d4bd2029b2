# A picture file dropped by the real mouse onto a picture graphic becomes its picture, kept when
# the project is saved and read again headless.
project pictures <<'MUR'
new graphic
set the rect of card graphic 1 to 20,20,220,120
set the allowDrop of card graphic 1 to true
new button
set the rect of card button 1 to 20,140,120,170
set the script of card button 1 to "on mouseUp" & return & "  save" & return & "end mouseUp"
set the script of this card to "on openCard" & return & "  set the allowDragAndDrop to true" & return & "end openCard"
MUR
red_png "$work/red.png" 30 20
launch pictures
dragsource --file "$work/red.png" 650 300
drag_in 700 350 120 70
click 60 155
close_window
expect "the dropped file is the graphic's picture" \
  "$(headless pictures 'put the pictData of card graphic 1 && the imageRect of card graphic 1')" "true 0,0,30,20"
