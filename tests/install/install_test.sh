#!/bin/sh
# Usage: install_test.sh BUILD_DIR
# Installs the build into a scratch prefix and opens an installed demo
# scenario, copied to a folder of its own without layer files, headless from
# yet another folder; then builds the Debian package, checks that it lists
# exactly the installed files, unpacks it and does the same from there.
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the installed vorlex on maps/scg01ea.ini with data only in ROOT/share.
open_from_elsewhere() {
    root=$1
    mkdir -p "$scratch/maps" "$scratch/cwd" "$scratch/home"
    cp "$root/share/vorlex/scg01ea.ini" "$scratch/maps/"
    printf 'key 0x4DE0\nclick 20 566\n' > "$scratch/events"
    out=$(cd "$scratch/cwd" && env -u VORLEX_DATA -u XDG_DATA_HOME HOME="$scratch/home" \
        XDG_DATA_DIRS="$root/share" VORLEX_BACKEND=headless VORLEX_EVENTS="$scratch/events" \
        "$root/bin/vorlex" ../maps/scg01ea.ini 2>&1) || { echo "vorlex from $root failed: $out"; exit 1; }
    case $out in
        *"NO SUPPORT IS GIVEN"*) ;;
        *) echo "vorlex from $root did not reach Exit: $out"; exit 1 ;;
    esac
    rm -rf "$scratch/maps" "$scratch/cwd" "$scratch/home"
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/ulvane bin/vorlex share/vorlex/vorlex.ini share/vorlex/vorlex.fnt share/man/man1/ulvane.1 \
         share/man/man1/vorlex.1 share/applications/vorlex.desktop share/icons/hicolor/scalable/apps/vorlex.svg; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
open_from_elsewhere "$prefix"

if ! command -v cpack > /dev/null || ! command -v dpkg-deb > /dev/null || ! command -v dpkg-shlibdeps > /dev/null; then
    echo "no cpack or dpkg tools: the package is not checked"
    exit 77
fi
(cd "$build" && cpack -G DEB -B "$scratch/package" > "$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/package/*.deb)
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) > "$scratch/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort > "$scratch/packaged"
if ! diff -u "$scratch/installed" "$scratch/packaged"; then
    echo "the package does not hold exactly the installed files"
    exit 1
fi
dpkg-deb -x "$deb" "$scratch/unpacked"
open_from_elsewhere "$scratch/unpacked/usr"
