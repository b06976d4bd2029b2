# A resource dialog from the project's fork in a real window, shown again after each item hit
# until OK: a click on the check box reports it and sets it, a click on the scroll bar's down arrow
# reports the bar and moves it one step, a click and a shift-click select lines 2 to 5 of the list
# box, a click on the pop-up opens its menu over it and the second item clicked in it
# becomes its value, Return presses OK.
dialog_picture() { xwd -silent -id "$dialog_window" 2>/dev/null | md5sum; }
# hit X Y: a click at the screen's point, then a wait for the dialog to show the hit.
hit() {
  local unhit
  unhit=$(dialog_picture)
  click_at "$1" "$2"
  dialog_redrawn() { [ "$(dialog_picture)" != "$unhit" ]; }
  wait_until dialog_redrawn || fail "the dialog did not show the hit at $1,$2"
}
# The open pop-up's menu is a window of the program beside the card window and the dialog.
menu_open() { [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -gt 2 ]; }

fixture resourcedialogs
launch resourcedialogs
click 60 25
dialog
hit $(dialog_item 3)
# The scroll bar's down arrow, at its foot.
read -r bar_h bar_v <<<"$(dialog_item 11)"
hit "$bar_h" "$((bar_v + 112))"
# Lines 2 and, with shift, 5 of the five-line list box (16 pixels a line).
read -r list_h list_v <<<"$(dialog_item 12)"
click_at "$list_h" "$((list_v - 40 + 24))"
holdkey shift
click_at "$list_h" "$((list_v - 40 + 72))"
releasekey shift
# The pop-up's menu opens with its current item under the pointer; the second item is a row below.
read -r popup_h popup_v <<<"$(dialog_item 13)"
click_at "$popup_h" "$popup_v"
wait_until menu_open || fail "the pop-up's menu did not open"
hit "$popup_h" "$((popup_v + 22))"
keys Return
wait_until no_dialog || fail "Return did not press OK"
close_window
expect "the hits of the check box, the scroll bar, the list twice, the pop-up, then OK; the check box set, the bar moved, the second item chosen, the lines selected" \
  "$(headless resourcedialogs 'put card field "Log"')" '3,11,12,12,13,1,xves\Sound,cve-\0,4,10,cve-\1,2,2,2,3,4,5'
