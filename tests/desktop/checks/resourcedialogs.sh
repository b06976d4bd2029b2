# A resource dialog from the project's fork in a real window, shown again after each item hit
# until OK: a click on the check box reports it and sets it, Return presses OK.
fixture resourcedialogs
launch resourcedialogs
click 60 25
dialog
click_at $(dialog_item 3)
sleep 0.5
keys Return
sleep 0.5
close_window
expect "the check box's hit, then OK, and the check box set" \
  "$(headless resourcedialogs 'put card field "Log"')" '3,1,xves\Sound'
