#!/usr/bin/env bash
# Checks that the layers hold: core/ and pages/ (the model, the page writer)
# and cli/ (korvel-cli) use Qt Core alone and include nothing of the windows
# (ui/) or of the program's start (app/); core/ includes nothing of pages/ or
# cli/, pages/ nothing of cli/. Prints each include that breaks them.
#
#   tools/check-layers.sh QT_HEADERS_DIR
#
# QT_HEADERS_DIR holds Qt's modules' header folders (QtCore, QtGui, ...): an
# include <QName> is Qt Gui's or Qt Widgets' when that module has the header.
set -euo pipefail
cd "$(dirname "$0")/.."
qt=${1:?usage: check-layers.sh QT_HEADERS_DIR}
[ -d "$qt/QtCore" ] || { echo "check-layers: no QtCore headers under $qt" >&2; exit 2; }

gui_modules=(QtGui QtWidgets QtPrintSupport QtOpenGL QtOpenGLWidgets QtSvg QtSvgWidgets QtQuick QtQml)
status=0
check() { # check <folder> <forbidden project folders...>
    local folder=$1 file line header module
    shift
    local forbidden=("$@")
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            header=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/p' <<<"${line#*:}")
            [ -n "$header" ] || continue
            for dir in "${forbidden[@]}"; do
                if [[ $header == "$dir"/* ]]; then
                    echo "$file:$line: $folder/ may not include $dir/" >&2
                    status=1
                fi
            done
            for module in "${gui_modules[@]}"; do
                if [[ $header == "$module"/* || $header == "$module" ]] || [ -f "$qt/$module/$header" ]; then
                    echo "$file:$line: $folder/ uses Qt Core alone, not $module" >&2
                    status=1
                fi
            done
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
    done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
}
check core ui app cli pages bench tests
check pages ui app cli bench tests
check cli ui app bench tests
if [ $status -eq 0 ]; then
    echo "check-layers: core/, pages/ and cli/ keep to their layers"
fi
exit $status
