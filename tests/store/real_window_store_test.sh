#!/usr/bin/env bash
# The maps in a real window, under Xvfb with the openbox window manager, used
# through xdotool as a person would. Every screenshot's picture area is
# compared with the maps as the image reader decodes them (map_in_shot):
#  - after "...0 Ma" the present-day map shows;
#  - the slider's arrows and clicks in its track step the maps, and the
#    arrows change nothing at the ends;
#  - the keyboard's arrows step the map while the slider has the focus;
#  - dragging the thumb changes the map during the drag and leaves the map of
#    the value where the thumb is released;
#  - 34 clicks on the right arrow from 170 Ma show every map in turn, and no
#    screenshot, however soon after a click, shows anything but a whole map.
# usage: real_window_store_test.sh PROGRAM MAP_IN_SHOT [SCREENSHOT_DIR]
set -euo pipefail

program=$1
matcher=$2
shots=${3:-}
source "$(dirname "$0")/../window/x11_session.sh"

# The slider, in the viewer panel at 4,394, 748 x 28.
bar_x=7 bar_y=396 bar_w=748 bar_h=28
bar_mid=$((bar_y + bar_h / 2))
arrow=$((bar_h / 2))  # within the arrow buttons at both ends

left_arrow() { click_at $((bar_x + arrow / 2)) "$bar_mid"; }
right_arrow() { click_at $((bar_x + bar_w - arrow / 2)) "$bar_mid"; }

start_program
# "...0 Ma" (Command2: panel at 195,117, button at 197,62, 166 x 46).
click_at $((195 + 197 + 83)) $((117 + 62 + 23))
expect store-start-0ma 0 '"...0 Ma"'

right_arrow
expect store-right-arrow-at-0 0 "right arrow at the right end"
left_arrow
expect store-left-arrow-1 1 "left arrow"
left_arrow
expect store-left-arrow-2 2 "left arrow again"

# The thumb is near the right end: a click in the track well left of it is a
# large step back in time, one right of it a large step forward.
click_at $((bar_x + bar_w / 3)) "$bar_mid"
expect store-track-left 7 "click in the track left of the thumb"
click_at $((bar_x + bar_w - arrow - 8)) "$bar_mid"
expect store-track-right 2 "click in the track right of the thumb"

# The slider has the focus from the clicks: the keyboard's arrows.
xdotool key Left
expect store-key-left-3 3 "Left key"
xdotool key Left
expect store-key-left-4 4 "Left key, 391 to 390 rows"
xdotool key Right
expect store-key-right-3 3 "Right key, 390 to 391 rows"
xdotool key Home
expect store-key-home-34 34 "Home key"
left_arrow
expect store-left-arrow-at-34 34 "left arrow at the left end"

# Drag the thumb from the left end: press on it, move right in steps with the
# button held, look, and let go.
drag_from=$((bar_x + arrow + 20))
move_to "$drag_from" "$bar_mid"
xdotool mousedown 1
sleep 0.1
mid=()
offset=0
for stop in 150 390 500; do
    step=$(((stop - offset) / 5))
    for _ in 1 2 3 4 5; do
        offset=$((offset + step))
        move_to $((drag_from + offset)) "$bar_mid"
        sleep 0.02
    done
    offset=$stop
    move_to $((drag_from + offset)) "$bar_mid"
    sleep 0.15
    shot "store-drag-$stop"
    mid+=("$(shows "store-drag-$stop")")
done
xdotool mouseup 1
sleep 0.2
shot store-drag-released
released=$(shows store-drag-released)
echo "#    maps during the drag: ${mid[*]}; after the release: $released"
check "during the drag a map between the ends shows (${mid[0]})" \
    test "${mid[0]}" != none -a "${mid[0]}" -gt 0 -a "${mid[0]}" -lt 34
# Large steps from 34 give 29, 24, ...: a value off that grid is the thumb's.
check "the first map of the drag follows the thumb, not large steps (${mid[0]})" \
    test "${mid[0]}" != none -a $(((34 - ${mid[0]:-0}) % 5)) -ne 0
check "moving on right shows younger maps (${mid[*]})" \
    test "${mid[1]}" != none -a "${mid[2]}" != none -a "${mid[1]}" -lt "${mid[0]}" -a "${mid[2]}" -lt "${mid[1]}"
check "the release leaves the map where the thumb stopped ($released)" test "$released" = "${mid[2]}"

# From 170 Ma, 34 clicks on the right arrow. A screenshot at once after each
# click must show a whole map: the new one, or the one before if the repaint
# has not come yet (then a second look must show the new one).
xdotool key Home
expect store-walk-34 34 "Home key before the walk"
walk_ok=1
for index in $(seq 33 -1 0); do
    right_arrow
    name=$(printf 'store-walk-%02d' "$index")
    shot "$name"
    got=$(shows "$name")
    if [ "$got" != "$index" ]; then
        if [ "$got" != $((index + 1)) ]; then
            fail "at once after the click towards map $index the picture area shows $got"
            walk_ok=0
        fi
        wait_until 30 shot_shows "$name" "$index" || true
        if [ "$got" != "$index" ]; then
            fail "after the click towards map $index the picture area shows $got"
            walk_ok=0
        fi
    fi
done
check "34 right-arrow clicks from 34 showed maps 33 down to 0 in turn" test "$walk_ok" = 1
right_arrow
expect store-walk-end 0 "right arrow at the end of the walk"

check "program still runs" kill -0 "$app_pid"
finish
