#!/bin/sh
# The editor in a real SDL2 window under Xvfb: it starts, draws, takes a
# scripted click on Exit and ends with status 0 and its closing line.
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
exit 0
