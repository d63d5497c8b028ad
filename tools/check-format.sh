#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format (clang-format 19, which
# Debian 12 and 13 both have); prints the places that do not. With --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=$(command -v clang-format-19 || true)
if [ -z "$clang_format" ]; then
    echo "check-format: clang-format-19 not found (apt-get install clang-format-19)" >&2
    exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t files < <(find app bench cli core pages tests tools ui -name '*.cpp' -o -name '*.h' | grep -v node_modules)
fi
if [ "${1:-}" = --fix ]; then
    "$clang_format" -i --style=file "${files[@]}"
else
    "$clang_format" --dry-run -Werror --style=file "${files[@]}"
fi
