#!/usr/bin/env bash
# Debian's own checker on the package as the build makes it: any error (E) or warning (W) tag
# fails; the informational (I) and pedantic (P) tags are listed.
# LintianTest.sh BUILD-DIR VERSION
set -euo pipefail
build=$1
version=$2
command -v lintian >/dev/null || { echo "FAIL: lintian is not installed; bash tools/ostivo.sh test installs it" >&2; exit 1; }
command -v cpack >/dev/null || { echo "FAIL: cpack is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$work/ostivo_${version}_amd64.deb
[ -f "$deb" ] || { echo "FAIL: cpack made no $deb" >&2; exit 1; }
# Tags are counted from lintian's own report, not from its exit status alone.
report=$(lintian --info --display-info --pedantic --no-tag-display-limit "$deb" 2>&1) || true
echo "$report"
if grep -Eq '^[EW]: ' <<<"$report"; then
  echo "FAIL: lintian gives error or warning tags" >&2
  exit 1
fi
echo "lintian gives no error or warning tag."
