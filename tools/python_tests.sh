#!/usr/bin/env bash
# Installs the release build (the program, the library and the Python
# package) into a temporary prefix and runs the Python package's tests
# (python/tests, with pytest) against that install, with Debian's
# /usr/bin/python3: the package compared with the installed program's rows,
# charts and maps, the notebook in doc/ executed (with nbconvert), and a
# study on a Dask scheduler and two workers started on 127.0.0.1.
#
#   tools/python_tests.sh [--build DIR | DIR]   (default: build-release)
#
# Run by ./test.  Exits with status 77 (skipped) when python3, numpy, pandas
# or pytest are missing and cannot be installed; the notebook's and Dask's
# tests skip, saying so, without nbconvert or Dask.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh

drillcalc_build_option build-release "$@"
drillcalc_python_tools || exit 77

cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(drillcalc_jobs)"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
packages=$prefix/lib/python3/dist-packages
[ -f "$packages/drillcalc/__init__.py" ] || { echo "python tests: the package is not installed in $packages" >&2; exit 1; }

# From outside the source tree, so that the installed package is the one
# imported; the tests find the installed program and the notebook by name.
cd "$prefix"
PYTHONPATH=$packages DRILLCALC_PROGRAM=$prefix/bin/drillcalc DRILLCALC_NOTEBOOKS=$OLDPWD/doc \
    PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m pytest -p no:cacheprovider -q -rs "$OLDPWD/python/tests"
