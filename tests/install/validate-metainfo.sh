#!/usr/bin/env bash
# Validates AppStream metainfo with the system's appstreamcli, offline.
# AppStream 1.0 (Debian 13) validates strictly: any note but a pedantic one
# fails. AppStream 0.16 (Debian 12) predates the <developer> element that 1.0
# asks for and notes it as an unknown tag (an info, not a warning); there
# errors and warnings fail.
set -euo pipefail
version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
strict=--strict
case $version in
0.*) strict= ;;
esac
exec appstreamcli validate --no-net $strict "$@"
