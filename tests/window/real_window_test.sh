#!/usr/bin/env bash
# The program in a real window, under Xvfb with the openbox window manager,
# used through xdotool as a person would:
#  - the window's title, client size and kind (utility window, fixed size,
#    no minimise or maximise, kept out of the task bar), and that it is the
#    active window when it opens;
#  - a click on "...0 Ma" hides the olive start panel and shows the viewer
#    panel with its slider and time scale;
#  - a click on "tazvern" ends the process within a second;
#  - closing the window through the window manager (Alt+F4) ends it too, in
#    the start phase and in the viewing phase;
#  - the keyboard: after a click on "...170 Ma" the Right key shows the
#    165 Ma map; Space right after start, with no click, presses "...170 Ma".
# Maps on screen are compared with the maps as the image reader decodes them
# (map_in_shot).
# usage: real_window_test.sh PROGRAM MAP_IN_SHOT [SCREENSHOT_DIR]
set -euo pipefail

program=$1
matcher=$2
shots=${3:-}
source "$(dirname "$0")/x11_session.sh"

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
# Is our window the active one? Leaves the active window's id in `active`.
window_active() {
    active=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p')
    test "$((${active:-0}))" -eq "$window"
}
active=''
wait_until 30 window_active || true
check "the window opens active (active window ${active:-none})" window_active

shot start-phase
olive=$(count_where start-phase 195 117 395 130 'r == 192 && g == 192 && b == 0')
check "start panel shows in olive ($olive pixels)" test "$olive" -gt 30000
check "viewer panel is hidden (white where the slider goes)" test "$(pixel start-phase 100 410)" = FFFFFF

# Click "...0 Ma" (Command2: panel at 195,117, button at 197,62, 166 x 46).
xdotool mousemove $((client_x + 195 + 197 + 83)) $((client_y + 117 + 62 + 23)) click 1
start_panel_gone() {
    shot "$1"
    test "$(count_where "$1" 195 117 395 130 'r == 192 && g == 192 && b == 0')" -eq 0
}
wait_until 30 start_panel_gone viewing-phase || true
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

# --- Run 3: "...170 Ma", the Right key, then closed through the window ---
# manager in the viewing phase.
start_program
xdotool mousemove $((client_x + 195 + 22 + 83)) $((client_y + 117 + 62 + 23)) click 1
wait_until 30 start_panel_gone viewing-phase-170 || true
check "\"...170 Ma\" shows the viewer panel" \
    test "$(count_where viewing-phase-170 195 117 395 130 'r == 192 && g == 192 && b == 0')" -eq 0
expect click-170ma 34 '"...170 Ma"'
# The focus went with the start panel to the slider: Right steps at once.
xdotool key Right
expect click-170ma-right 33 '"...170 Ma", then the Right key'
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
check "Alt+F4 in the viewing phase ends the process" ended_within 20
check "and its window is gone" no_window_left

# --- Run 4: Space right after start, with no click. ----------------------
start_program
wait_until 30 window_active || true
xdotool key space
expect space-at-start 34 'Space right after start'
xdotool key Right
expect space-at-start-right 33 'Space right after start, then the Right key'
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=''

finish
