#!/usr/bin/env bash
# Builds the Debian package from the release build (cpack -G DEB) and checks
# it with lintian --pedantic.  Fails on any error or warning; information
# and pedantic tags are shown and pass.
#
#   tools/package_check.sh [--build DIR | DIR]   (default: build-release)
#
# Run by ./test.  Exits with status 77 (skipped) when lintian is missing and
# cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_option build-release "$@"
drillcalc_optional_tool "the Debian package check" lintian lintian || exit 77

cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)"
rm -f "$build"/drillcalc_*.deb
if ! (cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log" >&2
    echo "package check: cpack could not make the package" >&2
    exit 1
fi
deb=$(echo "$build"/drillcalc_*.deb)

# Lintian's own remark that it runs as root is no finding.
status=0
findings=$(lintian --pedantic --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$findings" || true
if [ $status -eq 0 ]; then
    echo "package check: lintian --pedantic finds no error or warning in $(basename "$deb")"
else
    echo "package check: lintian --pedantic rejects $(basename "$deb") (above)" >&2
fi
exit $status
