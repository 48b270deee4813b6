"""drillcalc.calculate_many: a table of points in one call to the library
(drillcalc_calculate_columns), computed on threads of its own while Python
goes on (ctypes lets go of the interpreter's lock for the call)."""
from __future__ import annotations

import ctypes
import math
from typing import Any

import numpy as np
import pandas as pd

from . import _catalog
from ._library import FIGURE_FIELDS, INPUT_FIELDS, UNITS_OWN, UNITS_SI, Columns, library
from ._point import units_number
from ._stored import float32_of_text, in_si, stored_input, text_of_number


def float32_of_doubles(values: np.ndarray) -> np.ndarray:
    """Each double as the float the command stores for its shortest text
    (what repr() writes): the double's own rounding, but where a double lies
    exactly halfway between two floats its decimal text says the side."""
    doubles = np.asarray(values, dtype=np.float64)
    with np.errstate(over="ignore"):
        stored = doubles.astype(np.float32)
    up = np.nextafter(stored, np.float32(math.inf))
    down = np.nextafter(stored, np.float32(-math.inf))
    wide = stored.astype(np.float64)
    halfway = ((wide + up.astype(np.float64)) / 2 == doubles) | ((wide + down.astype(np.float64)) / 2 == doubles)
    for i in np.flatnonzero(halfway & (wide != doubles)):
        stored[i] = float32_of_text(repr(float(doubles[i])))
    return stored


def _input_column(frame: pd.DataFrame, item: _catalog.Input, units: int) -> np.ndarray:
    for name in (item.keyword, item.symbol):
        if name in frame:
            column = frame[name]
            break
    else:
        if item.default is None:
            raise TypeError("calculate_many(): the points have no column %r (or %r)" % (item.keyword, item.symbol))
        return np.full(len(frame), stored_input(item.symbol, item.default, UNITS_OWN, item.keyword), np.float32)
    if not pd.api.types.is_numeric_dtype(column.dtype) or pd.api.types.is_bool_dtype(column.dtype):
        raise TypeError("calculate_many(): column %r holds %s, not numbers" % (column.name, column.dtype))
    values = column.to_numpy()
    if column.isna().any() or not np.isfinite(values.astype(np.float64)).all():
        raise ValueError("calculate_many(): column %r has a value that is no number to calculate with"
                         % column.name)
    if units == UNITS_SI:
        # Each distinct value is converted once, by the library's rule (a
        # negative zero is a value of its own).
        distinct, where = _distinct(values)
        return np.array([stored_input(item.symbol, v if column.dtype == np.float32 else v.item(), UNITS_SI,
                                      item.keyword) for v in distinct], dtype=np.float32)[where]
    if column.dtype == np.float32:
        return np.ascontiguousarray(values)
    if pd.api.types.is_integer_dtype(column.dtype):
        stored = values.astype(np.float64)
        if (np.abs(values) > 2 ** 53).any():
            stored = np.array([float32_of_text(text_of_number(int(v), item.keyword)) for v in values], np.float32)
            return stored
    else:
        stored = values
    result = float32_of_doubles(stored)
    if not np.isfinite(result).all():
        raise ValueError("calculate_many(): column %r has a value too large to store" % column.name)
    return result


def _pointer(array: np.ndarray, kind: Any) -> Any:
    return array.ctypes.data_as(ctypes.POINTER(kind))


def calculate_many(points: pd.DataFrame, *, units: str = "own", threads: int = 0,
                   warnings: str = "list") -> pd.DataFrame:
    """Calculates every row of `points` as calculate() calculates one point
    and returns a DataFrame with the CSV's columns for each: the inputs as
    stored, the results and shop-floor quantities as float32, passes, error
    and location as integers (missing where the point faulted, or did not),
    and the warnings (a list of names per row, or warnings="text": the
    CSV's text).  A point that faults is a row, as in the CSV.

    The columns of `points` are named as calculate()'s keywords (speed,
    diameter, ...) or as the inputs' symbols (Np, Dc, ...); chip_temp may
    be left out (100 degC).  The points are computed on `threads` threads
    (0: one per processor) without holding Python's interpreter lock.

    >>> points = pd.DataFrame({"speed": [800, 1000], "diameter": 20, "outer_angle": 30,
    ...                        "inner_angle": 20, "offset": 5, "rake": 0, "pressure": 50,
    ...                        "feed": 0.01})
    >>> drillcalc.calculate_many(points)[["Np", "Temp", "warnings"]]
    """
    system = units_number(units)
    if not isinstance(points, pd.DataFrame):
        raise TypeError("calculate_many(): a pandas DataFrame of points is wanted, not %s" % type(points).__name__)
    if isinstance(threads, bool) or not isinstance(threads, int) or threads < 0:
        raise ValueError("threads: a count of 0 or more is wanted, not %r" % (threads,))
    if warnings not in ("list", "text"):
        raise ValueError("warnings: 'list' or 'text' is wanted, not %r" % (warnings,))
    count = len(points)
    inputs = {item.symbol: _input_column(points, item, system) for item in _catalog.inputs}
    figures = {name: np.empty(count, np.float32) for name in FIGURE_FIELDS}
    passes = np.empty(count, np.intc)
    error = np.empty(count, np.intc)
    location = np.empty(count, np.intc)
    flags = np.empty(count, np.uint32)
    columns = Columns()
    columns.size = ctypes.sizeof(Columns)
    columns.count = count
    for name in INPUT_FIELDS:
        setattr(columns, name, _pointer(inputs[name], ctypes.c_float))
    for name in FIGURE_FIELDS:
        setattr(columns, name, _pointer(figures[name], ctypes.c_float))
    columns.passes = _pointer(passes, ctypes.c_int)
    columns.error = _pointer(error, ctypes.c_int)
    columns.location = _pointer(location, ctypes.c_int)
    columns.warnings = _pointer(flags, ctypes.c_uint32)
    if library.drillcalc_calculate_columns(ctypes.byref(columns), threads) < 0:
        raise MemoryError("calculate_many(): the library could not compute the points")
    faulted = error != 0
    data: dict[str, Any] = {}
    for column in _catalog.point_columns:
        name = column.symbol
        if name in inputs:
            data[name] = inputs[name]
        elif name in figures:
            data[name] = figures[name]
        elif name == "passes":
            data[name] = pd.array(np.where(faulted, 0, passes), dtype="Int64")
            data[name][faulted] = pd.NA
        elif name in ("error", "location"):
            values = pd.array(error if name == "error" else location, dtype="Int64")
            values[~faulted] = pd.NA
            data[name] = values
        elif name == "warnings":
            data[name] = _warnings(flags, warnings)
    frame = pd.DataFrame(data, index=points.index)
    if system == UNITS_SI:
        for column in _catalog.point_columns:
            if column.kind in ("input", "result") and column.own_unit != column.si_unit:
                frame[column.symbol] = _in_si(column.symbol, frame[column.symbol].to_numpy())
    return frame


def _distinct(values: np.ndarray) -> tuple[np.ndarray, np.ndarray]:
    """The distinct values by their bits (0 and -0 apart, every NaN
    alike), and where each value is among them."""
    if values.dtype.kind == "f":
        unsigned = np.dtype("u%d" % values.dtype.itemsize)
        keys, first, where = np.unique(values.view(unsigned), return_index=True, return_inverse=True)
        return values[first], where
    return np.unique(values, return_inverse=True)


def _in_si(symbol: str, own: np.ndarray) -> np.ndarray:
    distinct, where = _distinct(own)
    return np.array([in_si(symbol, v) for v in distinct], dtype=np.float32)[where]


def _warnings(flags: np.ndarray, form: str) -> list[Any]:
    distinct, where = np.unique(flags, return_inverse=True)
    names = [_catalog.warnings_of(int(f)) for f in distinct]
    if form == "text":
        texts = [";".join(n) for n in names]
        return [texts[w] for w in where]
    return [list(names[w]) for w in where]


