#!/bin/sh
# Usage: install_test.sh BUILD_DIR
# Installs the build into a scratch prefix and opens an installed demo
# scenario, copied to a folder of its own without layer files, headless from
# yet another folder; then builds the Debian package, checks that it lists
# exactly the installed files, unpacks it and does the same from there. Both
# trees hold stripped programs, the scenario MIME type and one version: the
# CMake project's, in --version, the man pages and the package.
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

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "the build has no project version"; exit 1; }

# The programs stripped, the one version everywhere, and a MIME type of our
# own that the desktop entry names and the MIME database takes.
check_tree() {
    root=$1
    for f in bin/ulvane bin/vorlex share/vorlex/vorlex.ini share/vorlex/vorlex.fnt share/man/man1/ulvane.1 \
             share/man/man1/vorlex.1 share/applications/vorlex.desktop share/icons/hicolor/scalable/apps/vorlex.svg \
             share/mime/packages/vorlex.xml; do
        [ -f "$root/$f" ] || { echo "not installed: $f"; exit 1; }
    done
    if command -v file > /dev/null; then
        for program in ulvane vorlex; do
            case $(file -b "$root/bin/$program") in
                *", stripped"*) ;;
                *) echo "$root/bin/$program is not stripped: $(file -b "$root/bin/$program")"; exit 1 ;;
            esac
        done
    fi
    for program in ulvane vorlex; do
        printed=$("$root/bin/$program" --version)
        [ "$printed" = "$program $version" ] || { echo "$program --version says '$printed', not $version"; exit 1; }
        grep -q "^\.TH [A-Z]* 1 \"\" \"vorlex $version\"" "$root/share/man/man1/$program.1" ||
            { echo "the man page of $program does not carry version $version"; exit 1; }
    done
    grep -qx 'MimeType=application/x-vorlex-scenario;' "$root/share/applications/vorlex.desktop" ||
        { echo "the desktop entry names another MIME type"; exit 1; }
    if command -v update-mime-database > /dev/null; then
        mime=$scratch/mime
        rm -rf "$mime"
        mkdir -p "$mime/packages"
        cp "$root/share/mime/packages/vorlex.xml" "$mime/packages/"
        update-mime-database "$mime" 2> "$scratch/mime.log" || { cat "$scratch/mime.log"; exit 1; }
        grep -q '^application/x-vorlex-scenario:\*\.mpr$' "$mime/globs" ||
            { echo "the MIME database has no *.mpr glob for the scenario type"; exit 1; }
    fi
}

prefix=$scratch/prefix
# As `make install` does.
cmake --install "$build" --prefix "$prefix" --strip > /dev/null
check_tree "$prefix"
open_from_elsewhere "$prefix"

if ! command -v cpack > /dev/null || ! command -v dpkg-deb > /dev/null || ! command -v dpkg-shlibdeps > /dev/null; then
    echo "no cpack or dpkg tools: the package is not checked"
    exit 77
fi
(cd "$build" && cpack -G DEB -B "$scratch/package" > "$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/package/*.deb)
packaged_version=$(dpkg-deb -f "$deb" Version)
[ "$packaged_version" = "$version" ] || { echo "the package has version $packaged_version, not $version"; exit 1; }
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) > "$scratch/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort > "$scratch/packaged"
if ! diff -u "$scratch/installed" "$scratch/packaged"; then
    echo "the package does not hold exactly the installed files"
    exit 1
fi
dpkg-deb -x "$deb" "$scratch/unpacked"
check_tree "$scratch/unpacked/usr"
open_from_elsewhere "$scratch/unpacked/usr"
