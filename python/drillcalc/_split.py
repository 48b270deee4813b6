"""A study's grid split along one input into studies of its own, whose rows,
one after another, are the whole study's: the outermost input with more
than one value (the command's order of the inputs, the last varying
fastest), cut into runs of its values."""
from __future__ import annotations

import csv
import io
from typing import Any

import numpy as np

from . import _catalog
from ._arguments import value_text
from ._run import run


def input_values(keyword: str, value: Any, units: str) -> list[str]:
    """An input's values as the command steps them (a range's values are
    the command's own), each as a text that stores back as the value."""
    item = _catalog.input_by_keyword[keyword]
    text = value_text(value, keyword)
    words = []
    for other in _catalog.inputs:
        words += [other.option, text if other is item else "1"]
    outcome = run(words + ["--units", units, "--format", "csv", "--columns", item.symbol])
    if outcome.status == 2:
        raise ValueError(outcome.messages.strip())
    lines = [line for line in outcome.rows.decode().splitlines() if not line.startswith("#")]
    return [row[item.symbol] for row in csv.DictReader(io.StringIO("\n".join(lines) + "\n"))]


def grid_inputs(options: dict[str, Any], units: str) -> tuple[list[_catalog.Input], dict[str, list[str]]]:
    """The inputs `options` gives, in the command's order, and each one's
    values as the command steps them (by keyword)."""
    given = [item for item in _catalog.inputs if options.get(item.keyword) is not None]
    return given, {item.keyword: input_values(item.keyword, options[item.keyword], units) for item in given}


def outermost_split(candidates: list[_catalog.Input], values_of: dict[str, list[str]]) -> _catalog.Input | None:
    """The first of `candidates` (in the command's order of the inputs) with
    more than one value: the outermost input a grid can be split along."""
    return next((item for item in candidates if len(values_of[item.keyword]) > 1), None)


def split_values(values: list[str], count: int) -> list[str]:
    """`values` cut into `count` runs, as near the same length as can be,
    each as the command's list A,B,C."""
    return [",".join(chunk) for chunk in np.array_split(np.array(values, dtype=object), count)]
