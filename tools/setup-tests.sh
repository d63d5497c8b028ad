#!/usr/bin/env bash
# Installs what only the tests need, skipping whatever is already there:
#   - Chromium, for the generated pages in a real browser (tests/browser);
#   - Java (the Nu HTML Checker of tests/browser runs on it) and xmllint
#     (the sitemap against its schema);
#   - node and npm, only when missing (Debian's nodejs and npm);
#   - dpkg-dev (dpkg-shlibdeps for the .deb) and xdg-utils (tests/install);
#   - playwright-core, axe-core and vnu-jar (the Nu HTML Checker), pinned by
#     tests/browser/package-lock.json (`npm ci` without install scripts: it
#     drives the system Chromium and the system Java and downloads neither).
# Called by `bash tools/setup.sh test` before the build; runs as root or with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=
[ "$(id -u)" -ne 0 ] && sudo=sudo

packages=(chromium default-jre-headless libxml2-utils dpkg-dev xdg-utils)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing for the tests: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The test packages as the lock file pins them; installed again only when the
# lock file changed since the last install (a copy of it is kept as a stamp).
browser=tests/browser
stamp=$browser/node_modules/.korvel-installed-lock.json
if ! cmp -s "$browser/package-lock.json" "$stamp"; then
    echo "Installing playwright-core, axe-core and vnu-jar (npm ci in $browser)"
    (cd "$browser" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    cp "$browser/package-lock.json" "$stamp"
fi
