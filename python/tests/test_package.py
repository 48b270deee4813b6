"""The package as a whole: its release and arithmetic are the library's,
the help of study() is in the command's words, and it loads the library of
its own install."""
from __future__ import annotations

import os
import subprocess
import sys

import pytest

import drillcalc
from conftest import program


def test_version_and_arithmetic_are_the_program_s():
    lines = subprocess.run([program(), "--version"], capture_output=True, check=True).stdout.decode().splitlines()
    assert "drillcalc " + drillcalc.__version__ == lines[0]
    assert "arithmetic: " + drillcalc.arithmetic == lines[1]


def test_help_of_study_explains_the_options_as_the_command_does():
    helped = subprocess.run([program(), "calc", "--help"], capture_output=True, check=True).stdout.decode()
    text = drillcalc.study.__doc__
    for line in helped.splitlines():
        words = line.split(None, 2)
        if line.startswith("  --") and len(words) == 3 and words[0] not in ("--help", "--format", "--plot"):
            assert words[2] in text, words[0]
    assert "allow_warnings" in text and "chip_temp" in text


def test_the_library_loaded_is_that_of_the_install():
    installed = os.path.dirname(os.path.dirname(os.path.realpath(program())))
    assert os.path.realpath(drillcalc._library.library._name).startswith(installed)


@pytest.mark.parametrize("named", ["/nowhere/libdrillcalc.so.1", "libc.so.6"])
def test_a_library_named_that_is_missing_or_another_is_an_import_error(named):
    environment = dict(os.environ, DRILLCALC_LIBRARY=named)
    done = subprocess.run([sys.executable, "-c", "import drillcalc"], env=environment, capture_output=True)
    assert done.returncode != 0
    assert b"ImportError: drillcalc: no library" in done.stderr and named.encode() in done.stderr
