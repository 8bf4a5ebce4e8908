# Shared by the real-window tests; sourced, not run. Gives a private X server
# (Xvfb) with the openbox window manager, cleaned up on exit whatever
# happens, and helpers to start the program, check results and read
# screenshots.
# Before sourcing, set `program` (the program to start), `shots` (folder
# for screenshots; empty: a temporary one) and, for the map checks,
# `matcher` (map_in_shot). Needs bash with set -euo pipefail.

work=$(mktemp -d)
[ -n "$shots" ] || shots=$work
mkdir -p "$shots"

xvfb_pid='' wm_pid='' app_pid=''
cleanup() {
    for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

failures=0
pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failures=$((failures + 1)); }
check() {  # check DESCRIPTION COMMAND...
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

for tool in Xvfb openbox xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL - $tool not installed"; exit 1; }
done

# Our own X server on a free display, and the window manager on it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL - Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

title='Morvantile . Quenvirel'
window=''
client_x=0 client_y=0

# Starts the program and waits for its window; sets app_pid, window,
# client_x and client_y (the client area's place on the screen).
start_program() {
    "$program" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=''
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Morvantile \. Quenvirel$' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "FAIL - no window appeared"; cat "$work/app.log"; exit 1; }
    # Wait until the window manager has framed it and it has drawn.
    sleep 0.5
    client_x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    client_y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
}

# Runs COMMAND until it succeeds, for at most LIMIT tenths of a second; its
# last status. For what the window shows some time after an action.
wait_until() {
    local limit=$1; shift
    for _ in $(seq "$limit"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Ends within `limit` tenths of a second?
ended_within() {
    local limit=$1
    for _ in $(seq "$limit"); do
        kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" 2>/dev/null || true; app_pid=''; return 0; }
        sleep 0.1
    done
    return 1
}

no_window_left() { ! xdotool search --name '^Morvantile \. Quenvirel$' >/dev/null 2>&1; }

# Mouse actions at client coordinates x, y.
click_at() { xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1; }
move_to() { xdotool mousemove $((client_x + $1)) $((client_y + $2)); }

shot() { import -window root "$shots/$1.png"; }

# Colour (RRGGBB) at client coordinates x, y of a screenshot.
pixel() {
    convert "$shots/$1.png" -crop "1x1+$((client_x + $2))+$((client_y + $3))" -depth 8 -format '%[hex:p{0,0}]' info:
}

# Number of pixels in the client rectangle w x h at x, y for which the awk
# condition on r, g, b (0..255) holds.
count_where() {
    local image=$1 x=$2 y=$3 w=$4 h=$5 condition=$6
    convert "$shots/$image.png" -crop "${w}x${h}+$((client_x + x))+$((client_y + y))" +repage -depth 8 txt:- |
        awk -F'[(),]+' 'NR > 1 { r = $3; g = $4; b = $5; if ('"$condition"') n++ } END { print n + 0 }'
}

# Places in the client area, from the layout: the viewer panel at 3,2 and in
# it the picture area at 5,1; 393 rows from its top to the slider's.
area_x=8 area_y=3
rows_to_slider=393

# Index of the map the screenshot NAME shows in the picture area, or "none".
shows() {
    "$matcher" "$shots/$1.png" $((client_x + area_x)) $((client_y + area_y)) "$rows_to_slider" 2>>"$work/matcher.log" || true
}

# Takes the screenshot NAME; does it show map INDEX? Leaves the answer in `got`.
shot_shows() {
    shot "$1"
    got=$(shows "$1")
    test "$got" = "$2"
}

# expect NAME INDEX WHAT: map INDEX shows, at once or within three seconds.
expect() {
    local name=$1 index=$2 what=$3 got=''
    wait_until 30 shot_shows "$name" "$index" || true
    check "$what: map $index shows (got $got)" test "$got" = "$index"
}

begin=$(date +%s.%N)

# Prints the time taken and the result; the script's exit status.
finish() {
    local end
    end=$(date +%s.%N)
    echo "took $(echo "$end - $begin" | bc 2>/dev/null || echo '?') s; screenshots in $shots"
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        return 1
    fi
    echo "all checks passed"
}
