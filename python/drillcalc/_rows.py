"""The study command's CSV rows as a pandas DataFrame: each column typed as
the catalog says its text is (a number as a float32, the same float as the
text stores; passes, error and location as integers that may be missing;
warnings as a list of names per row or their text)."""
from __future__ import annotations

import contextlib
import gc
import io
import re
from concurrent.futures import ThreadPoolExecutor
from typing import Iterator

import numpy as np
import pandas as pd

from . import _catalog
from ._library import COLUMN_INTEGER, COLUMN_NUMBER

_INTEGER_COLUMNS = {"passes", "error", "location"}
# The numbers a tolerance box or a spread adds, by the catalog's patterns
# (NAME.worst: NAME a quantity's symbol); a column an input file carries is
# its file's text, not one of them.
_DERIVED = re.compile("^(?:%s)$" % "|".join(
    re.escape(d["pattern"]).replace("NAME", ".+") for d in _catalog.derived_columns if d["of"] != "carried"))


def _header_and_body(rows: bytes) -> tuple[list[str], bytes]:
    # Lines before the header that begin with '#' say how the rows were
    # written (their units); they are no rows.
    start = 0
    while rows.startswith(b"#", start):
        end = rows.find(b"\n", start)
        start = len(rows) if end < 0 else end + 1
    body = rows[start:]
    end = body.find(b"\n")
    header = (body if end < 0 else body[:end]).decode("utf-8").rstrip("\r")
    return (header.split(",") if header else []), body


def _column_type(name: str) -> str | None:
    column = _catalog.column_by_symbol.get(name)
    if name in _INTEGER_COLUMNS:
        return "Int64"
    if column is not None:
        return {"number": "float32", "truth": "truth"}.get(column.text, "text")
    if _DERIVED.match(name):
        return "float32"
    return None  # a column of the sensitivity or of an input file: as pandas reads it


# A body shorter than this is read in one piece: below it the threads cost
# more than they save.
PIECE_BYTES = 1 << 20


def _pieces(body: bytes, start: int, count: int, least: int) -> list[tuple[int, int]]:
    """The rows from `start` on as up to `count` ranges of whole lines, each
    about `least` bytes or more, in order and together all of them."""
    count = max(1, min(count, (len(body) - start) // max(1, least)))
    base, length = start, len(body) - start
    ranges = []
    for i in range(1, count + 1):
        end = len(body)
        if i < count:
            line_end = body.find(b"\n", max(start, base + length * i // count))
            end = len(body) if line_end < 0 else line_end + 1
        if end > start:
            ranges.append((start, end))
        start = max(start, end)
    return ranges


def _read_rows(rows: bytes | memoryview, names: list[str], types: dict[str, str | None], warnings: str,
               header: bool) -> pd.DataFrame:
    # Nothing is made a Python object for each field, which would hold
    # Python's lock for most of the time: a text column is read as the
    # codes of its few distinct texts, and the integers as doubles (each
    # exact: they are counts and codes), both made what they are after.
    read_as = {"text": "category", "truth": "category", "Int64": "float64"}
    dtype = {name: read_as.get(kind, kind) for name, kind in types.items() if kind is not None}
    # An empty field is the only missing value (a text column's empty field
    # is an empty text again below); "NA" or "nan" in a column of an input
    # file is that file's text.
    frame = pd.read_csv(io.BytesIO(rows), dtype=dtype, keep_default_na=False, na_values=[""],
                        header=0 if header else None, names=None if header else names)
    for name, kind in types.items():
        if kind in ("text", "truth"):
            frame[name] = _text_column(frame[name], warnings if name == "warnings" else kind)
        elif kind == "Int64":
            frame[name] = _integers(frame[name])
    return frame


def _text_column(column: pd.Series, kind: str) -> pd.Series:
    """A text column read as codes, as its texts (an empty field an empty
    text), the warnings' lists ("list"), or a truth's true and false
    ("truth": withinLimits)."""
    categorical = column.array
    texts = np.append(categorical.categories.to_numpy(dtype=object), "")
    # -1, the missing text, is the empty one appended
    return _texts_by_code(texts, categorical.codes, kind, column.index, column.name)


@contextlib.contextmanager
def _collector_paused() -> Iterator[None]:
    # A million new lists would set off Python's cycle collector over and
    # over, each time going through every list made so far (five times the
    # cost of making them); none of them can be part of a cycle.
    enabled = gc.isenabled()
    gc.disable()
    try:
        yield
    finally:
        if enabled:
            gc.enable()


def _texts_by_code(texts: np.ndarray, codes: np.ndarray, kind: str, index: pd.Index | None,
                   name: str) -> pd.Series:
    """Each row's text, given as its code among a column's distinct
    `texts` (an object array): the texts themselves ("text"), the
    warnings' lists ("list") or a truth ("truth")."""
    if kind == "truth":
        values = np.array([text == "true" for text in texts], dtype=bool)[codes]
        missing = np.array([text not in ("true", "false") for text in texts], dtype=bool)[codes]
        return pd.Series(pd.arrays.BooleanArray(values, missing), index=index, name=name)
    if kind == "list":
        # Each distinct text is split once; each row gets a list of its own,
        # so that changing one row's list changes no other row.
        split = [text.split(";") if text else [] for text in texts]
        with _collector_paused():
            lists = np.fromiter(map(list, map(split.__getitem__, codes.tolist())), dtype=object, count=len(codes))
        return pd.Series(lists, index=index, dtype=object, name=name)
    return pd.Series(texts[codes], index=index, dtype=object, name=name)


def _integers(column: pd.Series) -> pd.Series:
    values = column.to_numpy(dtype=np.float64)
    missing = np.isnan(values)
    integers = np.where(missing, 0, values).astype(np.int64)
    if not np.array_equal(integers[~missing], values[~missing]):
        raise ValueError("drillcalc: the column %s holds a number that is not whole" % column.name)
    return pd.Series(pd.arrays.IntegerArray(integers, missing), index=column.index, name=column.name)


def frame_of_rows(rows: bytes, warnings: str = "list", threads: int = 1) -> pd.DataFrame:
    """The rows' DataFrame; a long body is read on up to `threads` threads,
    in pieces of whole lines put together in order (pandas' reader lets go
    of Python's interpreter lock while it splits and converts the fields)."""
    names, body = _header_and_body(rows)
    if not names:
        return pd.DataFrame()
    types = {name: _column_type(name) for name in names}
    first_row = body.find(b"\n") + 1
    # Pieces read on their own must come out alike: every column's type is
    # set (none guessed from a piece's own fields), and no quoted field may
    # hold a line break that a cut could fall within.
    if (threads < 2 or first_row == 0 or len(body) - first_row < 2 * PIECE_BYTES
            or None in types.values() or body.find(b'"', first_row) >= 0):
        return _read_rows(body, names, types, warnings, header=True)
    view = memoryview(body)
    # Twice as many pieces as threads, so that while one thread holds the
    # lock (building a piece's frame) the others still have fields to
    # convert.
    pieces = _pieces(body, first_row, 2 * threads, PIECE_BYTES)
    with ThreadPoolExecutor(max_workers=min(threads, len(pieces))) as pool:
        frames = list(pool.map(lambda piece: _read_rows(view[piece[0]:piece[1]], names, types, warnings, False),
                               pieces))
    return stacked(frames)


def _inferred(texts: list[str], codes: np.ndarray, name: str) -> pd.Series:
    """A column of an input file, typed as pandas types it when it reads the
    CSV (whole numbers, numbers, true and false or texts, an empty field
    missing), from its distinct texts: the type follows from the set of
    texts alone, so reading each once gives the column's."""
    lines = ["i,v"] + ['%d,"%s"' % (i, text.replace('"', '""')) for i, text in enumerate(texts)]
    distinct = pd.read_csv(io.StringIO("\r\n".join(lines) + "\r\n"), keep_default_na=False, na_values=[""])["v"]
    return pd.Series(distinct.to_numpy()[codes], name=name, dtype=distinct.dtype)


def frame_of_table(table: object, warnings: str = "list") -> pd.DataFrame:
    """The DataFrame of rows given as the library's columns (_run.Table):
    the same columns, types and values as frame_of_rows gives of those
    rows' CSV."""
    columns = {}
    for name, kind, arrays in table.columns():
        wanted = _column_type(name)
        if kind == COLUMN_NUMBER:
            columns[name] = arrays[0]
        elif kind == COLUMN_INTEGER:
            columns[name] = pd.arrays.IntegerArray(arrays[0], arrays[1])
        elif wanted is None:
            columns[name] = _inferred(arrays[1], arrays[0], name)
        else:
            texts = np.empty(len(arrays[1]), dtype=object)
            texts[:] = arrays[1]
            kind_of_text = warnings if name == "warnings" else ("truth" if wanted == "truth" else "text")
            columns[name] = _texts_by_code(texts, arrays[0], kind_of_text, None, name)
    if not columns:
        return pd.DataFrame()
    return pd.DataFrame(columns, copy=False)


def stacked(frames: list[pd.DataFrame]) -> pd.DataFrame:
    """Frames of the same columns one after another, put together column by
    column (pd.concat of many frames that pandas did not build alike takes
    the slow way, a third of a second for a million rows)."""
    if len(frames) == 1:
        return frames[0]
    columns = {}
    for name, first in frames[0].items():
        parts = [frame[name] for frame in frames]
        if isinstance(first.dtype, np.dtype):
            columns[name] = np.concatenate([part.to_numpy() for part in parts])
        else:
            columns[name] = type(first.array)._concat_same_type([part.array for part in parts])
    return pd.DataFrame(columns, copy=False)
