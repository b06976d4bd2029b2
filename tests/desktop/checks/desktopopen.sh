# Opening a project from the desktop: the program installed into a prefix of its own whose file type
# and desktop entry the desktop's databases know, and xdg-open on a project file starts the program
# on it.
prefix="$work/prefix"
cmake --install "$KV_BUILD_DIR" --prefix "$prefix" >"$work/install.out" 2>&1 || fail "the install failed: $(cat "$work/install.out")"
export XDG_DATA_DIRS="$prefix/share:/usr/share" PATH="$prefix/bin:$PATH"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database failed"
update-desktop-database "$prefix/share/applications" || fail "update-desktop-database failed"
# Every opening of the project counts itself in its field.
project opened <<'MUR'
new field
set the rect of card field 1 to 20,20,200,60
put 0 into card field 1
set the script of this card to "on openCard" & return & "  add 1 to card field 1" & return & "end openCard"
MUR
expect "the project's file type" "$(xdg-mime query filetype "$work/opened.kv45")" "application/x-kestravox-project"

# The program running from the prefix (other checks may run programs of their own meanwhile).
installed_program() {
  local pid
  for pid in $(pgrep -x kestravox); do
    if [ "$(readlink "/proc/$pid/exe")" = "$prefix/lib/kestravox/kestravox" ]; then
      program_pid=$pid
      return 0
    fi
  done
  return 1
}
# Without a desktop environment xdg-open runs the program itself and waits for it.
xdg-open "$work/opened.kv45" >"$work/xdg-open.out" 2>&1 &
wait_until installed_program || fail "xdg-open started no program: $(cat "$work/xdg-open.out")"
wait_until find_window || fail "no window of the program appeared"
# Not a child of this shell: its end is seen, not waited for.
wmctrl -i -c "$window"
wait_until eval '! kill -0 "$program_pid"' || fail "the program did not end after its window closed"
# Opened once from the desktop, and once more now.
expect "xdg-open opened the project" "$(headless opened 'put card field 1')" 2
