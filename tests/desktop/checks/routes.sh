# The program's route walk on a real display: every route between its subsystems is filled, except
# those left empty on purpose.
expect "no route is left empty" "$("$KV_KESTRAVOX" --check-routes; echo "status $?")" "status 0"
