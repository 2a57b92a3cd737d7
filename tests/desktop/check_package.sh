#!/usr/bin/env bash
# Builds the suite's Debian package as scripts/package does, into a folder of the test build, and
# has lintian check it: no error may remain. The warnings lintian still gives are printed.
set -euo pipefail
root=$1
build=$2
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
export KIT_PACKAGE_BUILD=$build/package
deb=$("$root/scripts/package" | tail -n 1)
[ -f "$deb" ] || { echo "FAIL: no package was made"; exit 1; }
report=$(lintian --no-tag-display-limit --info "$deb" 2>&1 || true)
echo "$report"
if grep -q '^E: ' <<<"$report"; then
  echo "FAIL: lintian reports errors"
  exit 1
fi
echo "package checked"
