#!/usr/bin/env bash
# Builds the Debian packages from the release build (cpack -G DEB: the
# program, the shared library, its development files and the Python
# package) and checks them
# with lintian --pedantic.  Fails on any error or warning; information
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
rm -f "$build"/*.deb
if ! (cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log" >&2
    echo "package check: cpack could not make the package" >&2
    exit 1
fi
debs=("$build"/drillcalc_*.deb "$build"/libdrillcalc1_*.deb "$build"/libdrillcalc-dev_*.deb
    "$build"/python3-drillcalc_*.deb)
for deb in "${debs[@]}"; do
    [ -f "$deb" ] || { echo "package check: cpack made no $(basename "$deb")" >&2; exit 1; }
done

# Lintian's own remark that it runs as root is no finding.
status=0
names=$(for deb in "${debs[@]}"; do basename "$deb"; done | paste -sd' ')
findings=$(lintian --pedantic --display-info --fail-on error,warning "${debs[@]}" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$findings" || true
if [ $status -eq 0 ]; then
    echo "package check: lintian --pedantic finds no error or warning in $names"
else
    echo "package check: lintian --pedantic rejects $names (above)" >&2
fi
exit $status
