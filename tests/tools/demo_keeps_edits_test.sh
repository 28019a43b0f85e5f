#!/bin/sh
# Usage: demo_keeps_edits_test.sh BUILD_DIR
# Runs tools/demo twice, headless, on a scratch copy of the build's programs:
# a demo scenario edited between the runs is kept as the user saved it and
# opened as it is, while an unedited one is written afresh.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
demo_script=$here/../../tools/demo
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
for tool in make_demo_data ulvane vorlex; do ln -s "$build/bin/$tool" "$scratch/bin/$tool"; done
cp "$build/CMakeCache.txt" "$scratch/"

run_demo() { env -u DISPLAY -u WAYLAND_DISPLAY "$demo_script" "$scratch" > "$scratch/out" 2>&1 || true; }
fail() { echo "$1"; cat "$scratch/out"; exit 1; }

run_demo
demo=$scratch/demo
[ -f "$demo/scg01ea.ini" ] && [ -f "$demo/SCG01EA.MAP" ] || fail "the first run wrote no demo"
cp "$demo/scs01ea.ini" "$scratch/scs01ea.generated"
grep -q "keeping" "$scratch/out" && fail "the first run kept a scenario"

# The user's edit: a line the generator never writes, and another overlay
# layer, which decoding the scenario again would replace; the other
# scenario is removed so that writing it afresh shows.
printf '; my own note\r\n' >> "$demo/scg01ea.ini"
cp "$demo/scg01ea.ini" "$scratch/scg01ea.edited"
cp "$demo/SCS01EA.OVL" "$demo/SCG01EA.OVL"
rm "$demo/scs01ea.ini"
run_demo
cmp -s "$demo/scg01ea.ini" "$scratch/scg01ea.edited" || fail "the edited scenario was overwritten"
grep -q "keeping $demo/scg01ea.ini" "$scratch/out" || fail "no word that the edited scenario was kept"
cmp -s "$demo/SCG01EA.OVL" "$demo/SCS01EA.OVL" || fail "the kept scenario's layer file was rewritten"
cmp -s "$demo/scs01ea.ini" "$scratch/scs01ea.generated" || fail "the removed scenario was not written afresh"
[ "$(grep -c keeping "$scratch/out")" -eq 1 ] || fail "an unedited scenario was kept too"
# Opened as it is: the headless run reaches its screenshot.
[ -f "$demo/screenshot.png" ] || fail "the editor did not open the kept scenario"
ls "$scratch" | grep -q '^demo-new' && fail "the generated folder was left behind"
exit 0
