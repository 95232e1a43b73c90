#!/usr/bin/env bash
# End-to-end test: the real program on a virtual X display, driven with real
# input (xdotool) and checked through screenshots (ImageMagick's import).
#
#   real_display.sh PROGRAM OUTDIR [BUILD_TYPE]
#
# Runs itself again under `xvfb-run -a` (a display of its own), starts
# PROGRAM on the xcb platform with a fresh working folder, and leaves its
# screenshots in OUTDIR. The scenarios run once without a window manager
# and, in a release build (BUILD_TYPE Release, RelWithDebInfo or
# MinSizeRel), once more under openbox, with that pass's screenshots in
# OUTDIR/openbox and the window-manager checks' own in OUTDIR. Every wait
# for a window is bounded. Exits 77 (a skip for CTest) when the X tools are
# missing and cannot be installed.
set -u
prog=$1
out=$2
build_type=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
limit=20 # seconds to wait for a window; a hang guard, not a measurement
# In the sanitizer build, leaks inside the X platform's system libraries are
# not ours to report.
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

if [ -z "${ORV_E2E_INSIDE:-}" ]; then
    missing=()
    for tool in xvfb-run Xvfb xdotool xwininfo import convert python3; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        bash "$here/../../tools/install-deps.sh" >/dev/null 2>&1 || true
        for tool in "${missing[@]}"; do
            if ! command -v "$tool" >/dev/null; then
                echo "SKIP: the real-display test needs $tool (tools/install-deps.sh installs it)"
                exit 77
            fi
        done
    fi
    mkdir -p "$out"
    pass() { # pass WM OUTDIR : one run of the scenarios on a display of its own
        ORV_E2E_INSIDE=1 ORV_E2E_WM=$1 ORV_E2E_TOP=$out \
            xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$prog" "$2"
    }
    echo "=== without a window manager"
    pass none "$out"
    status=$?
    case "$build_type" in
    Release | RelWithDebInfo | MinSizeRel)
        command -v openbox >/dev/null || bash "$here/../../tools/install-deps.sh" >/dev/null 2>&1 || true
        if command -v openbox >/dev/null; then
            echo "=== under openbox"
            mkdir -p "$out/openbox"
            pass openbox "$out/openbox" || status=1
        else
            echo "FAIL: the openbox pass needs openbox (tools/install-deps.sh installs it)"
            status=1
        fi
        ;;
    *) echo "(the openbox pass runs in release builds only)" ;;
    esac
    echo "=== a desktop scale of 2 on a 3840 x 2160 screen"
    ORV_E2E_INSIDE=1 ORV_E2E_WM=none ORV_E2E_TOP=$out ORV_E2E_SCALE=2 \
        xvfb-run -a -s "-screen 0 3840x2160x24 -nolisten tcp" bash "$0" "$prog" "$out" || status=1
    exit "$status"
fi

# ------------------------------------------------------------- inside Xvfb
work=$(mktemp -d /tmp/orv_e2e.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wm=${ORV_E2E_WM:-none}
top=${ORV_E2E_TOP:-$out}
check() { # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

start() { # start TAG ARGS... : runs the program on the xcb platform
    local tag=$1
    shift
    QT_QPA_PLATFORM=xcb "$prog" --workdir "$work/folder" "$@" >"$work/$tag.out" 2>"$work/$tag.err" &
    pid=$!
    pids+=("$pid")
}

window() { # window REGEX : the id of the visible window whose whole name matches
    timeout "$limit" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}

gone() { # gone REGEX : waits until no visible window has a matching name
    local i
    for i in $(seq $((limit * 10))); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

settles() { # settles COMMAND... : retries until it succeeds
    local i
    for i in $(seq $((limit * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

unmapped() { # unmapped WIN : waits until the window is no longer shown
    local i
    for i in $(seq $((limit * 10))); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

ended() { # ended PID : waits for the process; its status in $status
    local i
    for i in $(seq $((limit * 10))); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            status=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

geometry() { # geometry WIN : sets wx wy ww wh, the inside of the window on the screen
    eval "$(xdotool getwindowgeometry --shell "$1")"
    wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
    # Under a window manager xdotool's position is off by the frame; the
    # absolute position of the window's inside is xwininfo's.
    if [ "$wm" != none ]; then
        local info
        info=$(xwininfo -id "$1" 2>/dev/null)
        wx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
        wy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    fi
}

click() { # click WIN X Y [BUTTON] : a press and release inside the window
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

pixel() { # pixel PNG X Y : "r,g,b"
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# Share of red-dominated pixels in a box of the screenshot, in percent.
reds() { # reds PNG X Y W H
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx "r>0.4 && g<0.2 && b<0.2" -format "%[fx:int(100*mean+.5)]" info:
}

# Share of lit pixels (any channel above 10%) in a box, in per mille.
lit() { # lit PNG X Y W H
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx "max(r,max(g,b))>0.1" -format "%[fx:int(1000*mean+.5)]" info:
}

differs() { # differs PNG PNG X Y W H : pixels that differ in a box (AE, 10% fuzz)
    convert "$1" -crop "$5x$6+$3+$4" +repage "$work/a.png"
    convert "$2" -crop "$5x$6+$3+$4" +repage "$work/b.png"
    compare -fuzz 10% -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1
}

sysinfo() { # sysinfo : "size count name4" of the system file
    python3 - "$work/folder/Sysinfo.dat" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
n = struct.unpack_from("<i", b, 492)[0] if len(b) >= 496 else -1
name = b[496 + 3 * 80:496 + 4 * 80].split(b"\0")[0].decode("latin-1") if len(b) >= 816 else ""
print(len(b), n, name)
PY
}

# The planetarium window at a desktop scale: its size and the chart frame's
# through xwininfo and the screenshot, the chart drawn; the window alone is
# cut out of the screenshot as e2e_window_SCALEx.png (the README's
# pictures come from these).
sizes_at_scale() { # sizes_at_scale WIN SCALE SHOT
    local info w h ax ay sc=$2 shot=$3
    info=$(xwininfo -id "$1" 2>/dev/null)
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    ax=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    ay=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    check "xwininfo: the window is 800 x 600 times $sc ($w x $h)" [ "$w $h" = "$((800 * sc)) $((600 * sc))" ]
    # The chart's maroon frame stands at 312, 4, 476 x 499 design pixels.
    local cl=$((ax + 312 * sc)) ct=$((ay + 4 * sc)) cw=$((476 * sc)) ch=$((499 * sc))
    chart_lit() {
        import -window root "$shot"
        [ "$(lit "$shot" $((cl + 80 * sc)) $((ct + 50 * sc)) $((300 * sc)) $((300 * sc)))" -ge 5 ]
    }
    check "the chart is drawn at scale $sc" settles chart_lit
    # The frame's line is one pixel of the layout, $sc device pixels, wide;
    # its right and bottom lines end one device pixel short of the edge at
    # scale 2.
    local r=$((cl + cw - sc)) b=$((ct + ch - sc))
    check "the chart is 476 x 499 times $sc: its frame's left, right, top and bottom lines" \
        [ "$(pixel "$shot" "$cl" $((ct + ch / 2)))/$(pixel "$shot" "$r" $((ct + ch / 2)))/$(pixel "$shot" $((cl + cw / 2)) "$ct")/$(pixel "$shot" $((cl + cw / 4)) "$b")" = "128,0,0/128,0,0/128,0,0/128,0,0" ]
    check "and nothing of it beyond them" \
        [ "$(pixel "$shot" $((cl + cw)) $((ct + ch / 2)))/$(pixel "$shot" $((cl + cw / 4)) $((ct + ch)))" = "0,0,0/0,0,0" ]
    check "the planisphere's disc is drawn at scale $sc" \
        [ "$(lit "$shot" $((ax + 88 * sc)) $((ay + 84 * sc)) $((120 * sc)) $((120 * sc)))" -ge 5 ]
    convert "$shot" -crop "${w}x${h}+${ax}+${ay}" +repage "$top/e2e_window_${sc}x.png"
}

# Rows of the find box's maroon field down one column of a screenshot.
field_rows() { # field_rows PNG X Y H
    convert "$1" -crop "1x$4+$2+$3" +repage txt:- | grep -c "(128,0,0)"
}

# The user scale on the large screen at a desktop scale of 1 (room for
# 200 %): ctrl+plus and ctrl+equal raise it to 200 %, the window grows to
# 1600 x 1200, the find box opens at that scale with the keyboard in its
# field (its maroon field twice as high as at 100 %) and so does the key
# help; ctrl+0 goes back to 100 %.
user_scale() {
    start user_scale --place 3
    main=$(window "Orvane III")
    if [ -z "$main" ]; then
        fail "no planetarium window for the user scale"
        cat "$work/user_scale.err"
        return
    fi
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key F9 ctrl+plus ctrl+equal ctrl+equal ctrl+equal
    local info w="" h=""
    sized() {
        info=$(xwininfo -id "$main" 2>/dev/null)
        w=$(sed -n 's/.*Width: *//p' <<<"$info")
        h=$(sed -n 's/.*Height: *//p' <<<"$info")
        [ "$w $h" = "1600 1200" ]
    }
    settles sized || true
    check "ctrl+plus and three ctrl+equal raise the user scale to 200 %: the window is 1600 x 1200 ($w x $h)" \
        [ "$w $h" = "1600 1200" ]
    geometry "$main"
    local x0=$wx y0=$wy rows100 rows200
    # The box stands on the chart's top edge, centred on the chart (from
    # 312 design pixels to 12 short of the window's right edge; the window
    # stays 1600 pixels wide); its field from y 12 down.
    find_box_at() { # find_box_at SCALE SHOT
        local cx=$(((300 * $1 / 100 + 1600) / 2))
        xdotool key F9 ctrl+f
        sleep 0.3
        import -window root "$work/find_empty.png"
        xdotool type --delay 30 "sir"
        sleep 0.3
        import -window root "$work/find_typed.png"
        convert "$work/find_typed.png" -crop "1600x1200+$x0+$y0" +repage "$out/$2"
        check "at $1 %, the text typed went into the find box: its list shows matches" \
            [ "$(differs "$work/find_empty.png" "$work/find_typed.png" $((x0 + cx - 200 * $1 / 100)) $((y0 + 38 * $1 / 100)) $((400 * $1 / 100)) $((40 * $1 / 100)))" -gt 100 ]
        field=$(field_rows "$work/find_typed.png" $((x0 + cx)) $((y0 + 12 * $1 / 100)) $((60 * $1 / 100)))
        xdotool key Escape
        sleep 0.2
    }
    find_box_at 200 e2e_user_scale_200_find.png
    rows200=$field
    xdotool key F1
    sleep 0.5
    import -window root "$work/key_help_200.png"
    convert "$work/key_help_200.png" -crop "1800x700+0+0" +repage "$out/e2e_user_scale_200_key_help.png"
    check "the key help at 200 % shows its red key caps twice as far across" \
        [ "$(reds "$work/key_help_200.png" 0 0 1400 280)" -ge 2 ]
    xdotool key Escape
    sleep 0.3
    # F10: the eyepiece dialog, 330 design pixels wide, at 200 %.
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key F9 F10
    local eyepieces
    eyepieces=$(window "Eyepieces")
    if [ -z "$eyepieces" ]; then
        fail "F10 opened no eyepiece dialog at 200 %"
    else
        geometry "$eyepieces"
        import -window root "$work/eyepieces_200.png"
        convert "$work/eyepieces_200.png" -crop "${ww}x${wh}+${wx}+${wy}" +repage "$out/e2e_user_scale_200_eyepieces.png"
        check "the eyepiece dialog is 660 pixels wide at 200 % ($ww)" [ "$ww" = 660 ]
        xdotool key Escape
        check "Escape closes it" unmapped "$eyepieces"
    fi
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key F9 ctrl+0
    sleep 0.5
    find_box_at 100 e2e_user_scale_100_find.png
    rows100=$field
    twice() { [ "$rows100" -gt 0 ] && [ "$rows200" -ge $((2 * rows100 - 2)) ] && [ "$rows200" -le $((2 * rows100 + 2)) ]; }
    check "the find box's field is twice as high at 200 % ($rows200 rows) as at 100 % ($rows100 rows)" twice
    kill -TERM "$pid"
    check "the program ended after SIGTERM" ended "$pid"
}

if [ -n "${ORV_E2E_SCALE:-}" ]; then
    # A 3840 x 2160 screen at a desktop scale of 2 (Qt's QT_SCALE_FACTOR):
    # the window twice the design size each way, drawn at device pixels.
    mkdir -p "$work/folder"
    QT_SCALE_FACTOR=$ORV_E2E_SCALE start scaled --place 3
    main=$(window "Orvane III")
    if [ -z "$main" ]; then
        fail "no planetarium window at a desktop scale of $ORV_E2E_SCALE"
        cat "$work/scaled.err"
    else
        sizes_at_scale "$main" "$ORV_E2E_SCALE" "$out/e2e_planetarium_scale$ORV_E2E_SCALE.png"
    fi
    kill -TERM "$pid"
    check "the program ended after SIGTERM" ended "$pid"
    user_scale
    echo "screenshots in $out: e2e_planetarium_scale$ORV_E2E_SCALE.png e2e_window_${ORV_E2E_SCALE}x.png e2e_user_scale_*.png"
    [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
    echo "all checks passed"
    exit 0
fi

# --- 0. the window manager of this pass
if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=("$!")
    wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
    if settles wm_ready; then echo "ok: openbox manages the display"; else fail "openbox did not start"; fi
fi

# --- 1. start on an empty working folder: the opening dialog appears
start first
first=$pid
dlg=$(window "Orvane III")
if [ -z "$dlg" ]; then
    fail "the opening dialog did not appear"; cat "$work/first.err"; exit 1
fi
echo "ok: the opening dialog appeared"
read -r size count _ <<<"$(sysinfo)"
check "the default system file was written (13096 bytes, 3 places)" [ "$size $count" = "13096 3" ]
geometry "$dlg"
import -window root "$out/e2e_opening_dialog.png"
# the title picture's red letters, the list frame and the Add button
check "the title picture is shown" [ "$(reds "$out/e2e_opening_dialog.png" $((wx + 80)) $((wy + 30)) 240 50)" -ge 10 ]
check "the list shows the selected first place on a maroon bar" \
    [ "$(pixel "$out/e2e_opening_dialog.png" $((wx + 290)) $((wy + 130 + 16 + 8)))" = "128,0,0" ]

# --- 2. a second start on the same folder says "Already Run!" and ends
start second
second=$pid
box=$(window "Orvane3")
check "a second start shows \"Already Run!\"" [ -n "$box" ]
[ -n "$box" ] && { xdotool windowfocus --sync "$box" 2>/dev/null; xdotool key Return; }
check "the second start ended with 0" ended "$second"
check "its status was 0" [ "${status:-1}" = 0 ]
check "it wrote \"Already Run!\" on standard error" grep -qx "Already Run!" "$work/second.err"

# --- 3. Add a place by keyboard
click "$dlg" 370 141 # Add
ed=$(window "Location\\(Add\\)")
if [ -z "$ed" ]; then
    fail "the location editor did not appear"
else
    echo "ok: the location editor appeared"
    xdotool windowfocus --sync "$ed" 2>/dev/null
    xdotool type --delay 20 "Kiso"
    xdotool key Return
    for keys in 137 37.5 35 47 1120 9 1; do
        xdotool type --delay 20 "$keys"
        xdotool key Return
    done
    geometry "$ed"
    import -window root "$out/e2e_location_editor.png"
    check "the editor's map is drawn in red" [ "$(reds "$out/e2e_location_editor.png" $((wx + 9)) $((wy + 135)) 383 219)" -ge 1 ]
    click "$ed" 280 401 # OK (below the map, which the city field moved down)
    check "the editor closed" gone "Location\\(Add\\)"
fi
holds() { [ "$(sysinfo)" = "$1" ]; }
check "the file holds the new place (13096 bytes, 4 places, \"Kiso\")" settles holds "13096 4 Kiso"
echo "system file: $(sysinfo)" 
geometry "$dlg"
import -window root "$out/e2e_opening_dialog_added.png"
check "the new fourth row is selected" \
    [ "$(pixel "$out/e2e_opening_dialog_added.png" $((wx + 290)) $((wy + 130 + 4 * 16 + 8)))" = "128,0,0" ]

# --- 4. OK shows the planetarium window; SIGTERM closes it as its close button
click "$dlg" 370 231 # OK
check "the opening dialog hid" unmapped "$dlg"
main=$(window "Orvane III")
check "the planetarium window appeared" [ -n "$main" ]
[ -n "$main" ] && import -window root "$out/e2e_planetarium.png"
kill -TERM "$first"
check "the program ended after SIGTERM" ended "$first"
check "its status was 0" [ "${status:-1}" = 0 ]
read -r size count name <<<"$(sysinfo)"
check "the system file was written whole with the places kept" [ "$size $count $name" = "13096 4 Kiso" ]

# --- 5. started with --place 3 the planetarium window shows both charts; the
#        corner button covers the screen and brings the old bounds back;
#        SIGTERM closes it as its close button, writing the system file again
start placed --place 3
placed=$pid
main=$(window "Orvane III")
if [ -z "$main" ]; then
    fail "--place 3 showed no planetarium window"
else
    geometry "$main"
    x0=$wx y0=$wy w0=$ww h0=$wh
    check "the planetarium window is 800 x 600" [ "$w0 $h0" = "800 600" ]
    [ "$wm" = none ] && sizes_at_scale "$main" 1 "$out/e2e_planetarium_scale1.png"
    chart_drawn() {
        import -window root "$out/e2e_planetarium_place3.png"
        [ "$(lit "$out/e2e_planetarium_place3.png" $((x0 + 400)) $((y0 + 60)) 300 300)" -ge 5 ]
    }
    check "the chart is drawn" settles chart_drawn
    shot="$out/e2e_planetarium_place3.png"
    check "the planisphere's disc is drawn" [ "$(lit "$shot" $((x0 + 88)) $((y0 + 84)) 120 120)" -ge 5 ]
    check "the corners of the disc's frame stay black" \
        [ "$(pixel "$shot" $((x0 + 10)) $((y0 + 6)))/$(pixel "$shot" $((x0 + 285)) $((y0 + 6)))" = "0,0,0/0,0,0" ]
    click "$main" 782 8 # the corner button
    covers() { geometry "$main"; [ "$wx $wy $ww $wh" = "0 0 1280 1024" ]; }
    check "the corner button makes the window cover the screen" settles covers
    import -window root "$out/e2e_planetarium_full.png"
    click "$main" $((1280 - 26 + 8)) 8 # the corner button, now at the screen's corner
    restored() { geometry "$main"; [ "$wx $wy $ww $wh" = "$x0 $y0 $w0 $h0" ]; }
    check "a second click brings back the old bounds" settles restored
fi
cp "$work/folder/Sysinfo.dat" "$work/Sysinfo.before"
inode=$(stat -c %i "$work/folder/Sysinfo.dat")
kill -TERM "$placed"
check "the program ended after SIGTERM" ended "$placed"
check "its status was 0" [ "${status:-1}" = 0 ]
check "the system file was written again" [ "$(stat -c %i "$work/folder/Sysinfo.dat")" != "$inode" ]
check "whole and with the same content" cmp -s "$work/folder/Sysinfo.dat" "$work/Sysinfo.before"

# --- 6. the search list, a display switch and a memory slot kept over a
#        restart
slot() { # slot N : "used ra dec" of memory slot N in the system file
    python3 - "$work/folder/Sysinfo.dat" "$1" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
n = int(sys.argv[2])
print(struct.unpack_from("<i", b, 4 * n)[0], "%.6f" % struct.unpack_from("<d", b, 40 + 8 * n)[0],
      "%.6f" % struct.unpack_from("<d", b, 120 + 8 * n)[0])
PY
}
placed_window() { # placed_window SHOT : starts on place 3, waits for the chart, takes SHOT
    start lists --place 3
    main=$(window "Orvane III")
    [ -n "$main" ] || return 1
    geometry "$main"
    x0=$wx y0=$wy
    settles chart_drawn
    import -window root "$out/$1"
}
if ! placed_window e2e_lists_start.png; then
    fail "the planetarium window did not appear for the list checks"
else
    chart=(412 60 376 400)     # a part of the chart frame, window coordinates
    memo=(316 516 470 49)
    cbox() { echo $((x0 + chart[0])) $((y0 + chart[1])) ${chart[2]} ${chart[3]}; }
    mbox() { echo $((x0 + memo[0])) $((y0 + memo[1])) ${memo[2]} ${memo[3]}; }
    memo0=$(lit "$out/e2e_lists_start.png" $(mbox))
    click "$main" 76 349       # the "M,NGC" tab
    click "$main" 40 425       # the first row of the Messier list (M1)
    xdotool key --delay 20 $(printf 'Down %.0s' $(seq 41)) Return # down to M42
    sleep 0.5
    import -window root "$out/e2e_lists_m42.png"
    check "the memo grew by the M42 lines" [ "$(lit "$out/e2e_lists_m42.png" $(mbox))" -gt "$memo0" ]
    check "the chart moved to M42" [ "$(differs "$out/e2e_lists_start.png" "$out/e2e_lists_m42.png" $(cbox))" -gt 2000 ]
    click "$main" 260 431      # "Nebura e.t.c"
    sleep 0.5
    import -window root "$out/e2e_lists_nebula.png"
    check "the chart changed with \"Nebura e.t.c\"" [ "$(differs "$out/e2e_lists_m42.png" "$out/e2e_lists_nebula.png" $(cbox))" -gt 50 ]
    click "$main" 410 15       # "Set"
    click "$main" 441 15       # slot 1
    sleep 0.3
    import -window root "$out/e2e_lists_stored.png"
    check "slot 1 turned maroon" [ "$(pixel "$out/e2e_lists_stored.png" $((x0 + 438)) $((y0 + 20)))" = "128,0,0" ]
fi
lists=$pid
kill -TERM "$lists"
check "the program ended after SIGTERM" ended "$lists"
read -r used ra dec <<<"$(slot 1)"
check "slot 1 is kept in the system file" [ "$used" = 1 ]
check "with M42's place (RA 1.46, Dec -0.09)" python3 -c "import sys; sys.exit(not (abs($ra - 1.4630) < 0.01 and abs($dec + 0.0941) < 0.01))"
if ! placed_window e2e_lists_restart.png; then
    fail "the planetarium window did not appear after the restart"
else
    click "$main" 441 15       # recall slot 1
    sleep 0.5
    import -window root "$out/e2e_lists_recalled.png"
    check "the recall moved the chart" [ "$(differs "$out/e2e_lists_restart.png" "$out/e2e_lists_recalled.png" $(cbox))" -gt 2000 ]
    check "to the stored view (as before the switch, which starts off again)" \
        [ "$(differs "$out/e2e_lists_m42.png" "$out/e2e_lists_recalled.png" $(cbox))" -lt 500 ]
fi
recall=$pid
kill -TERM "$recall"
check "the program ended after SIGTERM" ended "$recall"

# --- 7. the pointer's readouts, a star picked by a right click, the key
#        help, and the navigation dialog on the picked star
# The program's shown windows, its tooltips not counted (one may come and go
# wherever the pointer rests).
visible_count() {
    local w n=0
    for w in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || n=$((n + 1))
    done
    echo "$n"
}
if ! placed_window e2e_pointer_start.png; then
    fail "the planetarium window did not appear for the pointer checks"
else
    readout=(708 475 80 26)    # the RA and Dc readouts under the chart
    memo=(316 516 470 49)
    mbox() { echo $((x0 + memo[0])) $((y0 + memo[1])) ${memo[2]} ${memo[3]}; }
    rbox() { echo $((x0 + readout[0])) $((y0 + readout[1])) ${readout[2]} ${readout[3]}; }
    xdotool mousemove --window "$main" 420 150
    sleep 0.3
    import -window root "$out/e2e_pointer_a.png"
    xdotool mousemove --window "$main" 700 380
    sleep 0.3
    import -window root "$out/e2e_pointer_b.png"
    check "the readouts show the pointer's place" [ "$(lit "$out/e2e_pointer_a.png" $(rbox))" -gt 0 ]
    check "and change as it moves" [ "$(differs "$out/e2e_pointer_a.png" "$out/e2e_pointer_b.png" $(rbox))" -gt 20 ]
    # Betelgeuse (J2000 88.7929, +7.4071) on the starting chart: 5h 40m, 0,
    # 1000 pixels per radian, a 476 x 499 frame at (312, 4).
    read -r bx by <<<"$(python3 -c '
import math
r, d, r0, d0 = math.radians(88.7929), math.radians(7.4071), 1.4835, 0.0
H = r0 - r
k = math.sin(d) * math.sin(d0) + math.cos(d) * math.cos(d0) * math.cos(H)
q = math.sqrt(1 - k * k)
f = (math.pi / 2 - math.atan(k / q)) / q
x = f * math.cos(d) * math.sin(H)
y = f * (math.cos(H) * math.cos(d) * math.sin(d0) - math.sin(d) * math.cos(d0))
print(312 + int(math.floor(1000 * x + 476 / 2 + 0.5)), 4 + int(math.floor(1000 * y + 499 / 2 + 0.5)))')"
    before=$(visible_count)
    click "$main" "$bx" "$by" 3
    sleep 0.5
    import -window root "$out/e2e_picker.png"
    check "a right click on Betelgeuse opens the picker" [ "$(visible_count)" -gt "$before" ]
    # The picker stands 5 right and 22 below the click; its first row is
    # the brightest object, the star.
    xdotool mousemove $((x0 + bx + 5 + 20)) $((y0 + by + 22 + 7)) click 1
    sleep 0.5
    import -window root "$out/e2e_picked.png"
    check "the pick closed the picker" [ "$(visible_count)" -eq "$before" ]
    check "and wrote the star's lines in the memo" \
        [ "$(differs "$out/e2e_pointer_b.png" "$out/e2e_picked.png" $(mbox))" -gt 100 ]
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key F1
    sleep 0.5
    import -window root "$out/e2e_key_help.png"
    check "F1 shows the key help at the top-left corner" [ "$(reds "$out/e2e_key_help.png" 0 0 700 140)" -ge 2 ]
    xdotool key Escape
    sleep 0.5
    import -window root "$out/e2e_key_help_closed.png"
    check "Escape closes it" [ "$(visible_count)" -eq "$before" ]
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key F4
    sleep 0.8
    import -window root "$out/e2e_navigation.png"
    navi=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | grep -vx "$main" | head -1)
    check "F4 opens the navigation dialog" [ -n "$navi" ]
    if [ -n "$navi" ]; then
        geometry "$navi"
        check "narrow, without the reference-star panel" [ "$ww" -eq 280 ]
        # Its readings without a reference star are the placeholders: the
        # red text of "--h--m" and "+--.--" in the readings' row.
        import -window "$navi" "$out/e2e_navigation_dialog.png"
        click "$navi" 240 200   # "Close"
        check "Close ends it" unmapped "$navi"
    fi
    # Ctrl+E in the atlas area: the file dialog, a name typed, a PDF page.
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key F9 ctrl+e
    dialog=$(xdotool search --sync --onlyvisible --pid "$pid" --name "Export chart" 2>/dev/null | head -1)
    check "Ctrl+E opens the export dialog" [ -n "$dialog" ]
    if [ -n "$dialog" ]; then
        sleep 0.5
        import -window root "$out/e2e_export_dialog.png"
        xdotool key ctrl+a
        xdotool type --delay 5 "$work/e2e_chart.pdf"
        xdotool key Return
        check "and writes the chart as a PDF page" settles test -s "$work/e2e_chart.pdf"
        check "a PDF" grep -q '^%PDF-' "$work/e2e_chart.pdf"
    fi
    # Ctrl+F: the find box; "acamar" (a name only the names file holds) and
    # Enter turn the chart to the star, far south of the Orion start.
    xdotool windowfocus --sync "$main" 2>/dev/null
    import -window root "$out/e2e_find_before.png"
    xdotool key F9 ctrl+f
    sleep 0.3
    xdotool type --delay 30 "acamar"
    sleep 0.3
    import -window root "$out/e2e_find_box.png"
    check "the find box lists matches over the chart" \
        [ "$(differs "$out/e2e_find_before.png" "$out/e2e_find_box.png" $((x0 + 440)) $((y0 + 4)) 300 60)" -gt 200 ]
    xdotool key Return
    sleep 0.5
    import -window root "$out/e2e_find_acamar.png"
    check "Enter turned the chart to Acamar" \
        [ "$(differs "$out/e2e_find_before.png" "$out/e2e_find_acamar.png" $((x0 + 412)) $((y0 + 100)) 376 360)" -gt 2000 ]
fi
pointer=$pid
kill -TERM "$pointer"
check "the program ended after SIGTERM" ended "$pointer"

# --- 7b. the sample comets imported into the working folder before the
#         start; the S.Sys tab's "Comet" list shows them, and its first row
#         (the brightest) writes the comet's lines, turns the chart to it and
#         draws its picture
"$prog" --workdir "$work/folder" import-orbits "$here/../../data/orbits/sample-comets.txt" \
    >"$work/import.out" 2>"$work/import.err"
check "the sample comets were imported" [ -s "$work/folder/Orbits/sample-comets.orb" ]
if ! placed_window e2e_comets_start.png; then
    fail "the planetarium window did not appear for the comet list"
else
    memo=(316 516 470 49)
    picture=(212 492 93 75)
    mbox() { echo $((x0 + memo[0])) $((y0 + memo[1])) ${memo[2]} ${memo[3]}; }
    pbox() { echo $((x0 + picture[0])) $((y0 + picture[1])) ${picture[2]} ${picture[3]}; }
    click "$main" 30 349       # the "S.Sys" tab
    click "$main" 98 368       # "Comet"
    sleep 0.5
    import -window root "$out/e2e_comet_list.png"
    check "the Comet list shows rows" [ "$(lit "$out/e2e_comet_list.png" $((x0 + 10)) $((y0 + 420)) 170 90)" -ge 20 ]
    click "$main" 40 425       # the first row: the brightest comet
    sleep 0.5
    import -window root "$out/e2e_comet_chosen.png"
    check "the memo shows the comet's lines" \
        [ "$(differs "$out/e2e_comet_list.png" "$out/e2e_comet_chosen.png" $(mbox))" -gt 100 ]
    check "the chart turned to the comet" \
        [ "$(differs "$out/e2e_comet_list.png" "$out/e2e_comet_chosen.png" $((x0 + 412)) $((y0 + 100)) 376 360)" -gt 2000 ]
    check "its picture is drawn" [ "$(lit "$out/e2e_comet_chosen.png" $(pbox))" -ge 5 ]
fi
comets=$pid
kill -TERM "$comets"
check "the program ended after SIGTERM" ended "$comets"

# --- 8. the location editor holds the whole angle at its limits: +180
#        with 59.99 minutes and +90 with 30 minutes are shown as
#        +180 00.00 and +90 00.00 (no window manager needed)
scenario_editor_limits() {
    start limits
    local limits=$pid dlg ed
    dlg=$(window "Orvane III")
    if [ -z "$dlg" ]; then
        fail "the opening dialog did not appear for the editor limits"
    else
        click "$dlg" 370 141 # Add
        ed=$(window "Location\\(Add\\)")
        if [ -z "$ed" ]; then
            fail "the location editor did not appear for the limits"
        else
            xdotool windowfocus --sync "$ed" 2>/dev/null
            xdotool type --delay 20 "Limits"
            xdotool key Return
            for keys in 180 5999 90 30; do
                xdotool type --delay 20 "$keys"
                xdotool key Return
            done
            sleep 0.3
            geometry "$ed"
            import -window root "$top/e2e_editor_limits.png"
            # the degree fields start 100 pixels in; "+180" and "+90" are drawn
            check "the editor shows the held angles" \
                [ "$(reds "$top/e2e_editor_limits.png" $((wx + 100)) $((wy + 60)) 120 44)" -ge 1 ]
            click "$ed" 280 401 # OK (below the map, which the city field moved down)
            check "the editor closed" gone "Location\\(Add\\)"
        fi
    fi
    kill -TERM "$limits"
    check "the program ended after SIGTERM" ended "$limits"
}

# --- 9. under a window manager: the navigation dialog closing itself after
#         "Added" hands the keyboard back to the planetarium window, and the
#         key help stands at the screen's top-left corner
scenario_openbox_focus_and_key_help() {
    if ! placed_window e2e_openbox_start.png; then
        fail "the planetarium window did not appear for the focus checks"
        return
    fi
    local navi box help
    click "$main" 76 349       # the "M,NGC" tab
    click "$main" 40 425       # its first row, M1: the navigation's target
    sleep 0.3
    xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool key F9 F4
    navi=""
    find_navi() { navi=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | grep -vx "$main" | head -1); [ -n "$navi" ]; }
    if ! settles find_navi; then
        fail "F4 opened no navigation dialog under openbox"
    else
        click "$navi" 40 200     # "Std Star"
        sleep 0.3
        click "$navi" 310 200    # "Add" on the reference-star panel
        box=""
        find_box() { box=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | grep -vx "$main" | grep -vx "$navi" | head -1); [ -n "$box" ]; }
        if ! settles find_box; then
            fail "\"Added\" did not appear"
        else
            geometry "$box"
            click "$box" $((ww / 2)) $((wh - 14)) # "OK"
            check "the message box closed" unmapped "$box"
            check "the navigation dialog closed itself" unmapped "$navi"
            is_main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; }
            check "the planetarium window is active after \"Added\"" settles is_main_active
            echo "active window: $(xdotool getactivewindow 2>/dev/null) (planetarium window $main)"
            import -window root "$top/e2e_focus_after_added.png"
            # an F-key typed now (no click, no focus by the test) works
            xdotool key F1
            help=""
            find_help() { help=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | grep -vx "$main" | head -1); [ -n "$help" ]; }
            check "F1 typed after \"Added\" shows the key help" settles find_help
            if [ -n "$help" ]; then
                sleep 0.3
                geometry "$help"
                echo "key help at $wx,$wy"
                check "the key help stands at the screen's top-left corner" [ "$wx $wy" = "0 0" ]
                import -window root "$top/e2e_key_help_openbox.png"
                check "its red key caps are drawn there" [ "$(reds "$top/e2e_key_help_openbox.png" 0 0 700 140)" -ge 2 ]
                xdotool key Escape
                check "Escape closes it" unmapped "$help"
            fi
        fi
    fi
    kill -TERM "$pid"
    check "the program ended after SIGTERM" ended "$pid"
}

if [ "$wm" = none ]; then
    scenario_editor_limits
fi
if [ "$wm" = openbox ]; then
    scenario_openbox_focus_and_key_help
fi

echo "screenshots in $out: e2e_opening_dialog.png e2e_location_editor.png e2e_opening_dialog_added.png e2e_planetarium.png e2e_planetarium_place3.png e2e_planetarium_full.png e2e_lists_*.png e2e_pointer_*.png e2e_picker.png e2e_picked.png e2e_key_help.png e2e_navigation*.png e2e_export_dialog.png e2e_find_*.png e2e_planetarium_scale1.png e2e_window_1x.png e2e_comet_*.png"
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
