#!/usr/bin/env bash
# Start-up time and memory of the planetarium on a virtual display.
#
#   tools/startup_time.sh [PROGRAM] [RUNS]
#
# Starts PROGRAM (default build/bin/orvane3) with "--place 1" on a fresh
# working folder and its own Xvfb display, RUNS times (default 5), and for
# each run reports:
#   mapped   seconds from the start until the window "Orvane III" is mapped
#   painted  seconds until a screenshot of the window shows the chart drawn
#            (an upper bound: the end of the first capture that shows it)
#   peak_mb  peak resident memory (VmHWM) once the window is painted
# The program is then ended with SIGTERM, which closes it as the close button
# does. Needs Xvfb, xdotool and ImageMagick's import.
set -u
prog=${1:-build/bin/orvane3}
runs=${2:-5}
limit=20 # seconds; a guard against a window that never comes

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "startup_time: $tool is missing" >&2; exit 2; }
done
[ -x "$prog" ] || { echo "startup_time: $prog is not a program" >&2; exit 2; }

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

display=
xvfb_pid=
start_display() {
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && { display=":$n"; return 0; }
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null
    done
    echo "startup_time: no free display" >&2
    exit 1
}

work=$(mktemp -d)
cleanup() {
    [ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
start_display

printf "%-4s %8s %8s %8s\n" run mapped painted peak_mb
sum_m=0 sum_p=0 max_mb=0 ok=0
for run in $(seq "$runs"); do
    dir="$work/run$run"
    mkdir -p "$dir"
    t0=$(now)
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$prog" --workdir "$dir" --place 1 \
        >"$dir/out.log" 2>&1 &
    app_pid=$!
    wid= t_map= t_paint=
    while [ "$(since "$t0" "$(now)" | cut -d. -f1)" -lt "$limit" ]; do
        if [ -z "$wid" ]; then
            wid=$(DISPLAY=$display xdotool search --onlyvisible --name "^Orvane III$" 2>/dev/null | head -1)
            [ -n "$wid" ] && t_map=$(now)
            continue
        fi
        # The chart's upper middle: lit once stars, lines or grid are drawn.
        max=$(DISPLAY=$display import -window "$wid" -crop 300x300+350+40 +repage \
              -format "%[fx:maxima]" info: 2>/dev/null)
        if [ -n "$max" ] && awk -v m="$max" 'BEGIN { exit !(m > 0.05) }'; then
            t_paint=$(now)
            break
        fi
    done
    if [ -z "$t_paint" ]; then
        echo "startup_time: run $run: no painted window within ${limit}s" >&2
        kill -KILL "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
        app_pid=
        continue
    fi
    hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$app_pid/status" 2>/dev/null)
    mb=$(awk -v k="${hwm:-0}" 'BEGIN { printf "%.1f", k / 1024 }')
    kill -TERM "$app_pid"
    for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
    m=$(since "$t0" "$t_map")
    p=$(since "$t0" "$t_paint")
    printf "%-4s %8s %8s %8s\n" "$run" "$m" "$p" "$mb"
    sum_m=$(awk -v a="$sum_m" -v b="$m" 'BEGIN { print a + b }')
    sum_p=$(awk -v a="$sum_p" -v b="$p" 'BEGIN { print a + b }')
    max_mb=$(awk -v a="$max_mb" -v b="$mb" 'BEGIN { print (b > a ? b : a) }')
    ok=$((ok + 1))
done
[ "$ok" -gt 0 ] || exit 1
awk -v m="$sum_m" -v p="$sum_p" -v n="$ok" -v mb="$max_mb" \
    'BEGIN { printf "mean %8.3f %8.3f %8s (peak of all runs)\n", m / n, p / n, mb }'
