#!/usr/bin/env bash
# Installs a built tree into a scratch root and checks what a desktop user gets.
#
#   check-install.sh tree BUILD_DIR   cmake --install with DESTDIR, prefix /usr
#   check-install.sh deb  BUILD_DIR   cpack's .deb: its control fields, its
#                                     contents list, then unpacked with dpkg -x
#
# CMAKE and CPACK name the cmake and cpack programs (default: from PATH);
# KORVEL_VERSION, when set, is the version the package must carry.
set -euo pipefail
mode=${1:?usage: check-install.sh tree|deb BUILD_DIR}
build=${2:?usage: check-install.sh tree|deb BUILD_DIR}
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}
id=org.korvel.Korvel
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvel-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check_file() { [ -f "$1" ] || fail "missing ${1#"$scratch"}"; }

# The files of an installed Korvel under ROOT/usr.
check_root() {
    local root=$1 usr=$1/usr
    local apps=$usr/share/applications meta=$usr/share/metainfo icons=$usr/share/icons/hicolor
    for program in korvel korvel-cli; do
        if [ -x "$usr/bin/$program" ]; then
            # Linked against system libraries only, nothing from the build tree.
            if ldd "$usr/bin/$program" | grep -q 'not found'; then
                fail "$program has unresolved libraries:"; ldd "$usr/bin/$program" >&2
            fi
        else
            fail "missing executable /usr/bin/$program"
        fi
    done
    check_file "$apps/$id.desktop"
    check_file "$meta/$id.metainfo.xml"
    check_file "$icons/scalable/apps/$id.svg"
    check_file "$icons/48x48/apps/$id.png"
    [ "$failures" -eq 0 ] || return 0

    desktop-file-validate "$apps/$id.desktop" || fail "desktop entry does not validate"
    bash "$here/validate-metainfo.sh" "$meta/$id.metainfo.xml" || fail "metainfo does not validate"
    # The desktop entry starts an installed program and names the installed icon.
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$apps/$id.desktop")
    icon=$(sed -n 's/^Icon=//p' "$apps/$id.desktop")
    [ -x "$usr/bin/$exec" ] || fail "Exec=$exec is not an installed program"
    [ "$icon" = "$id" ] || fail "Icon=$icon is not the application id"
    grep -q '<svg' "$icons/scalable/apps/$id.svg" || fail "the scalable icon is not SVG"
    # PNG: signature, then the IHDR chunk with width and height (big-endian).
    local header
    header=$(od -An -tx1 -N24 "$icons/48x48/apps/$id.png" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the 48x48 icon is not PNG"
    [ "${header:32:16}" = 0000003000000030 ] || fail "the 48x48 icon is not 48 by 48 pixels"
    # The installed command-line program runs from its new place.
    "$usr/bin/korvel-cli" --help >/dev/null || fail "installed korvel-cli --help failed"
}

case "$mode" in
tree)
    DESTDIR="$scratch/root" "$cmake" --install "$build" --prefix /usr >/dev/null
    check_root "$scratch/root"
    ;;
deb)
    "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log" >&2; fail "cpack failed"; exit 1; }
    debs=("$scratch"/pkg/korvel_*.deb)
    [ -f "${debs[0]}" ] || { fail "cpack made no korvel_*.deb"; ls -l "$scratch/pkg" >&2; exit 1; }
    deb=${debs[0]}
    echo "package: ${deb##*/}"
    [ "$(dpkg-deb -f "$deb" Package)" = korvel ] || fail "package name"
    if [ -n "${KORVEL_VERSION:-}" ] && [ "$(dpkg-deb -f "$deb" Version)" != "$KORVEL_VERSION" ]; then
        fail "package version $(dpkg-deb -f "$deb" Version), expected $KORVEL_VERSION"
    fi
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # The package names alone, one a line, without their version bounds.
    depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
    # Debian 13 renamed some libraries for the 64-bit time_t transition
    # (libqt6core6 is libqt6core6t64 there): either name will do.
    for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 xdg-utils; do
        grep -qxE "${dep//+/\\+}(t64)?" <<<"$depends_names" || fail "Depends lacks $dep"
    done
    dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$scratch/contents"
    for path in /usr/bin/korvel /usr/bin/korvel-cli /usr/share/applications/$id.desktop \
                /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
                /usr/share/icons/hicolor/48x48/apps/$id.png; do
        grep -qxF "$path" "$scratch/contents" || fail "the package lacks $path"
    done
    # Nothing outside /usr, nothing of the build or test tree.
    if grep -vE '^/(usr(/.*)?)?/?$' "$scratch/contents" | grep -q .; then
        fail "files outside /usr:"; grep -vE '^/(usr(/.*)?)?/?$' "$scratch/contents" >&2
    fi
    if grep -Eq '/(tst_|korvel-bench)' "$scratch/contents"; then fail "the package holds test programs"; fi
    dpkg -x "$deb" "$scratch/root"
    check_root "$scratch/root"
    ;;
*)
    echo "usage: check-install.sh tree|deb BUILD_DIR" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install ($mode): all checks passed"
