"""The notebook in doc/ executed with nbconvert on Debian's Python kernel:
every cell runs, and its outputs are the package's and the command's (the
best feeds the command finds, its map)."""
from __future__ import annotations

import json
import os
import shutil
import subprocess

import pytest

import drillcalc
from conftest import bits, command, command_rows, float32_bits
from test_study import DRILL, DRILL_WORDS

NOTEBOOKS = os.environ.get("DRILLCALC_NOTEBOOKS", os.path.join(os.path.dirname(__file__), "..", "..", "doc"))


@pytest.fixture(scope="module")
def executed(tmp_path_factory):
    nbconvert = shutil.which("jupyter-nbconvert", path="/usr/bin:" + os.environ.get("PATH", ""))
    if nbconvert is None:
        pytest.skip("no jupyter-nbconvert")
    folder = tmp_path_factory.mktemp("notebook")
    environment = dict(os.environ, PATH="/usr/bin:" + os.environ.get("PATH", ""))
    done = subprocess.run([nbconvert, "--to", "notebook", "--execute", "--output-dir", str(folder),
                           "--ExecutePreprocessor.timeout=300", os.path.join(NOTEBOOKS, "feed_and_speed.ipynb")],
                          env=environment, capture_output=True)
    if b"No such kernel" in done.stderr:
        pytest.skip("no Python kernel for nbconvert (python3-ipykernel)")
    assert done.returncode == 0, done.stderr.decode()
    with open(folder / "feed_and_speed.ipynb", encoding="utf-8") as file:
        return [cell for cell in json.load(file)["cells"] if cell["cell_type"] == "code"]


def output_data(cell: dict, kind: str) -> str:
    for output in cell["outputs"]:
        assert output["output_type"] != "error", output
        if kind in output.get("data", {}):
            return "".join(output["data"][kind])
    raise AssertionError("no %s output in %s" % (kind, cell["source"]))


def test_every_cell_ran_without_an_error(executed):
    for cell in executed:
        assert all(output["output_type"] != "error" for output in cell["outputs"]), cell["source"]
        assert cell["execution_count"] is not None


def test_the_best_feeds_are_the_command_s(executed):
    table = output_data(next(c for c in executed if "best=" in "".join(c["source"])), "text/plain")
    rows = command_rows(*DRILL_WORDS, "--speed", "800,900,1000,1100", "--feed", "0.002:0.03:0.001", "--limit",
                        "Temp<=900", "--best", "max:S", "--per", "Np", "--refine")
    best = drillcalc.study(**dict(DRILL, speed=[800, 900, 1000, 1100], feed="0.002:0.03:0.001", limits=["Temp<=900"],
                                  best="max:S", per=["Np"], refine=True))
    assert [float32_bits(row["S"]) for row in rows] == [bits(s) for s in best["S"]]
    assert table == repr(best[["Np", "S", "Temp", "vf", "best"]])


def test_the_map_is_the_command_s(executed, tmp_path):
    svg = output_data(next(c for c in executed if "drillcalc.map" in "".join(c["source"])), "image/svg+xml")
    path = tmp_path / "map.svg"
    done = command(*DRILL_WORDS, "--speed", "600:1200:50", "--feed", "0.002:0.03:0.002", "--y", "Temp", "--map",
                   "--plot", str(path))
    assert done.returncode in (0, 1), done.stderr.decode()
    assert svg == path.read_text(encoding="utf-8")
