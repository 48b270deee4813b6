#!/usr/bin/env bash
# Unit tests of the web page's scripts (src/web/page/*.js, ES modules)
# under node's test runner: tests/web/page_scripts/ imports the modules
# directly and tests their pure parts: the catalog's reading, the address
# and the command line, the CSV rows, which values a switch of the units
# carries, the worker pool's scheduling and its replacing of a failed or
# silent worker with a fake Worker and clock, the page's language and its
# Russian numbers (a decimal comma shown, a point or a comma read), the
# machine and drill profiles' store in a storage that works, is missing,
# is full or holds another version's layout, that
# each of the page's own texts has both languages and none is left in its
# scripts or HTML, and that the page's sources hold no copy of what the
# catalog says.  Needs node alone (no build, no
# browser: the page itself is tested by tools/web_tests.sh).
#
#   tools/page_script_tests.sh
#
# Run by ./test.  Exits with status 77 (skipped) when node is missing and
# cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

case "${1:-}" in
    -h|--help) drillcalc_usage; exit 0 ;;
    ?*) drillcalc_bad_usage "unknown argument '$1'" ;;
esac

drillcalc_optional_tool "the page's script tests" node nodejs || exit 77
node --test tests/web/page_scripts/
