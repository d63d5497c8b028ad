#!/usr/bin/env bash
# Starts Korvel on a virtual X display with the desktop's accessibility bus
# (AT-SPI, what Orca reads), opens each window as a user does and prints the
# tree a screen reader gets: role, name (and the label that names it), the
# states focusable/showing/enabled, and the description. Only what is
# showing is printed; a list's rows are counted, not listed.
#
#   tools/accessibility-tree.sh [KORVEL]
#
# KORVEL defaults to the first built program found (build/dev, build/release,
# build/test). Needs Xvfb, xdotool, dbus, at-spi2-core and python3-pyatspi
# (installed with apt if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
korvel=${1:-}
if [ -z "$korvel" ]; then
    for candidate in build/dev/app/korvel build/release/app/korvel build/test/app/korvel; do
        if [ -x "$candidate" ]; then korvel=$candidate; break; fi
    done
    [ -n "$korvel" ] || { echo "build Korvel first (tools/setup.sh build)" >&2; exit 1; }
fi
korvel=$(realpath "$korvel")

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v dbus-run-session >/dev/null || need+=(dbus)
[ -x /usr/libexec/at-spi-bus-launcher ] || need+=(at-spi2-core)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || need+=(python3-pyatspi)
if [ ${#need[@]} -gt 0 ]; then
    sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

display=
for n in $(seq 50 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display between :50 and :99" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/korvel-a11y.XXXXXX")
xvfb_pid=
cleanup() {
    set +e
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

cat >"$work/dump.py" <<'EOF'
import sys
import pyatspi


def name_of(node):
    name = node.name or ''
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels = ' '.join(relation.getTarget(i).name for i in range(relation.getNTargets()))
            name += f' [labelled by "{labels}"]'
    return name


def walk(node, depth=0):
    states = node.getState()
    showing = states.contains(pyatspi.STATE_SHOWING)
    if not showing and depth > 1:
        return
    flags = ''.join(['F' if states.contains(pyatspi.STATE_FOCUSABLE) else '-',
                     'S' if showing else '-',
                     'E' if states.contains(pyatspi.STATE_ENABLED) else '-'])
    line = f'{"  " * depth}{node.getRoleName()} [{flags}] "{name_of(node)}"'
    if node.description:
        line += f'  description "{node.description}"'
    print(line)
    if node.getRoleName() in ('list', 'tree', 'table'):
        print(f'{"  " * (depth + 1)}({node.childCount} rows)')
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1)


desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.name == sys.argv[1]:
        walk(app)
EOF

# A folder of pages for the directory dialog to show; the program starts in it.
pages="$work/My Pages"
mkdir -p "$pages"
cp "$root"/tests/browser/fixture/* "$pages"/

export KORVEL=$korvel WORK=$work PAGES=$pages
dbus-run-session -- bash -c '
set -euo pipefail
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
bus_pid=$!
cd "$PAGES"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$KORVEL" >"$WORK/korvel.log" 2>&1 &
korvel_pid=$!
trap "kill $korvel_pid $bus_pid 2>/dev/null" EXIT
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | tail -1) || true
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    echo "no window named \"$1\" appeared" >&2
    exit 1
}
# step TITLE WINDOW KEY...: keys to that window, then the tree.
step() {
    local title=$1 id
    id=$(window "$2")
    shift 2
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    [ $# -gt 0 ] && xdotool key --delay 150 "$@"
    sleep 1.5
    echo "=== $title"
    /usr/bin/python3 "$WORK/dump.py" korvel
}
main="Korvel\$"
step "Main window" "$main"
step "Directory dialog" "$main" alt+f o Return
step "Main window after OK and Write TOC Code" "Select the Directory" Return
step "" "$main" alt+h Left Left Return >/dev/null
step "Editor" "$main" alt+f o Down Down Return
step "Editor: Find" "Korvel Editor" alt+n Return
step "" "Find\$" Escape >/dev/null
step "" "Korvel Editor" alt+x >/dev/null
step "About" "$main" alt+h a
step "" "About" Return >/dev/null
step "Useful Links" "$main" alt+h Return
'
