"""drillcalc.chart and drillcalc.map: the study command's charts as SVG,
shown inline in a notebook."""
from __future__ import annotations

import os
from typing import Any

from ._run import Progress
from ._study import run_study

# The name the chart is asked for under; the library hands back its bytes
# instead of writing a file of that name.
_CHART_NAME = "chart.svg"


class Picture:
    """An SVG picture as the command draws it: ``svg`` its text, shown inline
    by Jupyter (``_repr_svg_``), written to a file by ``save``."""

    def __init__(self, svg: str) -> None:
        self.svg = svg

    def _repr_svg_(self) -> str:
        return self.svg

    def save(self, path: str | os.PathLike[str]) -> None:
        """Writes the SVG to `path`, byte for byte as the command's --plot."""
        with open(path, "w", encoding="utf-8", newline="") as file:
            file.write(self.svg)

    def __repr__(self) -> str:
        return "<drillcalc.Picture: %d bytes of SVG>" % len(self.svg.encode("utf-8"))


def _picture(options: dict[str, Any], call: str, progress: Progress | None) -> Picture:
    outcome = run_study(options, call, ["--format", "csv", "--plot", _CHART_NAME], progress)
    chart = outcome.files.get(_CHART_NAME)
    if chart is None:
        raise ValueError(outcome.messages.strip() or "%s: the study drew no chart" % call)
    return Picture(chart.decode("utf-8"))


def chart(*, units: str = "own", progress: Progress | None = None, **options: Any) -> Picture:
    """The chart the command's --plot draws for the same study: the results
    (y, default Temp) over one input (x, default the one with most values),
    a panel each.  The keywords are study()'s; the chart's own are x, y,
    y_range, log_y and sensitivity (a tornado chart).

    >>> drillcalc.chart(speed=1000, diameter=20, outer_angle=30, inner_angle=20,
    ...                 offset=5, rake=0, pressure=50, feed="0.005:0.03:0.001",
    ...                 y=["Temp", "M"]).save("feed.svg")
    """
    return _picture(dict(options, units=units), "chart", progress)


def map(*, units: str = "own", progress: Progress | None = None, **options: Any) -> Picture:  # noqa: A001
    """The map the command's --plot --map draws: two inputs as the axes and
    the results as colour.  The keywords are study()'s.

    >>> drillcalc.map(speed="600:1200:50", diameter=20, outer_angle=30,
    ...               inner_angle=20, offset=5, rake=0, pressure=50,
    ...               feed="0.005:0.03:0.001", y="Temp")
    """
    return _picture(dict(options, units=units, map=True), "map", progress)
