"""drillcalc.dask.study: a study split into partitions that Dask workers
compute, each with the library's study call, into a Dask DataFrame whose
rows are the command's, in its order.

    >>> from distributed import Client
    >>> client = Client("tcp://scheduler:8786")        # or Client() on this machine
    >>> rows = drillcalc.dask.study(speed="600:1400:10", diameter=20, outer_angle=30,
    ...                             inner_angle=20, offset=5, rake=0, pressure=50,
    ...                             feed="0.001:0.05:0.0001", partitions=64)
    >>> rows.Temp.max().compute()

The grid is split along one input's values: the outermost input (in the
command's order of the inputs, the last varying fastest) with more than one
value, so that the partitions' rows, one after another, are the command's.
With best= and per=, the split input is one of per's, so that every group
lies within one partition and its best point, refinement and rounding
are computed there; with best= and no per, each partition's best points
for each value of the split input are reduced to the best of them all (the
highest or lowest, the first on a tie).  carry_loss chains each point to
the one before and input= reads a file of points: neither splits.

Every worker needs the drillcalc package and its library.
"""
from __future__ import annotations

from typing import Any

import numpy as np
import pandas as pd

from ._arguments import ALIASES, study_arguments
from ._split import grid_inputs, outermost_split, split_values
from ._study import frame_of_study, run_study

_WORDS_OF_A_BEST_POINT = ("found", "range-end", "rounded")


def _partition(options: dict[str, Any], warnings: str, meta: pd.DataFrame | None = None) -> pd.DataFrame:
    # Runs on a worker.  A partition without rows (no best point in its
    # groups) has the columns of the others all the same.
    frame = frame_of_study(run_study(dict(options), "study", ["--format", "csv"], None, True), warnings, 1)
    return meta.copy() if meta is not None and frame.columns.empty else frame


def _best_of(frame: pd.DataFrame, best: str, keep_best_column: bool) -> pd.DataFrame:
    """The best of each partition's best points: the highest or lowest of
    the best quantity among the points that are one (first on a tie)."""
    sense, _, name = best.partition(":")
    words = frame["best"].astype(str)
    candidates = frame[words.isin(_WORDS_OF_A_BEST_POINT)]
    if candidates.empty:
        chosen = frame.iloc[:0]
    else:
        values = candidates[name].to_numpy(dtype=np.float64)
        at = int(np.argmax(values) if sense == "max" else np.argmin(values))
        chosen = candidates.iloc[[at]]
    return chosen if keep_best_column else chosen.drop(columns=["best"])


def study(*, partitions: int | None = None, units: str = "own", warnings: str = "list", **options: Any):
    """The study drillcalc.study() runs, as a Dask DataFrame of `partitions`
    partitions (default: one for each of up to 64 values of the split
    input), computed by the workers of the current Dask client when it is
    computed.  The keywords are drillcalc.study()'s."""
    import dask
    import dask.dataframe as dd

    options = {ALIASES.get(k, k): v for k, v in options.items()}
    for refused in ("carry_loss", "input"):
        if options.get(refused):
            raise ValueError("drillcalc.dask.study: %s does not split into partitions" % refused)
    if partitions is not None and (isinstance(partitions, bool) or not isinstance(partitions, int) or partitions < 1):
        raise ValueError("partitions: a count of 1 or more is wanted, not %r" % (partitions,))
    # The arguments are checked once here, as the command checks them.
    study_arguments(dict(options), "drillcalc.dask.study").close()
    best = options.get("best")
    per = options.get("per")
    per_symbols = set((per.split(",") if isinstance(per, str) else list(per)) if per else [])
    best_input = best.partition(":")[2] if isinstance(best, str) else None

    given, values_of = grid_inputs(options, units)
    if best and per:
        candidates = [i for i in given if i.symbol in per_symbols]
    elif best:
        candidates = [i for i in given if i.symbol != best_input]
    else:
        candidates = given
    split = outermost_split(candidates, values_of)
    values = values_of[split.keyword] if split else []

    first = dict(options)
    for item in given:
        first[item.keyword] = values_of[item.keyword][0]
    if best and not per:
        first["per"] = split.symbol if split else None
    chunks = split_values(values, min(partitions or 64, len(values))) if split else [None]
    parts = []
    for chunk in chunks:
        part = dict(options, units=units)
        if split is not None:
            part[split.keyword] = chunk
        if best and not per and split is not None:
            part["per"] = split.symbol
        parts.append(part)
    # The columns, from the study's first point alone; where that point has
    # no best point to show, nor the columns of one, the first partition
    # says what they are.
    meta = _partition(dict(first, units=units), warnings).iloc[:0]
    if meta.columns.empty:
        meta = _partition(parts[0], warnings).iloc[:0]
    frame = dd.from_delayed([dask.delayed(_partition)(part, warnings, meta) for part in parts], meta=meta,
                            verify_meta=False)
    if best and not per and split is not None:
        keep = bool(options.get("round"))
        reduced_meta = meta if keep else meta.drop(columns=["best"])
        return frame.reduction(lambda part: part, aggregate=lambda whole: _best_of(whole, best, keep),
                               meta=reduced_meta, split_every=False)
    return frame
