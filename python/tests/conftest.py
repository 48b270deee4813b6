"""What the tests share: the installed drillcalc program the package is
compared with (DRILLCALC_PROGRAM, else drillcalc on the PATH), its CSV rows
read as the floats their texts store, and the worked example's inputs."""
from __future__ import annotations

import csv
import io
import os
import shutil
import subprocess

import numpy as np
import pytest

WORKED_EXAMPLE = dict(speed=1000, diameter=20, outer_angle=30, inner_angle=20, offset=5, rake=0, pressure=50,
                      feed=0.01)


def program() -> str:
    path = os.environ.get("DRILLCALC_PROGRAM") or shutil.which("drillcalc")
    if not path:
        pytest.skip("no drillcalc program to compare with (DRILLCALC_PROGRAM)")
    return path


def option_words(options: dict) -> list[str]:
    words = []
    for keyword, value in options.items():
        words += ["--" + keyword.replace("_", "-"), value if isinstance(value, str) else repr(value)]
    return words


def command(*args: str) -> subprocess.CompletedProcess:
    """`drillcalc calc ARGS`, its rows on standard output."""
    return subprocess.run([program(), "calc", *args], capture_output=True, check=False)


def command_rows(*args: str) -> list[dict[str, str]]:
    """The command's CSV rows (its '#' lines left out) as texts by column."""
    done = command(*args, "--format", "csv")
    assert done.returncode in (0, 1, 3), done.stderr.decode()
    lines = [line for line in done.stdout.decode().splitlines() if not line.startswith("#")]
    return list(csv.DictReader(io.StringIO("\n".join(lines) + "\n")))


def float32_bits(text: str) -> int | None:
    """The bits of the float a number's text in the rows stores (None for
    an empty field); the rows' texts are the shortest that read back, so a
    double in between rounds as the text does."""
    if text == "":
        return None
    return int(np.float32(float(text)).view(np.uint32))


def bits(value) -> int | None:
    if value is None or (isinstance(value, float) and np.isnan(value)) or value is np.nan:
        return None
    if isinstance(value, (np.floating, float)) and np.isnan(value):
        return None
    return int(np.float32(value).view(np.uint32))
