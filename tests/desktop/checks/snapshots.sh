# Reading the card window while other windows come and go on the display (as a help tag replaced
# or a values window disposed do): xwd reads every window over the one it pictures, and each
# snapshot and pixel read still holds.
project plain <<'MUR'
new field
set the rect of card field 1 to 20,20,300,60
put "words" into card field 1
MUR
launch plain
# Unmapped windows made and destroyed at once, over and over, by a client of the display's own,
# with a pause between (a read lasts tens of milliseconds, so without one no read would ever hold
# on a loaded machine, while a read that cannot bear a window going still fails nearly every round).
python3 - <<'PY' &
import ctypes, time
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
while True:
    window = x.XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0)
    x.XSync(display, 0)
    time.sleep(0.001)
    x.XDestroyWindow(display, window)
    x.XSync(display, 0)
    time.sleep(0.02)
PY
churn_pid=$!
ground=$(pixel 200 200)
pictured=0
for round in $(seq 1 20); do
  snapshot round.xwd
  if [ "$(xwd_pixel "$work/round.xwd" 200 $((200 + $(card_top))))" = "$ground" ]; then pictured=$((pictured + 1)); fi
done
kill "$churn_pid"
expect "every snapshot pictures the card" "$pictured" 20
