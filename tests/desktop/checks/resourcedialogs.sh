# A resource dialog from the project's fork in a real window, shown again after each item hit
# until OK: a click on the check box reports it and sets it, a click on the scroll bar's down arrow
# reports the bar and moves it one step, Return presses OK.
fixture resourcedialogs
launch resourcedialogs
click 60 25
dialog
click_at $(dialog_item 3)
sleep 0.5
# The scroll bar's down arrow, at its foot.
read -r bar_h bar_v <<<"$(dialog_item 11)"
click_at "$bar_h" "$((bar_v + 112))"
sleep 0.5
keys Return
sleep 0.5
close_window
expect "the check box's hit, the scroll bar's, then OK; the check box set and the bar moved" \
  "$(headless resourcedialogs 'put card field "Log"')" '3,11,1,xves\Sound,cve-\0,4,10'
