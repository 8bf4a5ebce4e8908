#!/usr/bin/env bash
# The program in a real window, under Xvfb with the openbox window manager,
# used through xdotool as a person would:
#  - the window's title, client size and kind (utility window, fixed size,
#    no minimise or maximise, kept out of the task bar);
#  - a click on "...0 Ma" hides the olive start panel and shows the viewer
#    panel with its slider and time scale;
#  - a click on "tazvern" ends the process within a second;
#  - closing the window through the window manager (Alt+F4) ends it too, in
#    the start phase and in the viewing phase.
# usage: real_window_test.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail

program=$1
shots=${2:-}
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

begin=$(date +%s.%N)

# --- Run 1: the window's kind, "...0 Ma", then "tazvern". -----------------
start_program
props=$(xprop -id "$window")

check "title is \"$title\"" grep -qx "_NET_WM_NAME(UTF8_STRING) = \"$title\"" <<<"$props"
size=$(xwininfo -id "$window" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}')
check "client area is 768x446 (got $size)" test "$size" = 768x446
check "utility window type" grep -q '^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_UTILITY' <<<"$props"
check "kept out of the task bar" grep -q '^_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_SKIP_TASKBAR' <<<"$props"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
check "fixed size: minimum 768 by 446" grep -q 'program specified minimum size: 768 by 446' <<<"$hints"
check "fixed size: maximum 768 by 446" grep -q 'program specified maximum size: 768 by 446' <<<"$hints"
# _MOTIF_WM_HINTS = flags, functions, decorations, ...: no "all", no
# minimise (functions 8, decorations 32) and no maximise (16, 64).
read -r _ functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')
check "motif functions $functions: close, no minimise or maximise" \
    test $((functions & 1)) -eq 0 -a $((functions & 24)) -eq 0 -a $((functions & 32)) -ne 0
check "motif decorations $decorations: no minimise or maximise box" \
    test $((decorations & 1)) -eq 0 -a $((decorations & 96)) -eq 0
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
check "window manager allows close" grep -q '_NET_WM_ACTION_CLOSE' <<<"$actions"
check "window manager allows no maximise" bash -c '! grep -q _NET_WM_ACTION_MAXIMIZE <<<"$1"' _ "$actions"
check "window manager allows no resize" bash -c '! grep -q _NET_WM_ACTION_RESIZE <<<"$1"' _ "$actions"
check "the window has the program icon" bash -c 'xprop -id "$1" _NET_WM_ICON | grep -q "Icon (32 x 32)"' _ "$window"

shot start-phase
olive=$(count_where start-phase 195 117 395 130 'r == 192 && g == 192 && b == 0')
check "start panel shows in olive ($olive pixels)" test "$olive" -gt 30000
check "viewer panel is hidden (white where the slider goes)" test "$(pixel start-phase 100 410)" = FFFFFF

# Click "...0 Ma" (Command2: panel at 195,117, button at 197,62, 166 x 46).
xdotool mousemove $((client_x + 195 + 197 + 83)) $((client_y + 117 + 62 + 23)) click 1
sleep 0.5
shot viewing-phase
olive=$(count_where viewing-phase 195 117 395 130 'r == 192 && g == 192 && b == 0')
check "start panel gone ($olive olive pixels)" test "$olive" -eq 0
check "slider shows" test "$(pixel viewing-phase 100 410)" != FFFFFF
dark=$(count_where viewing-phase 43 422 36 20 'r < 64 && g < 64 && b < 64')
check "time scale \"-170\" shows ($dark black pixels)" test "$dark" -gt 10
grey=$(count_where viewing-phase 720 429 43 13 'r == g && g == b && r >= 192 && r < 224')
darker=$(count_where viewing-phase 720 429 43 13 'r < 192 || g < 192 || b < 192')
check "signature \"tazvern\" shows in light grey ($grey grey, $darker darker pixels)" \
    test "$grey" -gt 20 -a "$darker" -eq 0
check "program still runs" kill -0 "$app_pid"

# Click "tazvern" (Label2 at 717,427 in the viewer panel at 3,2).
xdotool mousemove $((client_x + 3 + 717 + 18)) $((client_y + 2 + 427 + 7)) click 1
check "a click on \"tazvern\" ends the process within a second" ended_within 10
check "and its window is gone" no_window_left

# --- Run 2: closed through the window manager in the start phase. -------
start_program
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
check "Alt+F4 in the start phase ends the process" ended_within 20
check "and its window is gone" no_window_left

# --- Run 3: closed through the window manager in the viewing phase. -----
start_program
xdotool mousemove $((client_x + 195 + 22 + 83)) $((client_y + 117 + 62 + 23)) click 1
sleep 0.3
shot viewing-phase-170
check "\"...170 Ma\" shows the viewer panel" \
    test "$(count_where viewing-phase-170 195 117 395 130 'r == 192 && g == 192 && b == 0')" -eq 0
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
check "Alt+F4 in the viewing phase ends the process" ended_within 20
check "and its window is gone" no_window_left

end=$(date +%s.%N)
echo "took $(echo "$end - $begin" | bc 2>/dev/null || echo '?') s; screenshots in $shots"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
