"""The study command's CSV rows as a pandas DataFrame: each column typed as
the catalog says its text is (a number as a float32, the same float as the
text stores; passes, error and location as integers that may be missing;
warnings as a list of names per row or their text)."""
from __future__ import annotations

import io
import re

import pandas as pd

from . import _catalog

_INTEGER_COLUMNS = {"passes", "error", "location"}
# The columns a tolerance box or a spread adds, named after a quantity.
_DERIVED = re.compile(r"^(?:.+\.(?:worst|p5|p50|p95)|margin|breakShare)$")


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
        return "float32" if column.text == "number" else "text"
    if _DERIVED.match(name):
        return "float32"
    return None  # a column of the sensitivity or of an input file: as pandas reads it


def frame_of_rows(rows: bytes, warnings: str = "list") -> pd.DataFrame:
    names, body = _header_and_body(rows)
    if not names:
        return pd.DataFrame()
    types = {name: _column_type(name) for name in names}
    dtype = {name: object if kind == "text" else kind for name, kind in types.items() if kind is not None}
    # An empty field is the only missing value (a text column's empty field
    # is an empty text again below); "NA" or "nan" in a column of an input
    # file is that file's text.
    frame = pd.read_csv(io.BytesIO(body), dtype=dtype, keep_default_na=False, na_values=[""])
    for name, kind in types.items():
        if kind == "text":
            frame[name] = frame[name].fillna("")
    if "withinLimits" in frame:
        frame["withinLimits"] = frame["withinLimits"].map({"true": True, "false": False}).astype("boolean")
    if "warnings" in frame and warnings == "list":
        frame["warnings"] = warning_lists(frame["warnings"])
    return frame


def warning_lists(texts: pd.Series) -> pd.Series:
    """Each row's warnings as a list of its own (the same few texts recur,
    so each distinct text is split once)."""
    codes, uniques = pd.factorize(texts, use_na_sentinel=False)
    split = [text.split(";") if isinstance(text, str) and text else [] for text in uniques]
    return pd.Series([split[c].copy() for c in codes.tolist()], index=texts.index, dtype=object, name=texts.name)
