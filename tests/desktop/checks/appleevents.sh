# Events from other programs over a private session bus: an evaluation answers its value, a do
# script runs its lines in the window and a failing line's error comes back in the reply, and the
# program lists itself by its program name.
private_bus
project events <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
MUR
launch events
send_event() {
  gdbus call --session --dest "org.kestravox.Program.p$program_pid" --object-path /org/kestravox/Events \
    --method org.kestravox.Events1.Send "$@"
}
expect "an evaluation answers its value" "$(send_event misc eval "{'----': <'1+1'>}" "{}" 600)" "({'----': <'2'>},)"
send_event misc dosc "{'----': <'put 5 into card field 1'>}" "{}" 600 >/dev/null
expect "a do script runs in the window" "$(send_event misc eval "{'----': <'card field 1'>}" "{}" 600)" "({'----': <'5'>},)"
reply=$(send_event misc dosc "{'----': <'put 1 +'>}" "{}" 600)
case "$reply" in *"'errn': <int16 "*) echo "ok: the failing line's error is in the reply" ;; *) fail "no errn in [$reply]" ;; esac
name=$(gdbus call --session --dest "org.kestravox.Program.p$program_pid" --object-path /org/kestravox/Events \
  --method org.freedesktop.DBus.Properties.Get org.kestravox.Events1 ProgramName)
case "$name" in "(<'"*"'>,)") echo "ok: the program gives its name" ;; *) fail "no program name: [$name]" ;; esac
