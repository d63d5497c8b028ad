#!/usr/bin/env bash
# Starts Korvel on a virtual X display and takes a picture of each window, as
# a user opens them:
#   01-main.png            the main window as it opens
#   02-directory.png       "Select Directory" (the directory dialog, over a folder of pages)
#   03-main-entries.png    the main window after OK and "Write TOC Code"
#   04-about.png           Help > About...
#   05-links.png           Help > Useful Links
#   06-editor.png          "Open Text Editor" with the page written
#   07-main-notices.png    the main window with a description entered and the
#                          previewed page typed in: "Project Not Saved .." and
#                          "File below not saved"
#
#   tools/screenshots.sh [OUT_DIR] [KORVEL] [LANGUAGE]
#
# Korvel follows the colour scheme of the environment: KORVEL_COLOR_SCHEME=dark
# (or light) before the command takes the pictures in that scheme. The
# README's docs/main-light.png and docs/main-dark.png are 07-main-notices.png
# of the two. The program starts with settings of its own (nothing
# remembered), so the pictures do not depend on the user's.
#
# OUT_DIR defaults to build/screenshots; KORVEL to the first built program found
# (build/release, build/test), built with `tools/setup.sh build` if none is.
# LANGUAGE is en (the default) or de: the program runs with LANGUAGE set to it.
# Needs Xvfb, xdotool and ImageMagick's import (installed with apt if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build/screenshots}
korvel=${2:-}
language=${3:-en}
case "$language" in
en | de) ;;
*) echo "screenshots.sh: LANGUAGE is en or de" >&2; exit 2 ;;
esac

if [ -z "$korvel" ]; then
    for candidate in build/release/app/korvel build/test/app/korvel; do
        if [ -x "$candidate" ]; then korvel=$candidate; break; fi
    done
    if [ -z "$korvel" ]; then
        bash tools/setup.sh build
        korvel=build/release/app/korvel
    fi
fi
korvel=$(realpath "$korvel")
mkdir -p "$out"
out=$(realpath "$out")

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
    sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# A free display number between 50 and 99.
display=
for n in $(seq 50 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display between :50 and :99" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/korvel-shots.XXXXXX")
xvfb_pid=
korvel_pid=
cleanup() {
    set +e
    if [ -n "$korvel_pid" ]; then kill "$korvel_pid" 2>/dev/null; wait "$korvel_pid" 2>/dev/null; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config"
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

# A folder of pages for the directory dialog to show; the program starts in it.
pages="$work/My Pages"
mkdir -p "$pages"
cp "$root"/tests/browser/fixture/* "$pages"/
cd "$pages"
# Settings of its own, so that no folder remembered from another run shows.
export XDG_CONFIG_HOME="$work/config"
LC_ALL=C.UTF-8 LANGUAGE=$language "$korvel" >"$work/korvel.log" 2>&1 &
korvel_pid=$!

# The id of the visible window whose title is exactly $1 (waits for it).
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        kill -0 "$korvel_pid" 2>/dev/null || { echo "korvel ended" >&2; cat "$work/korvel.log" >&2; exit 1; }
        sleep 0.1
    done
    echo "no window named \"$1\" appeared" >&2
    xdotool search --onlyvisible --name . getwindowname %@ >&2 || true
    exit 1
}
# shot NAME WINDOW_TITLE: a picture of that window, once it has painted.
shot() {
    local id
    id=$(window "$2")
    sleep 0.7
    import -window "$id" "$out/$1.png"
    echo "$out/$1.png: $2"
}
# keys WINDOW_TITLE KEY...: keystrokes to that window, after focusing it.
keys() {
    local id
    id=$(window "$1")
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool key --delay 150 "${@:2}"
}
# click WINDOW_TITLE X Y: a click at that point of the window.
click() {
    local id
    id=$(window "$1")
    xdotool mousemove --window "$id" "$2" "$3" click 1
    sleep 0.3
}
gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "window \"$1\" did not close" >&2
    exit 1
}

# The windows' titles and the menus' letters in each language.
main="Korvel"
if [ "$language" = de ]; then
    directory="Wählen Sie den Ordner mit Ihren Dateien."
    about="Über ..."
    links="Nützliche Links - Doppelklick und los ...."
    editor="Korvel-Editor ... Inhaltsverzeichnis"
    file=d open=f about_key=b
else
    directory="Select the Directory Containing Your Files."
    about="About ..."
    links="Useful Links - Double-click and go ...."
    editor="Korvel Editor ... Table of Contents"
    file=f open=o about_key=a
fi

shot 01-main "$main"
keys "$main" alt+$file $open Return          # File > Open Files ... > Select Directory for Project
shot 02-directory "$directory"
keys "$directory" Return                     # OK
gone "$directory"
keys "$main" alt+h Left Left Return         # Build > TOC
shot 03-main-entries "$main"
keys "$main" alt+h $about_key                # Help > About...
shot 04-about "$about"
keys "$about" Return                         # OK
gone "$about"
keys "$main" alt+h Return                    # Help > Useful Links (the first item)
shot 05-links "$links"
keys "$links" Return
gone "$links"
keys "$main" alt+$file $open Down Down Return # File > Open Files ... > Open TOC or DD Menu File
shot 06-editor "$editor"
keys "$editor" alt+x                         # the editor closes
gone "$editor"
click "$main" 60 158                         # the first entry
click "$main" 250 138                        # Edit Descriptions
keys "$main" ctrl+a
xdotool type --delay 50 "Home page"
keys "$main" Return                          # Enter: "Project Not Saved .."
click "$main" 300 350                        # the preview pane
xdotool type --delay 50 "x"                  # "File below not saved"
shot 07-main-notices "$main"
