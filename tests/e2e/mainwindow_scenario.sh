#!/usr/bin/env bash
# The planetarium window on a real X server: started with "--place 3" it
# shows the planisphere and the chart; the corner button makes it cover the
# screen and, pressed again, brings back its old bounds; SIGTERM closes it as
# the close button does, so the system file is written again, whole and
# unchanged in content.
#
#   tests/e2e/mainwindow_scenario.sh PROGRAM [OUTDIR]
#
# Exit status 0 passed, 1 failed, 77 skipped (X tools missing). Every wait is
# bounded (a guard against a hang, not a timing). Screenshots go to OUTDIR.
set -u
prog=${1:?program}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

fail() { echo "FAIL: $*"; exit 1; }
step() { echo "-- $*"; }

work=$(mktemp -d)
xvfb_pid= app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Our own display.
display=
for n in $(seq 150 220); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    [ -e "/tmp/.X11-unix/X$n" ] && { display=":$n"; break; }
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
[ -n "$display" ] || fail "no free X display"
export DISPLAY=$display

# Waits up to $1 seconds for the command to succeed.
wait_for() {
    local limit=$1
    shift
    for _ in $(seq $((limit * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
geometry() { xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)='; }
# Largest channel value (0..1) in a rectangle of the screen: w h x y.
brightest() {
    import -window root -crop "$1x$2+$3+$4" +repage -format "%[fx:maxima]" info: 2>/dev/null
}
is_dark() { awk -v v="$1" 'BEGIN { exit !(v < 0.02) }'; }

step "start with --place 3"
QT_QPA_PLATFORM=xcb "$prog" --workdir "$work" --place 3 >"$out/program.log" 2>&1 &
app_pid=$!
find_window() { wid=$(xdotool search --onlyvisible --name "^Orvane III$" 2>/dev/null | head -1); [ -n "$wid" ]; }
wait_for 20 find_window || fail "no window within 20 s"
eval "$(geometry)"
x0=$X y0=$Y w0=$WIDTH h0=$HEIGHT
[ "$w0" = 800 ] && [ "$h0" = 600 ] || fail "window is ${w0}x$h0, not 800x600"

step "planisphere and chart are drawn"
chart_drawn() { ! is_dark "$(brightest 300 300 $((x0 + 400)) $((y0 + 60)))"; }
wait_for 20 chart_drawn || fail "the chart stays black"
import -window root "$out/mainwindow.png"
disc=$(brightest 120 120 $((x0 + 88)) $((y0 + 84)))
is_dark "$disc" && fail "the planisphere disc is black"
for corner in "$((x0 + 9)) $((y0 + 5))" "$((x0 + 281)) $((y0 + 5))"; do
    set -- $corner
    is_dark "$(brightest 6 6 "$1" "$2")" || fail "the disc's frame corner at $1,$2 is not black"
done

step "corner button: full screen"
xdotool mousemove $((x0 + 782)) $((y0 + 8)) click 1
covers() { eval "$(geometry)"; [ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ]; }
wait_for 10 covers || fail "full screen gives $(geometry | tr '\n' ' ')"
import -window root "$out/mainwindow_full.png"

step "corner button again: the old bounds"
xdotool mousemove $((1280 - 26 + 8)) 8 click 1
restored() { eval "$(geometry)"; [ "$X" = "$x0" ] && [ "$Y" = "$y0" ] && [ "$WIDTH" = "$w0" ] && [ "$HEIGHT" = "$h0" ]; }
wait_for 10 restored || fail "leaving full screen gives $(geometry | tr '\n' ' ')"

step "SIGTERM closes as the close button"
sys="$work/Sysinfo.dat"
cp "$sys" "$out/Sysinfo.before"
inode=$(stat -c %i "$sys")
kill -TERM "$app_pid"
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 20 ended || fail "still running 20 s after SIGTERM"
wait "$app_pid"
status=$?
app_pid=
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
[ "$(stat -c %s "$sys")" = 13096 ] || fail "Sysinfo.dat is $(stat -c %s "$sys") bytes"
[ "$(stat -c %i "$sys")" != "$inode" ] || fail "Sysinfo.dat was not written again"
cmp -s "$sys" "$out/Sysinfo.before" || fail "Sysinfo.dat changed in content"
echo "PASS: main window scenario (screenshots in $out)"
