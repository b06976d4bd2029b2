# Locating files on a real display: a reference to a project moved away asks "Where is" in the
# system's dialog, the path typed there opens it, and a bare name then needs no dialog; a launch
# without a project asks for one in a dialog listing folders and project files only, and the path
# typed there opens it.
project Gone <<'MUR'
set the name of this card to "Moved card"
MUR
mkdir "$work/moved" "$work/lost"
mv "$work/Gone.kv45" "$work/moved/"
[ -e "$work/._Gone.kv45" ] && mv "$work/._Gone.kv45" "$work/moved/"
project seeker <<'MUR'
new field
set the rect of card field 1 to 20,20,400,60
new field
set the rect of card field 2 to 20,140,400,180
new button
set the rect of card button 1 to 20,100,120,124
set the script of card button 1 to "on mouseUp" & return & "  put the short name of card 1 of project " & quote & "lost/Gone.kv45" & quote & " into card field 1" & return & "  put space & the short name of card 1 of project " & quote & "Gone.kv45" & quote & " after card field 1" & return & "  put " & quote & "done" & quote & " into card field 2" & return & "end mouseUp"
MUR
launch seeker
click 70 112
dialog
typetext "$work/moved/Gone.kv45"
keys Return
wait_until no_dialog || fail "the Where is dialog stayed"
# The handler's last line shows in card field 2: the bare name was reached by then, or asked for.
handler_done() { [ "$(inked 22 142 398 178)" -gt 0 ] || find_dialog; }
wait_until handler_done || fail "the button's handler did not end"
no_dialog || fail "the bare name asked again"
close_window
shown=$(headless seeker 'put card field 1')
expect "both references reach the moved card" "$shown" "Moved card Moved card"

# A launch without a project.
project Tour <<MUR
set the script of this card to "on openCard" & return & "  open file " & quote & "$work/opened.txt" & quote & return & "  write the short name of this project to file " & quote & "$work/opened.txt" & quote & return & "  close file " & quote & "$work/opened.txt" & quote & return & "end openCard"
MUR
mkdir "$work/projects"
mv "$work/Tour.kv45" "$work/projects/"
[ -e "$work/._Tour.kv45" ] && mv "$work/._Tour.kv45" "$work/projects/"
mkdir "$work/projects/sub"
echo notes >"$work/projects/Notes.txt"
: >"$work/program.err"
(cd "$work/projects" && KV_DIALOG_TRACE=1 exec "$KV_KESTRAVOX" >>"$work/program.out" 2>>"$work/program.err") &
program_pid=$!
window=none
dialog
wait_until grep -q "chooser item Notes.txt: hidden" "$work/program.err" || fail "Notes.txt was not judged hidden"
grep -q "chooser item Tour.kv45: shown" "$work/program.err" || fail "Tour.kv45 was not shown"
grep -q "chooser item sub: shown" "$work/program.err" || fail "the folder was not shown"
typetext "$work/projects/Tour.kv45"
keys Return
wait_until test -s "$work/opened.txt" || fail "Tour did not open"
expect "Tour's openCard ran" "$(cat "$work/opened.txt")" "Tour.kv45"
