#!/bin/sh
# The editor in a real SDL2 window under Xvfb: it starts, draws, takes a
# scripted click on Exit and ends with status 0 and its closing line. Then,
# where xdotool is installed, on a screen with room for twice the size: the
# window opens at 2x, is resized, and a click of the X server's own on the
# scaled Exit button ends the editor.
# Usage: sdl_smoke_test.sh MAKE_DEMO_DATA ULVANE VORLEX GUARD
set -u
make_demo_data=$1 ulvane=$2 vorlex=$3 guard=$4

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipping the window test"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$make_demo_data" "$dir" >/dev/null || exit 1
cd "$dir" || exit 1
"$ulvane" "${guard}SCG01EA.INI" || exit 1

cat > exit.events <<'SCRIPT'
move 300 300
click 300 300
key 0x2F76
shot window.png
click 20 565
SCRIPT

VORLEX_BACKEND=sdl VORLEX_EVENTS=exit.events SDL_AUDIODRIVER=dummy \
    timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" "$vorlex" scg01ea.ini > out.txt 2> err.txt
status=$?
cat out.txt
cat err.txt >&2
if [ "$status" -ne 0 ]; then
    echo "vorlex ended with status $status"
    exit 1
fi
if [ "$(tail -n 1 out.txt)" != "NO SUPPORT IS GIVEN FOR THIS PROGRAM" ]; then
    echo "the closing line is missing"
    exit 1
fi
if [ ! -s window.png ]; then
    echo "no screenshot was taken in the window"
    exit 1
fi

if ! command -v xdotool >/dev/null 2>&1; then
    echo "xdotool is not installed: the scaled window is not tested"
    exit 0
fi
# 1700 x 1250 holds the picture twice as large with 50 pixels of border left
# and right and 25 above and below: the Exit label's (20, 565) is at (90, 1155).
cat > scaled.sh <<'SCRIPT'
#!/bin/sh
VORLEX_BACKEND=sdl SDL_AUDIODRIVER=dummy "$1" scg01ea.ini > scaled-out.txt 2> scaled-err.txt &
editor=$!
window=$(xdotool search --sync --name vorlex | head -n 1)
sleep 1
xdotool getwindowgeometry "$window" | grep Geometry > opened.txt
xdotool windowsize --sync "$window" 1700 1250
sleep 1
# On the border left of the picture, level with Exit: no click at all.
xdotool mousemove --window "$window" 30 1155 click 1
sleep 1
xdotool mousemove --window "$window" 90 1155 click 1
wait $editor
echo $? > scaled-status.txt
SCRIPT
chmod +x scaled.sh
timeout 60 xvfb-run -a -s "-screen 0 1700x1300x24" ./scaled.sh "$vorlex"
cat scaled-err.txt >&2
if [ "$(cat opened.txt 2>/dev/null)" != "  Geometry: 1600x1200" ]; then
    echo "the window did not open at twice the size: $(cat opened.txt 2>/dev/null)"
    exit 1
fi
if [ "$(cat scaled-status.txt 2>/dev/null)" != 0 ] ||
    [ "$(tail -n 1 scaled-out.txt)" != "NO SUPPORT IS GIVEN FOR THIS PROGRAM" ]; then
    echo "a click on the scaled Exit button did not end the editor"
    exit 1
fi
exit 0
