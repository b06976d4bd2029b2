#!/usr/bin/env bash
# The desktop driver: runs one check file against the real program on a virtual X server of its own
# (Xvfb with openbox), with real X input through xdotool, and reads the results from the engine.
#
# Usage: driver.sh <check file>
# Environment (CTest sets it): KV_KESTRAVOX (the program), KV_BUILDER (the example builder),
# KV_FIXTURES (the writer of the golden fixture projects),
# KV_EXAMPLES (the folder of the example projects), KV_RESOURCES_DIR; KV_DESKTOP_KEEP=1 keeps the
# work folder for a look afterwards.
#
# A check file is a bash script sourced here, in a work folder of its own, once the display runs
# (one screen, or those of a "# display: <Xvfb arguments>" line in the check).
# It makes its projects with `project` (or `fixture`; a paint card's script with `toolscript`),
# starts the program with `launch` (a second engine under another program name with `peer`, the
# file-manager stand-in with `dropsink`, or as a drag source with `dragsource`; a system tray
# for it with `system_tray`, whose icon `tray_icon` finds), acts with `click`, `drag_out`, `drag_in`,
# `click_window`, `drag`, `press`, `moveto`, `release`, `typetext`, `keys`, `holdkey`,
# `releasekey`, `dialog` (the keys after it go to the dialog that came up; `transient_for` and
# `stacked_above` say whose it is and where it maps), `close_window` and
# `lose_display` (a new one with `start_display`), ends a process it started with `stop`,
# hears the display's bell with `listen_bells` and `bells`,
# waits with `wait_until` (for `program_ended`, `drawn_over`, `shows_other`, `clipboard_holds`...), watches the
# cursor with `watch_cursor` (the one it shows now with `cursor_now`) and the windows shown with `watch_windows` (read by `windows_shown`), reads what the window shows with `pixel`,
# `inked`, `snapshot`, `shown`, `coloured`, `colour_count`, `coloured_box`, `ink_runs`, `carets`, `blackened` and `changed` (the screen with
# `screen_pixel`, the whole screen with `screenshot`, a point of the screen with `screen_at`, another
# program's window in front with `red_window`) and its size with
# `window_size`, an input method's underline in a snapshot with `underline_run`, and states what must hold with `expect`, or with `eventually` (`black`,
# `white`) for what shows once the program has handled the input; the first failed expectation
# ends the check with exit status 1. Coordinates are the card's (0,0 its top left).
set -euo pipefail

check="$(realpath "$1")"
# The driver's own folder, which holds the snapshot reader its Python helpers import.
driver_dir="$(dirname "$(realpath "${BASH_SOURCE[0]}")")"
work="$(mktemp -d "${TMPDIR:-/tmp}/kvdesktop.XXXXXX")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No check reaches the user's session bus: one that needs a bus starts its own (private_bus).
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

xvfb_pid="" wm_pid="" program_pid="" peer_pid="" sink_pid="" bus_pid="" bell_pid="" watch_pid="" tray_pid="" red_pid="" program_status="" window=""

# running PID: the process the driver started is still running (its child). A process that ended
# may have left its number to another one, another check's server among them.
running() {
  [ -n "$1" ] && [ -r "/proc/$1/stat" ] && [ "$(sed 's/^.*) [A-Za-z] \([0-9]*\) .*/\1/' "/proc/$1/stat" 2>/dev/null)" = "$$" ]
}
# stop PID...: ends the processes the driver started that still run.
stop() {
  local pid
  for pid in "$@"; do
    if running "$pid"; then kill "$pid" 2>/dev/null || true; fi
  done
}

finish() {
  local status=$?
  stop $program_pid $peer_pid $sink_pid $bell_pid $watch_pid $tray_pid $red_pid $wm_pid $bus_pid $xvfb_pid
  wait 2>/dev/null || true
  if [ "$status" -ne 0 ] && [ -s "$work/program.err" ]; then
    echo "--- the program's standard error:" >&2
    cat "$work/program.err" >&2
  fi
  if [ "$status" -ne 0 ] && [ -s "$work/peer.err" ]; then
    echo "--- the peer's standard error:" >&2
    cat "$work/peer.err" >&2
  fi
  if [ "$status" -ne 0 ]; then
    local stacks
    for stacks in "$work"/stacks.*; do
      [ -s "$stacks" ] || continue
      echo "--- the main thread of process ${stacks##*.} at the failure (all threads in $stacks):" >&2
      awk '/^Thread /{main = ($2 == 1)} main && /^(Thread|#)/' "$stacks" >&2
    done
  fi
  if [ -n "${KV_DESKTOP_KEEP:-}" ]; then echo "work folder kept: $work" >&2; else rm -rf "$work"; fi
  exit "$status"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  # What the screen showed, for a look at the kept work folder.
  [ -n "${KV_DESKTOP_KEEP:-}" ] && xwd -silent -root >"$work/failed.xwd" 2>/dev/null
  record_where
  exit 1
}

# A failed wait may be a program that stopped answering or drawing rather than a slow one: the
# window tree (what is mapped, and where) and the stack of every thread of the engines still running
# go to the work folder, their main threads into the report.
record_where() {
  xwininfo -tree -root >"$work/windows.txt" 2>&1 || true
  command -v gdb >/dev/null || return 0
  local pid
  for pid in $program_pid $peer_pid; do
    running "$pid" || continue
    timeout 90 gdb -p "$pid" -batch -iex "set debuginfod enabled off" -ex "thread apply all bt" \
      </dev/null >"$work/stacks.$pid" 2>&1 || true
  done
}

# Runs the command until it succeeds, for at most the seconds given (30 unless told: checks run side
# by side on a busy machine, and a wait that holds ends as soon as it holds). What it looks at must
# be read by the command each time (a function such as `focused`), not once by a $(...) in the call.
wait_until() {
  local seconds=30
  if [ "$1" = "--seconds" ]; then seconds=$2; shift 2; fi
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# start_display [XVFB ARGUMENTS...]: the X server (one 1024 x 768 screen unless told) and the window
# manager.
start_display() {
  : >"$work/display"
  [ $# -gt 0 ] || set -- -screen 0 1024x768x24
  # Without -noreset the server starts over whenever its last client leaves, and a connection made
  # then fails: the window manager's did, when a probe of the display had come and gone before it.
  Xvfb -displayfd 5 "$@" -noreset -nolisten tcp 5>"$work/display" 2>"$work/xvfb.err" &
  xvfb_pid=$!
  # Xvfb writes the display's number and a line end once it takes connections.
  wait_until --seconds 60 display_written || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
  export DISPLAY=":$(head -n1 "$work/display")"
  # The window manager's own bindings of Alt with a mouse button would take option-clicks from the
  # program: its configuration goes without them.
  sed '/<mousebind button="A-/,/<\/mousebind>/d' /etc/xdg/openbox/rc.xml >"$work/openbox.xml"
  openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.err" 2>&1 &
  wm_pid=$!
  wait_until --seconds 60 wmctrl -m ||
    fail "openbox did not start on $DISPLAY ($(running "$wm_pid" && echo running || echo ended)): $(cat "$work/openbox.err")"
}

display_written() { [ "$(wc -l <"$work/display")" -ge 1 ]; }
# private_bus: a session bus of the check's own for the programs it launches after.
private_bus() {
  : >"$work/bus"
  dbus-daemon --session --nofork --nopidfile --print-address=5 5>"$work/bus" 2>"$work/bus.err" &
  bus_pid=$!
  wait_until bus_written || fail "dbus-daemon did not start: $(cat "$work/bus.err")"
  DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
  export DBUS_SESSION_BUS_ADDRESS
}
bus_written() { [ "$(wc -l <"$work/bus")" -ge 1 ]; }

# --- what a check uses -----------------------------------------------------------------------

# system_tray: a system tray (trayer, a panel of its own) along the screen's top edge from its
# left, for the programs launched after; tray_icon then gives the global centre of the first icon
# docked in it, once one is.
system_tray() {
  trayer --edge top --align left --widthtype request --height 32 --SetDockType true --expand false \
    >"$work/tray.out" 2>&1 &
  tray_pid=$!
  wait_until --seconds 10 tray_window || fail "the system tray did not start: $(cat "$work/tray.out")"
}
tray_window() { xdotool search --onlyvisible --class trayer | head -n1 | grep .; }
# The icons are the named windows the tray's window holds (each in a frame of the tray's);
# tray_icon_window gives the first one's id.
tray_icon_window() { xwininfo -tree -id "$(tray_window)" | awk '$1 ~ /^0x/ && $2 ~ /^"/ {print $1; found = 1; exit} END {exit !found}'; }
tray_icon() {
  local icon x y width height
  icon=$(tray_icon_window) || return 1
  read -r x y width height < <(xwininfo -id "$icon" |
    sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | paste -sd' ')
  echo "$((x + width / 2)) $((y + height / 2))"
}

# project NAME: makes NAME.kv45 in the work folder from builder statements on standard input (one a
# line, as examples/Welcome.mur), sent to the card of a new project with one window; it is saved
# after the last one. A project made again under the same name replaces the earlier one (the
# builder itself refuses to overwrite).
project() {
  { cat; echo save; } >"$work/$1.mur"
  rm -f "$work/$1.kv45" "$work/._$1.kv45"
  "$KV_BUILDER" "$work/$1.mur" "$work/$1.kv45" >"$work/builder.out" 2>&1 </dev/null ||
    fail "the project $1 could not be made: $(cat "$work/builder.out")"
}

# toolscript [--open STATEMENT]... FIRST NEXT...: the builder statement that gives the card a script
# choosing the tool FIRST at opening (after the STATEMENTs, which hold no double quotes) and, at
# each "cardPaint", the next tool of the list ("-" keeps the tool; browse, then a save, ends it).
toolscript() {
  local line='"on openCard" & return'
  while [ "$1" = --open ]; do
    line+=' & "  '"$2"'" & return'
    shift 2
  done
  line+=' & "  set the tool to '"$1"'" & return & "end openCard" & return'
  line+=' & "on cardPaint" & return & "  global n" & return & "  add 1 to n" & return'
  shift
  local n=1 tool
  for tool in "$@"; do
    if [ "$tool" = browse ]; then
      line+=' & "  if n is '$n' then" & return & "    set the tool to browse" & return & "    save" & return & "  end if" & return'
    elif [ "$tool" != - ]; then
      line+=' & "  if n is '$n' then set the tool to '"$tool"'" & return'
    fi
    n=$((n + 1))
  done
  echo "set the script of this card to $line & \"end cardPaint\""
}

# fixture NAME: writes the golden fixture project NAME.kv45 (and its sidecar) into the work folder.
fixture() {
  "$KV_FIXTURES" "$1" "$work" >"$work/fixture.out" 2>&1 || fail "the fixture $1 could not be written: $(cat "$work/fixture.out")"
}

# example NAME: copies the example project NAME.kv45 (and its sidecar) into the work folder,
# writable (the build leaves its own files read-only).
example() {
  cp "$KV_EXAMPLES/$1.kv45" "$KV_EXAMPLES/._$1.kv45" "$work/"
  chmod u+w "$work/$1.kv45" "$work/._$1.kv45"
}

# headless NAME MESSAGE...: the standard output of the program run headless on NAME.kv45 with the
# messages (quit is sent last).
headless() {
  local name=$1
  shift
  # A desktop's platform theme (QT_QPA_PLATFORMTHEME, which a check may set for its launch) needs a display.
  (cd "$work" && DISPLAY= QT_QPA_PLATFORM=offscreen timeout 60 env -u QT_QPA_PLATFORMTHEME "$KV_KESTRAVOX" --headless "$name.kv45" "$@" quit 2>>"$work/headless.err" </dev/null)
}

# launch [--mapped] NAME: starts the program on NAME.kv45 on the display and waits for its card
# window, which becomes the window the other steps act on, until it is drawn and still (with
# --mapped only until it maps, for a look at the window while the program is still busy).
launch() {
  local mapped=""
  if [ "$1" = --mapped ]; then mapped=1; shift; fi
  local name=$1
  # The card's height and whether the menu bar shows, asked of a copy so that the project's own
  # opening messages do not run twice.
  cp "$work/$name.kv45" "$work/probe.kv45"
  cp "$work/._$name.kv45" "$work/._probe.kv45" 2>/dev/null || true
  local bar
  read -r card_height bar < <(headless probe \
    'put item 4 of the rect of card window - item 2 of the rect of card window && the visible of menubar') || true
  (cd "$work" && KV_DIALOG_TRACE=1 exec "$KV_KESTRAVOX" "$name.kv45" >>"$work/program.out" 2>>"$work/program.err") &
  program_pid=$!
  program_status=""
  wait_until --seconds 60 find_window || fail "no window of the program appeared"
  [ -z "$mapped" ] || return 0
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  wait_until focused || fail "the program's window did not get the focus"
  # The engine has drawn the card and gone idle when the window shows more than one colour (a
  # window not drawn yet is all one) and neither what it shows nor where it is changes for a while.
  settled --seconds 60
  # The menu bar comes into the card window at the program's first pass of its main loop, which a
  # busy machine may hold back until after the card is drawn; the card's top moves down with it.
  # (A window of its own shape has no bar: the wait then ends at its bound.)
  if [ "$bar" = true ]; then wait_until bar_shown || true; fi
}

bar_shown() { [ "$(card_top)" -gt 0 ]; }

# peer NAME PROGRAM: starts a second engine on NAME.kv45 whose Info.plist names the program
# PROGRAM (its Resources folder otherwise the program's own), keeps its process id in peer_pid and
# waits for its card window.
peer() {
  local resources="$work/$2.resources" item
  mkdir -p "$resources"
  for item in "$KV_RESOURCES_DIR"/*; do ln -sf "$item" "$resources/"; done
  rm -f "$resources/Info.plist"
  sed '/<key>CFBundleName<\/key>/{n;s|<string>[^<]*</string>|<string>'"$2"'</string>|}' "$KV_RESOURCES_DIR/Info.plist" \
    >"$resources/Info.plist"
  (cd "$work" && KV_RESOURCES_DIR="$resources" exec "$KV_KESTRAVOX" "$1.kv45" >>"$work/peer.out" 2>>"$work/peer.err") &
  peer_pid=$!
  wait_until --seconds 60 xdotool search --onlyvisible --pid "$peer_pid" || fail "no window of the peer $2 appeared"
}

# The window (the card window unless told) showed the same picture, of more than one colour, in
# its last four snapshots; the colours are read once the picture holds, keeping each look quick.
drawn_and_still() {
  window_xwd "${1:-$window}" "$work/ready.xwd" 2>/dev/null || return 1
  local now
  now="$(md5sum <"$work/ready.xwd") $(xdotool getwindowgeometry "${1:-$window}" 2>/dev/null | tr '\n' ' ')"
  if [ "$now" = "${last_picture:-}" ]; then
    still=$((still + 1))
  else
    still=0
    last_picture=$now
  fi
  [ "$still" -ge 3 ] && many_coloured "$work/ready.xwd"
}

find_window() {
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
  [ -n "$window" ]
}

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }

# The card's top left within the window: below the window's menu bar when it shows one.
card_top() {
  local height
  height=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
  echo $((height - card_height))
}

# red_png FILE WIDTH HEIGHT: writes a PNG of that size, every pixel red.
red_png() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
width, height = int(sys.argv[2]), int(sys.argv[3])
rows = b"".join(b"\0" + b"\xff\0\0" * width for _ in range(height))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
}

# red_window X Y WIDTH HEIGHT: another program's window (ImageMagick's display of a red image) with
# its picture's top left at the screen's point, in front; its id in red_window_id, its process in
# red_pid.
red_window() {
  red_png "$work/red.png" "$3" "$4"
  display -geometry "+$1+$2" "$work/red.png" >/dev/null 2>&1 &
  red_pid=$!
  wait_until --seconds 20 find_red_window || fail "the red window did not appear"
}
find_red_window() {
  red_window_id=$(xdotool search --onlyvisible --name "red.png" 2>/dev/null | head -n1)
  [ -n "$red_window_id" ]
}

# screen_at X Y: the colour the screen shows at the screen's point, as RRGGBB.
screen_at() {
  screenshot screen.xwd
  xwd_pixel "$work/screen.xwd" "$1" "$2"
}

# click X Y [COUNT]: a press and release of the first button at the card's point.
click() {
  xdotool mousemove --window "$window" "$1" $(($2 + $(card_top))) click --repeat "${3:-1}" 1
  sleep 0.3
}

# click_window X Y: a press and release of the first button at a point of the window itself, 0,0
# its top left (the menu bar above the card included).
click_window() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.5
}

# window_size: the window's width and height as the window system has them, "WIDTHxHEIGHT".
window_size() {
  xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h}'
}

# drag X1 Y1 X2 Y2: the first button pressed at one card point, moved in steps to the other and
# released there.
drag() {
  local top step
  top=$(card_top)
  xdotool mousemove --window "$window" "$1" $(($2 + top)) mousedown 1
  sleep 0.2
  for step in 1 2 3 4; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * step / 4)) $(($2 + top + ($4 - $2) * step / 4))
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.3
}

# while_stopped COMMAND...: the input of the command made with the program stopped, so that the
# program, run on, finds all of it waiting, as a busy program does.
while_stopped() {
  local status=0
  kill -STOP "$program_pid"
  "$@" || status=$?
  kill -CONT "$program_pid"
  return "$status"
}

# press X Y / moveto X Y / release: the first button pressed at the card's point, the mouse moved
# there with the button held (in steps, as a hand moves it), the button released.
press() {
  xdotool mousemove --window "$window" "$1" $(($2 + $(card_top))) mousedown 1
  sleep 0.3
}
moveto() {
  local from_x from_y to_x=$1 to_y=$(($2 + $(card_top))) step
  eval "$(xdotool getmouselocation --shell)"
  eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/WIN_/')"
  from_x=$((X - WIN_X)) from_y=$((Y - WIN_Y))
  for step in 1 2 3 4; do
    xdotool mousemove --window "$window" $((from_x + (to_x - from_x) * step / 4)) $((from_y + (to_y - from_y) * step / 4))
    sleep 0.1
  done
  sleep 0.3
}
release() {
  xdotool mouseup 1
  sleep 0.5
}

# holdkey KEY / releasekey KEY: a modifier key held down across the steps between them.
holdkey() { xdotool keydown "$1"; sleep 0.2; }
releasekey() { xdotool keyup "$1"; sleep 0.2; }

# pixel X Y: the colour the window shows at the card's point, as RRGGBB; screen_pixel X Y the
# colour the screen shows there, whatever window (or none) is in front.
pixel() {
  snapshot window.xwd
  xwd_pixel "$work/window.xwd" "$1" $(($2 + $(card_top)))
}
screen_pixel() {
  local left top
  # xdotool's geometry adds the frame's offset to the absolute place once more; xwininfo's is exact.
  read -r left top < <(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd' ')
  screenshot screen.xwd
  xwd_pixel "$work/screen.xwd" $((left + $1)) $((top + $2 + $(card_top)))
}
# screenshot FILE: what the whole screen shows, as an xwd file in the work folder, from one plain
# read of the root window: xwd's own reading of the root gives the program's frameless top-level
# windows over its card window, and what shows through a shaped window's hole, as black, where
# the screen shows them drawn.
screenshot() { import -silent -window root "xwd:$work/$1"; }
xwd_pixel() {
  PYTHONPATH="$driver_dir" python3 - "$@" <<'PY'
import sys
from xwdshot import Shot
print("%06X" % Shot(sys.argv[1]).colour(int(sys.argv[2]), int(sys.argv[3])))
PY
}

# xwd_rows FILE X Y WIDTH HEIGHT: the rows of the xwd FILE's rectangle (the file's own
# coordinates), top to bottom, as runs of equal rows: "RRGGBBxN" for N rows of that one colour,
# "mixedxN" for rows of more than one; runs separated by spaces. A plotted icon compares as a whole.
xwd_rows() {
  PYTHONPATH="$driver_dir" python3 - "$@" <<'PY'
import sys
from xwdshot import Shot
shot = Shot(sys.argv[1])
x0, y0, width, height = map(int, sys.argv[2:6])
rows = []
for y in range(y0, y0 + height):
    colours = {shot.colour(x, y) for x in range(x0, x0 + width)}
    rows.append("%06X" % colours.pop() if len(colours) == 1 else "mixed")
runs = []
for row in rows:
    if runs and runs[-1][0] == row:
        runs[-1][1] += 1
    else:
        runs.append([row, 1])
print(" ".join("%sx%d" % (row, count) for row, count in runs))
PY
}

# typetext TEXT: the keys of the text, typed as a person would.
typetext() {
  xdotool type --delay 30 "$1"
  sleep 0.3
}

# keys KEY...: keys by name as xdotool names them (Return, BackSpace, Left, ctrl+period...).
keys() {
  xdotool key --delay 30 "$@"
  sleep 0.3
}

# dialog: waits for a dialog of the program (a visible window of its own besides the card window)
# and gives it the focus, so that the keys that follow go to it.
dialog() {
  wait_until find_dialog || fail "no dialog of the program appeared"
  xdotool windowactivate --sync "$dialog_window" >/dev/null 2>&1 || true
  wait_until dialog_focused || fail "the dialog did not get the focus"
  sleep 0.3
}

find_dialog() {
  dialog_window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window" | head -n1)
  [ -n "$dialog_window" ]
}
dialog_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog_window" ]; }
# no_dialog: no window of the program shows besides the card window.
no_dialog() { ! find_dialog; }

# transient_for WINDOW: the window (decimal id, as xdotool gives them) that WINDOW says it belongs
# to (its WM_TRANSIENT_FOR), empty when none.
transient_for() {
  xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p' |
    while read -r id; do printf '%d\n' "$id"; done
}

# stacked_above WINDOW OTHER: "above" when the window manager stacks WINDOW above OTHER (what
# the screen then shows where both lie is WINDOW's), else "below".
stacked_above() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' |
    while read -r id; do printf '%d\n' "$id"; done | awk -v w="$1" -v o="$2" '
      $1 == w {wat = NR} $1 == o {oat = NR}
      END {print (wat && oat && wat > oat) ? "above" : "below"}'
}

# dialog_item_rect N: the global rectangle of item N of the dialog shown last, as "left top right
# bottom", from the program's trace (the program runs with KV_DIALOG_TRACE set).
dialog_item_rect() {
  local r
  r=$(grep -o "dialog item $1: .*" "$work/program.err" | tail -n1 | sed 's/^[^:]*: //')
  [ -n "$r" ] || fail "no trace of dialog item $1"
  echo "${r//,/ }"
}
# dialog_item N: the global centre of item N of the dialog shown last.
dialog_item() {
  local l t r b
  read -r l t r b <<<"$(dialog_item_rect "$1")"
  echo "$(((l + r) / 2)) $(((t + b) / 2))"
}

# dropsink X Y: starts the file-manager stand-in with its window's top left at the screen's point;
# what is dropped on it goes to dropped.log in the work folder.
dropsink() {
  : >"$work/dropped.log"
  "$KV_DROPSINK" "$work/dropped.log" "$1" "$2" >/dev/null 2>&1 &
  sink_pid=$!
  wait_until --seconds 60 xdotool search --onlyvisible --pid "$sink_pid" || fail "the drop sink did not appear"
  sleep 0.5
}

# dragsource KIND PAYLOAD X Y: starts the stand-in as a drag source of text (--text) or a file
# (--file) with its window's top left at the screen's point.
dragsource() {
  "$KV_DROPSINK" "$1" "$2" "$3" "$4" >/dev/null 2>&1 &
  sink_pid=$!
  wait_until --seconds 60 xdotool search --onlyvisible --pid "$sink_pid" || fail "the drag source did not appear"
  sleep 0.5
}

# drag_in SX SY X Y: the first button pressed at the screen's point (another program's window),
# moved in steps to the card's point and released there.
drag_in() {
  local top step to_x to_y
  top=$(card_top)
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.3
  xdotool mousemove --window "$window" "$3" $(($4 + top))
  eval "$(xdotool getmouselocation --shell)"
  to_x=$X to_y=$Y
  xdotool mousemove "$1" "$2"
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(($1 + (to_x - $1) * step / 8)) $(($2 + (to_y - $2) * step / 8))
    sleep 0.15
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.8
}

# drag_out X Y SX SY: the first button pressed at the card's point, moved in steps to the screen's
# point (another program's window) and released there.
drag_out() {
  local top step from_x from_y
  top=$(card_top)
  xdotool mousemove --window "$window" "$1" $(($2 + top)) mousedown 1
  sleep 0.3
  eval "$(xdotool getmouselocation --shell)"
  from_x=$X from_y=$Y
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((from_x + ($3 - from_x) * step / 8)) $((from_y + ($4 - from_y) * step / 8))
    sleep 0.15
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.8
}

# listen_bells: from now on each bell the display rings (the program's beep) is a line of bells.log
# in the work folder, and `bells` counts them.
listen_bells() {
  : >"$work/bells.log"
  printf 'Bell() shell "echo bell >>%s/bells.log"\n' "$work" >"$work/bells.cfg"
  xkbevd -cfg "$work/bells.cfg" >"$work/bells.out" 2>&1 &
  bell_pid=$!
  # The daemon rings once as it starts: that bell is not the program's.
  wait_until grep -q "Executing shell command" "$work/bells.out" || fail "nothing listens for the bell"
  : >"$work/bells.log"
}
bells() { wc -l <"$work/bells.log"; }

# watch_windows: from now on the screen's top-level windows made, placed, shown and gone (the
# root window's substructure events) are recorded in windows.log of the work folder, so that a
# window too brief to be seen by looking, such as an animation's, is still read by `windows_shown`.
watch_windows() {
  xev -root -event substructure -event property >"$work/windows.log" 2>/dev/null &
  watch_pid=$!
  # The recording has begun once it holds the mark set on the root window.
  wait_until watch_marked || fail "nothing records the windows"
}
watch_marked() {
  xprop -root -f _KV_WATCH 8s -set _KV_WATCH on
  grep -q "(_KV_WATCH)" "$work/windows.log"
}
# windows_shown: each window recorded as shown, in the order shown, as "LEFT TOP WIDTH HEIGHT STATE"
# (its place and size when it was shown; STATE "gone" once it was hidden or destroyed, else "shown").
windows_shown() {
  python3 - "$work/windows.log" <<'PY'
import re, sys
place, shown = {}, []
for block in open(sys.argv[1]).read().split("\n\n"):
    kind, ids = block.strip().split(" ", 1)[0], re.findall(r"\bwindow (0x[0-9a-f]+)", block)
    if not ids:
        continue
    window, geometry = ids[-1], re.search(r"\((-?\d+),(-?\d+)\), width (\d+), height (\d+)", block)
    if geometry and kind in ("CreateNotify", "ConfigureNotify"):
        place[window] = list(geometry.groups())
    elif kind == "MapNotify" and window in place:
        shown.append([window] + place[window] + ["shown"])
    elif kind in ("UnmapNotify", "DestroyNotify"):
        for entry in shown:
            if entry[0] == window:
                entry[5] = "gone"
for entry in shown:
    print(" ".join(entry[1:]))
PY
}

# watch_cursor SECONDS FILE: in the background, the cursor the X server shows (read through XFIXES)
# every 50 ms for the seconds given, into the work folder's FILE as "<milliseconds> <image hash>"
# lines; `wait "$cursor_watch"` waits for its end.
watch_cursor() {
  "$KV_CURSORIMAGE" "$1" >"$work/$2" &
  cursor_watch=$!
}

# cursor_now: the hash of the cursor's image the X server shows now (as watch_cursor writes it).
cursor_now() { "$KV_CURSORIMAGE" 0 | cut -d' ' -f2; }

# click_at X Y: a press and release of the first button at the screen's point.
click_at() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

# close_window [TITLE]: a polite close of the window (the close box), as the window manager asks it;
# waits for the program to end and keeps its exit status in program_status.
close_window() {
  if [ $# -gt 0 ]; then wmctrl -c "$1"; else wmctrl -i -c "$window"; fi
  wait_until program_ended || fail "the program did not end after its window closed"
}

# lose_display: the X server goes away under the program (the window manager with it), as when a
# session ends; waits for the program to end and keeps its exit status in program_status. A check
# that goes on after it starts a new display with start_display.
lose_display() {
  stop "$xvfb_pid" "$wm_pid"
  wait "$xvfb_pid" "$wm_pid" 2>/dev/null || true
  xvfb_pid="" wm_pid=""
  wait_until program_ended || fail "the program did not end after its display went away"
}

program_ended() {
  running "$program_pid" && return 1
  if [ -z "$program_status" ]; then
    local status=0
    wait "$program_pid" || status=$?
    program_status=$status
  fi
}

# many_coloured FILE: whether the xwd FILE shows more than one colour (a window drawn into, not
# only filled).
many_coloured() {
  PYTHONPATH="$driver_dir" python3 - "$1" <<'PY'
import sys
from xwdshot import Shot
sys.exit(1 if Shot(sys.argv[1]).uniform() else 0)
PY
}

# inked X1 Y1 X2 Y2: how many pixels of the card's rectangle the window shows in a colour other than
# white (read from the screen, so only what was drawn and flushed counts).
inked() {
  snapshot shot.xwd
  PYTHONPATH="$driver_dir" python3 - "$work/shot.xwd" "$1" $(($2 + $(card_top))) "$3" $(($4 + $(card_top))) <<'PY'
import sys
from xwdshot import Shot
shot = Shot(sys.argv[1])
x1, y1, x2, y2 = map(int, sys.argv[2:6])
print(sum(1 for y in range(y1, y2) for x in range(x1, x2) if shot.colour(x, y) != 0xFFFFFF))
PY
}

# snapshot FILE [WINDOW]: what the window (another of the program's, such as a dialog, when given)
# shows now, kept in the work folder for `blackened`, `changed` and `colour_count`. xwd also reads
# the attributes of every window over the one it reads, and fails when one of them goes meanwhile
# (a help tag the program replaces, a values window it disposes): it reads again until a read
# holds, while the window itself is there.
snapshot() {
  wait_until --seconds 10 window_xwd "${2:-$window}" "$work/$1" || window_xwd "${2:-$window}" "$work/$1"
}
window_xwd() { xwd -silent -id "$1" >"$2"; }

# colour_count FILE RRGGBB [X1 Y1 X2 Y2]: how many pixels of the snapshot FILE (of its rectangle,
# in the file's own coordinates, when given) show exactly that colour.
colour_count() {
  PYTHONPATH="$driver_dir" python3 - "$work/$1" "$2" "${@:3}" <<'PY'
import sys
from xwdshot import Shot
shot, colour = Shot(sys.argv[1]), int(sys.argv[2], 16)
x1, y1, x2, y2 = map(int, sys.argv[3:7]) if len(sys.argv) > 3 else (0, 0, shot.width, shot.height)
print(sum(1 for y in range(y1, y2) for x in range(x1, x2) if shot.colour(x, y) == colour))
PY
}

# shown FILE X Y [X Y]...: the colours the snapshot FILE shows at the card's points, as RRGGBB
# separated by spaces (one look at the file for all of them).
shown() {
  local file=$1 top
  shift
  top=$(card_top)
  PYTHONPATH="$driver_dir" python3 - "$work/$file" "$top" "$@" <<'PY'
import sys
from xwdshot import Shot
shot = Shot(sys.argv[1])
top, points = int(sys.argv[2]), list(map(int, sys.argv[3:]))
print(" ".join("%06X" % shot.colour(x, y + top) for x, y in zip(points[::2], points[1::2])))
PY
}

# coloured FILE RRGGBB X1 Y1 X2 Y2: how many pixels of the card's rectangle the snapshot FILE shows
# in exactly that colour.
coloured() { colour_count "$1" "$2" "$3" $(($4 + $(card_top))) "$5" $(($6 + $(card_top))); }

# carets FILE X1 Y1 X2 Y2 [HEIGHT]: the card's x of each insertion caret the snapshot FILE shows in the
# rectangle, separated by spaces (none: empty): a caret is a column of black at least HEIGHT pixels
# tall (12 unless told, taller than a letter's stem), side by side columns counting as one.
carets() {
  PYTHONPATH="$driver_dir" python3 - "$work/$1" "$2" $(($3 + $(card_top))) "$4" $(($5 + $(card_top))) "${6:-12}" <<'PY'
import sys
from xwdshot import Shot
shot = Shot(sys.argv[1])
x1, y1, x2, y2, height = map(int, sys.argv[2:7])
def black(x, y):
    return shot.colour(x, y) == 0
def tall(x):
    run = longest = 0
    for y in range(y1, y2):
        run = run + 1 if black(x, y) else 0
        longest = max(longest, run)
    return longest >= height
columns = [x for x in range(x1, x2) if tall(x)]
print(" ".join(str(x) for x in columns if x - 1 not in columns))
PY
}

# ink_runs FILE X1 Y1 X2 Y2: the card's column ranges "LEFT-RIGHT" (right exclusive) of the runs of
# side by side columns that hold a dark pixel in the snapshot FILE's rectangle, left to right and
# separated by spaces: the glyphs of a line of text, where they do not touch.
ink_runs() {
  PYTHONPATH="$driver_dir" python3 - "$work/$1" "$2" $(($3 + $(card_top))) "$4" $(($5 + $(card_top))) <<'PY'
import sys
from xwdshot import Shot
shot = Shot(sys.argv[1])
x1, y1, x2, y2 = map(int, sys.argv[2:6])
def dark(x, y):
    v = shot.colour(x, y)
    return (v >> 16) + ((v >> 8) & 0xFF) + (v & 0xFF) < 3 * 0x60
inked = [any(dark(x, y) for y in range(y1, y2)) for x in range(x1, x2)]
runs, begin = [], None
for i, ink in enumerate(inked + [False]):
    if ink and begin is None:
        begin = i
    elif not ink and begin is not None:
        runs.append("%d-%d" % (x1 + begin, x1 + i))
        begin = None
print(" ".join(runs))
PY
}

# coloured_box FILE RRGGBB X1 Y1 X2 Y2: the card's rectangle "LEFT TOP RIGHT BOTTOM" that bounds the
# pixels of exactly that colour in the snapshot FILE's rectangle ("none" when there are none), as
# where a selection's highlight shows.
coloured_box() {
  PYTHONPATH="$driver_dir" python3 - "$work/$1" "$2" "$3" "$4" "$5" "$6" "$(card_top)" <<'PY'
import sys
from xwdshot import Shot
shot = Shot(sys.argv[1])
colour, (x1, y1, x2, y2, top) = int(sys.argv[2], 16), map(int, sys.argv[3:8])
hits = [(x, y) for y in range(y1, y2) for x in range(x1, x2) if shot.colour(x, y + top) == colour]
if not hits:
    print("none")
else:
    xs, ys = [x for x, _ in hits], [y for _, y in hits]
    print(min(xs), min(ys), max(xs) + 1, max(ys) + 1)
PY
}

# blackened BEFORE AFTER X1 Y1 X2 Y2: how many pixels of the card's rectangle are black in the
# snapshot AFTER and were not black in the snapshot BEFORE.
blackened() { count_pixels black "$@"; }

# underline_run FILE X1 Y1 X2 Y2: "underlined" when the snapshot FILE shows, inside the card's
# rectangle, a row of at least 10 pixels of one mid grey (an input method's raw-text underline),
# else "none".
underline_run() {
  PYTHONPATH="$driver_dir" python3 - "$work/$1" "$2" $(($3 + $(card_top))) "$4" $(($5 + $(card_top))) <<'PY'
import sys
from xwdshot import Shot
shot = Shot(sys.argv[1])
x1, y1, x2, y2 = map(int, sys.argv[2:6])
def grey(x, y):
    v = shot.colour(x, y)
    r, g, b = v >> 16, (v >> 8) & 0xFF, v & 0xFF
    return v if 0x40 <= r <= 0xC0 and abs(r - g) < 8 and abs(r - b) < 8 else None
for y in range(y1, y2):
    run, last = 0, None
    for x in range(x1, x2):
        v = grey(x, y)
        run = run + 1 if v is not None and v == last else (1 if v is not None else 0)
        last = v
        if run >= 10:
            print("underlined")
            sys.exit()
print("none")
PY
}

# changed BEFORE AFTER X1 Y1 X2 Y2: how many pixels of the card's rectangle differ between the
# snapshots BEFORE and AFTER.
changed() { count_pixels changed "$@"; }

# count_pixels black|changed BEFORE AFTER X1 Y1 X2 Y2: the count of blackened or changed.
count_pixels() {
  PYTHONPATH="$driver_dir" python3 - "$1" "$work/$2" "$work/$3" "$4" $(($5 + $(card_top))) "$6" $(($7 + $(card_top))) <<'PY'
import sys
from xwdshot import Shot
mode, before, after = sys.argv[1], Shot(sys.argv[2]), Shot(sys.argv[3])
x1, y1, x2, y2 = map(int, sys.argv[4:8])
if mode == "black":
    counted = lambda x, y: after.colour(x, y) == 0 and before.colour(x, y) != 0
else:
    counted = lambda x, y: before.colour(x, y) != after.colour(x, y)
print(sum(1 for y in range(y1, y2) for x in range(x1, x2) if counted(x, y)))
PY
}

# expect LABEL ACTUAL EXPECTED: the check fails unless ACTUAL is EXPECTED.
expect() {
  [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"
  echo "ok: $1"
}

# eventually LABEL EXPECTED COMMAND...: expect on what the command writes, asked again until it is
# EXPECTED for at most 30 seconds: for what the program shows once it has handled the input sent
# before, which a busy machine delays.
eventually() {
  local label=$1 expected=$2 actual="" deadline=$((SECONDS + 30))
  shift 2
  until actual=$("$@" 2>/dev/null) && [ "$actual" = "$expected" ]; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.1
  done
  expect "$label" "$actual" "$expected"
}

# clipboard_holds TYPE FILE: what the clipboard offers as TYPE, into the work folder's FILE; fails
# while it offers nothing of that type, so `wait_until clipboard_holds ...` waits for a copy.
clipboard_holds() {
  xclip -selection clipboard -o -t "$1" >"$work/$2" 2>/dev/null && [ -s "$work/$2" ]
}

# drawn_over FILE X1 Y1 X2 Y2: the window shows something else in the card's rectangle than the
# snapshot FILE; `wait_until drawn_over ...` waits for the program to draw what the input made, as
# before letting go of a key that the program reads while it handles the input.
drawn_over() {
  snapshot now.xwd
  [ "$(changed "$1" now.xwd "$2" "$3" "$4" "$5")" -gt 0 ]
}

# shows_other X Y COLOUR: the window shows another colour than COLOUR at the card's point.
shows_other() { [ "$(pixel "$1" "$2")" != "$3" ]; }

# black LABEL X Y / white LABEL X Y: the check fails unless the window shows black (white) there.
black() { eventually "$1" 000000 pixel "$2" "$3"; }
white() { eventually "$1" FFFFFF pixel "$2" "$3"; }

# settled [--seconds N] [WINDOW]: waits (as wait_until does) until the window (the card window
# unless told) is drawn and still, as launch does: for a check that next looks at the whole of what
# the input before made.
settled() {
  local bound=()
  if [ "${1:-}" = --seconds ]; then bound=(--seconds "$2"); shift 2; fi
  last_picture="" still=0
  wait_until "${bound[@]}" drawn_and_still "$@" || fail "the window ${1:-$window} was not drawn and still"
}

# shellcheck disable=SC2046
start_display $(sed -n 's/^# display: //p' "$check" | head -n1)
cd "$work"
# shellcheck source=/dev/null
source "$check"
