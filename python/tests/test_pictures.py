"""chart() and map(): the command's SVG for the same study, byte for byte,
shown inline by a notebook and saved as the command writes it."""
from __future__ import annotations


import pytest

import drillcalc
from conftest import command
from test_study import DRILL, DRILL_WORDS

CASES = [
    ("feed chart of two results", drillcalc.chart,
     dict(DRILL, speed=1000, feed="0.005:0.03:0.001", y=["Temp", "M"]),
     DRILL_WORDS + ["--speed", "1000", "--feed", "0.005:0.03:0.001", "--y", "Temp,M"]),
    ("chart in SI units on a log scale", drillcalc.chart,
     dict(DRILL, speed=[800, 1000], feed="0.05:0.3:0.01", y="Temp", log_y=True, units="si"),
     DRILL_WORDS + ["--speed", "800,1000", "--feed", "0.05:0.3:0.01", "--y", "Temp", "--log-y", "--units", "si"]),
    ("temperature map", drillcalc.map,
     dict(DRILL, speed="600:1200:50", feed="0.002:0.03:0.002", y="Temp"),
     DRILL_WORDS + ["--speed", "600:1200:50", "--feed", "0.002:0.03:0.002", "--y", "Temp", "--map"]),
    ("tornado of the sensitivity", drillcalc.chart,
     dict(DRILL, speed=1000, feed=0.01, sensitivity=True),
     DRILL_WORDS + ["--speed", "1000", "--feed", "0.01", "--sensitivity"]),
]


@pytest.mark.parametrize("draw, options, words", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_picture_is_the_command_svg(tmp_path, draw, options, words):
    path = tmp_path / "command.svg"
    done = command(*words, "--plot", str(path))
    assert done.returncode in (0, 1), done.stderr.decode()
    picture = draw(**options)
    assert picture._repr_svg_() == picture.svg
    saved = tmp_path / "saved.svg"
    picture.save(saved)
    assert saved.read_bytes() == path.read_bytes()


def test_no_chart_to_draw_is_a_value_error():
    with pytest.raises(ValueError, match="map"):
        drillcalc.map(**dict(DRILL, speed=1000, feed=0.01))
