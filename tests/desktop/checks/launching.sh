# Launching from a script: a click runs `launch "q.kv45"`, a bare name found beside the running
# project, and the desktop entry of the project type's default program (the engine, by its path)
# opens it: q's window shows among the desktop's windows.
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/mime/packages"
cp "$(dirname "$check")/../../../packaging/kestravox-mime.xml" "$XDG_DATA_HOME/mime/packages/"
update-mime-database "$XDG_DATA_HOME/mime" >/dev/null 2>&1 || fail "update-mime-database failed"
cat >"$XDG_DATA_HOME/applications/kvengine.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Engine under test
Exec="$KV_KESTRAVOX" %f
MimeType=application/x-kestravox-project;
ENTRY
printf '[Default Applications]\napplication/x-kestravox-project=kvengine.desktop;\n' >"$XDG_CONFIG_HOME/mimeapps.list"

project q <<'MUR'
set the name of this window to "Launched Q"
MUR
project p <<'MUR'
new button
set the rect of card button 1 to 20,20,120,50
set the name of card button 1 to "Go"
set the script of card button 1 to "on mouseUp" & return & "  launch" && quote & "q.kv45" & quote & return & "end mouseUp"
MUR
title="Launched Q"

launch p
click 60 35
q_pid=""
# q's window among the desktop's, and the program showing it.
launched() {
  wmctrl -l | grep -qF "$title" || return 1
  q_pid=$(pgrep -f -- '/q\.kv45$' | head -n1)
  [ -n "$q_pid" ]
}
wait_until launched || fail "q's window did not appear: $(wmctrl -l)"
echo "ok: q's window is on the desktop"
expect "q was opened by its path" "$(tr '\0' ' ' <"/proc/$q_pid/cmdline")" "$KV_KESTRAVOX $(realpath "$work/q.kv45") "
kill "$q_pid" 2>/dev/null || true
