#!/usr/bin/env bash
# Unit tests of the web page's scripts (src/web/page/*.js) under node's test
# runner: tests/web/page_scripts/ runs the plain browser scripts in a node
# `vm` context, as the page runs them one after another, and tests their
# pure parts: the address and the command line, the CSV rows, the carrying
# of values across the units, and the worker pool's scheduling with a fake
# Worker and clock.  Needs node alone (no build, no browser: the page
# itself is tested by tools/web_tests.sh).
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
