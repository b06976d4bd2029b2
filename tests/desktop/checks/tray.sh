# The dock menu in a real system tray: the project's dock menu shows as the program's tray icon,
# and its item chosen with the mouse (a right click on the icon opens the menu) runs its
# itemSelect.
project docked <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
put "none" into card field 1
new menu
set the name of menu 1 to "Docked"
insert item after menu "Docked"
set the name of item 1 of menu "Docked" to "Mark"
set the script of item 1 of menu "Docked" to "on itemSelect" & return & "  put " & quote & "chosen" & quote & " into card field 1 of card 1" & return & "end itemSelect"
set the script of this project to "on openProject" & return & "  set the dockMenu to menu " & quote & "Docked" & quote & return & "end openProject"
MUR
system_tray
launch docked
wait_until tray_icon || fail "the program's icon did not dock in the tray"
read -r icon_h icon_v <<<"$(tray_icon)"
xdotool mousemove "$icon_h" "$icon_v" click 3
# The menu is the program's one window that is neither the card window nor the tray icon.
menu_window() {
  local id icon
  icon=$(($(tray_icon_window)))
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [ "$id" != "$window" ] && [ "$id" != "$icon" ] && echo "$id" && return 0
  done
  return 1
}
wait_until menu_window || fail "a right click on the tray icon opened no menu"
read -r menu_x menu_y menu_width menu_height < <(xwininfo -id "$(menu_window)" |
  sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | paste -sd' ')
snapshot before.xwd
xdotool mousemove "$((menu_x + menu_width / 2))" "$((menu_y + menu_height / 2))" click 1
field_changed() { snapshot after.xwd && [ "$(changed before.xwd after.xwd 20 20 300 60)" -gt 0 ]; }
wait_until field_changed || fail "choosing the dock menu's item changed nothing in the field"
close_window
expect "the tray menu's item chosen with the mouse runs its itemSelect" "$(headless docked 'put card field 1')" chosen
