# display: +xinerama -screen 0 1024x768x24 -screen 1 1024x768x24
# Two screens joined by Xinerama alone (the toolkit shows only the first): the program counts both
# monitors. Headless, with one screen, the card keeps its text.
project monitors <<'MUR'
new field
put "one monitor" into card field 1
set the script of this card to "on openCard" & return & "  if the number of monitors > 1 then put the number of monitors into card field 1" & return & "end openCard"
MUR
launch monitors
close_window
expect "both screens are monitors" "$(headless monitors 'put card field 1')" 2
