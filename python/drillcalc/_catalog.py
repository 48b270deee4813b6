"""The library's catalog: every input (its option, symbol, meaning and
units), flag, column, warning and fault as the study command knows them,
read once from drillcalc_catalog_json."""
from __future__ import annotations

import json
from dataclasses import dataclass
from typing import Any

from ._library import library


@dataclass(frozen=True)
class Input:
    keyword: str  # the option's name as a Python keyword: --outer-angle is outer_angle
    option: str
    symbol: str
    meaning: str
    own_unit: str
    si_unit: str
    default: float | None


@dataclass(frozen=True)
class Column:
    symbol: str
    kind: str  # input, result, passes, shop-floor, fault, warnings, about-limits, about-groups
    meaning: str
    own_unit: str
    si_unit: str
    text: str  # number, list, truth, words


def keyword_of(option: str) -> str:
    return option.lstrip("-").replace("-", "_")


def _read() -> dict[str, Any]:
    text = library.drillcalc_catalog_json()
    if text is None:
        raise MemoryError("drillcalc: no memory for the library's catalog")
    return json.loads(text.decode("utf-8"))


raw = _read()
inputs = tuple(Input(keyword_of(i["option"]), i["option"], i["symbol"], i["meaning"], i["ownUnit"], i["siUnit"],
                     i["default"]) for i in raw["inputs"])
input_by_keyword = {i.keyword: i for i in inputs}
columns = tuple(Column(c["symbol"], c["kind"], c["meaning"], c["ownUnit"], c["siUnit"], c["text"])
                for c in raw["columns"])
column_by_symbol = {c.symbol: c for c in columns}
# The columns of one calculated point, in the order of the rows.
point_columns = tuple(c for c in columns if c.kind in ("input", "result", "passes", "shop-floor", "fault",
                                                        "warnings"))
warning_names = tuple(w["name"] for w in sorted(raw["warnings"], key=lambda w: w["bit"]))
warning_meanings = {w["name"]: w["meaning"] for w in raw["warnings"]}
flags = tuple(raw["flags"])
flag_by_name = {f["name"]: f for f in flags}
exit_statuses = {s["status"]: s["meaning"] for s in raw["exitStatuses"]}
best_words = tuple(raw["bestWords"])
derived_columns = tuple(raw["derivedColumns"])


def warnings_of(flags_value: int) -> list[str]:
    """The names of the warnings whose bits `flags_value` sets, in the order
    of the rows' warnings column."""
    return [name for bit, name in enumerate(warning_names) if flags_value >> bit & 1]
