#!/usr/bin/env bash
# Installs what is missing, builds, and then starts Korvel or runs every test.
#
#   bash tools/setup.sh run     build (Release) and start korvel
#   bash tools/setup.sh test    build (Debug, and again with the sanitizers) and run
#                               the whole test suite and short fuzz runs
#   bash tools/setup.sh build   build (Release) only
#
# Works as root on a fresh Debian 12 or 13; apt is skipped when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}

# What building and running needs (qt6-l10n-tools and qt6-tools-dev:
# lrelease and lupdate, and CMake's LinguistTools for them, for the program's
# translations; qt6-translations-l10n: Qt's own texts in German).
build_packages=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
                qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
                xvfb xauth fonts-dejavu-core ccache)
# What the tests need on top (clang and its runtime: the fuzz targets;
# clang-format: the format check; file: cpack's .deb; DejaVu's italic and
# bold faces: the font dialog's tests; dbus-daemon: the colour scheme's test,
# on a session bus of its own; qt6ct: a desktop theme with a large font for
# the captions' test). Version 19 of clang is in Debian 12 and 13 alike.
test_packages=(desktop-file-utils appstream clang-19 libclang-rt-19-dev clang-format-19 file
               fonts-dejavu-extra dbus-daemon qt6ct)

missing_packages() {
    local p
    for p in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]; then
            printf '%s\n' "$p"
        fi
    done
}

install_packages() {
    local missing
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    echo "Installing:" $missing
    local sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

jobs=$(nproc 2>/dev/null || echo 2)

# Configuring says what it found on standard output ("-- Found ..."), which is
# left out; what matters to the reader (a part of the tests left out, a
# warning, an error) the project reports as a notice or warning, which go to
# standard error and stay visible.
build() { # build <dir> <type> [cmake args...]
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
}

case "$mode" in
run | build)
    install_packages "${build_packages[@]}"
    build build/release Release -DKORVEL_BUILD_TESTS=OFF
    [ "$mode" = build ] && exit 0
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec build/release/app/korvel
    fi
    echo "No display found: starting korvel on a virtual X display (xvfb-run)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/app/korvel
    ;;
test)
    install_packages "${build_packages[@]}" "${test_packages[@]}"
    if [ -x tools/setup-tests.sh ]; then tools/setup-tests.sh; fi
    # The same sources with AddressSanitizer + UndefinedBehaviorSanitizer,
    # and the libFuzzer targets (clang++). Their tests join the normal
    # build's run: the sanitizer build's as "asan:tst_...", each fuzz target
    # for KORVEL_FUZZ_SECONDS (default 30) as "fuzz:<target>", so that one
    # ctest summary, printed last, covers everything.
    build build/asan Debug -DKORVEL_BUILD_TESTS=ON -DKORVEL_SANITIZE=ON -DKORVEL_WARNINGS_AS_ERRORS=ON
    cmake -S tests/fuzz -B build/fuzz -DCMAKE_CXX_COMPILER="$(command -v clang++-19 || command -v clang++)" >/dev/null
    cmake --build build/fuzz -j"$jobs"
    build build/test Debug -DKORVEL_BUILD_TESTS=ON -DKORVEL_WARNINGS_AS_ERRORS=ON \
        -DKORVEL_SANITIZER_BUILD_DIR="$PWD/build/asan" \
        -DKORVEL_FUZZ_BUILD_DIR="$PWD/build/fuzz" -DKORVEL_FUZZ_SECONDS="${KORVEL_FUZZ_SECONDS:-30}"
    cd build/test
    # No label summary: the pass/fail summary stays the last thing printed.
    ctest --output-on-failure --no-label-summary -j"$jobs"
    ;;
*)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
