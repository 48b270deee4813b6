"""drillcalc.study: the study command in this process, its rows a pandas
DataFrame."""
from __future__ import annotations

import os
from concurrent.futures import ThreadPoolExecutor
import warnings as _warnings
from typing import Any

import pandas as pd

from . import _catalog
from ._arguments import ALIASES, flags, input_keywords, study_arguments, value_text
from ._library import STUDY_STOPPED
from ._point import units_number
from ._rows import frame_of_rows, frame_of_table, stacked
from ._run import Progress, Run, run
from ._split import grid_inputs, outermost_split, split_values


class StudyError(RuntimeError):
    """A study the command could not run: a usage or input error is a
    ValueError instead; this is an output that could not be written."""

    def __init__(self, status: int, messages: str) -> None:
        super().__init__(messages.strip() or _catalog.exit_statuses.get(status, "status %d" % status))
        self.status = status
        self.messages = messages


class StudyMessage(UserWarning):
    """What the study command says beside its rows (a summary of the best
    points, a hint to widen a range)."""


def _message_text(messages: str) -> str:
    # The command points a terminal's user at its help; a caller has this
    # function's.
    lines = [line for line in messages.splitlines() if not line.startswith("Try '")]
    return "\n".join(line.removeprefix("drillcalc calc: ") for line in lines).strip()


def run_study(given: dict[str, Any], call: str, extra: list[str], progress: Progress | None = None,
              as_table: bool = False) -> Run:
    units = given.pop("units", "own")
    units_number(units)  # 'own' or 'si', else the error names it
    args = study_arguments(given, call)
    try:
        outcome = run(args.words + ["--units", units] + extra, progress, as_table)
    finally:
        args.close()
    if outcome.status == 2:
        raise ValueError(_message_text(outcome.messages))
    if outcome.status == 5:
        raise MemoryError(_message_text(outcome.messages))
    if outcome.status == 4:
        raise StudyError(outcome.status, _message_text(outcome.messages))
    return outcome


def _threads_of(options: dict[str, Any]) -> int:
    # The rows are read on as many threads as the study ran on: its jobs,
    # else, as the command, every core.  (A bad jobs has been refused.)
    jobs = options.get("jobs")
    try:
        return max(1, int(jobs)) if jobs is not None else (os.cpu_count() or 1)
    except (TypeError, ValueError):
        return 1


# A grid of at least twice this many points is computed in parts of about
# this many, each part's rows read while the next computes.
PART_POINTS = 50_000
# The keywords under which each point's row is its own: a grid of inputs,
# limits and the columns shown.  Best points and groups, refinement,
# rounding, boxes and spreads, sensitivity, chained points and files of
# points look beyond one point or speak of the whole study, and are run
# whole.
_PER_POINT = {"jobs", "columns", "limit"}


def _parts(options: dict[str, Any], units: str) -> list[dict[str, Any]] | None:
    """The study as parts along its outermost input, or None where it is
    run whole: a small one, one whose rows are not each a point's own, or
    one whose outer input has units that another input converts (60m/min
    is a speed only for a diameter)."""
    keywords = {ALIASES.get(k, k): v for k, v in options.items() if v is not None and v is not False}
    if units != "own" or any(k not in input_keywords and k not in _PER_POINT for k in keywords):
        return None
    try:
        given, values_of = grid_inputs(keywords, units)
        texts = {item.keyword: value_text(keywords[item.keyword], item.keyword) for item in given}
    except (ValueError, TypeError):
        return None  # the whole study says what is wrong, as the command does
    if not given:
        return None
    points = 1
    for values in values_of.values():
        points *= len(values)
    split = outermost_split(given, values_of)
    if points < 2 * PART_POINTS or split is None or any(c.isalpha() for c in texts[split.keyword]):
        return None
    values = values_of[split.keyword]
    count = min(len(values), points // PART_POINTS)
    return [dict(keywords, units=units, **{split.keyword: chunk}) for chunk in split_values(values, count)]


def _frame_of(outcome: Run, warnings: str, threads: int) -> pd.DataFrame:
    # The rows as the library's columns; those of --sensitivity (and of a
    # library without the call) as CSV text.
    if outcome.table is not None:
        return frame_of_table(outcome.table, warnings)
    return frame_of_rows(outcome.rows, warnings, threads)


def _pipelined(parts: list[dict[str, Any]], warnings: str, threads: int) -> tuple[int, str, pd.DataFrame]:
    """The parts computed one after another, each on the study's threads,
    on a thread of their own (the library's call lets go of Python's lock),
    and each part's rows read as soon as they are there, on `threads`
    threads: the rows in order, as the whole study's."""
    computing = ThreadPoolExecutor(max_workers=1)
    reading = ThreadPoolExecutor(max_workers=threads)
    try:
        runs = [computing.submit(run_study, part, "study", ["--format", "csv"], None, True) for part in parts]
        frames = [reading.submit(lambda done: _frame_of(done.result(), warnings, 1), run) for run in runs]
        outcomes = [run.result() for run in runs]
        frame = stacked([f.result() for f in frames])
    finally:
        computing.shutdown(cancel_futures=True)
        reading.shutdown(cancel_futures=True)
    # A grid's status is 0, or 1 where some point faulted: the worst of the
    # parts'.  What they say is said once.
    messages = list(dict.fromkeys(o.messages for o in outcomes if o.messages))
    return max(o.status for o in outcomes), "".join(messages), frame


def study(*, units: str = "own", warnings: str = "list", progress: Progress | None = None,
          **options: Any) -> pd.DataFrame:
    """(The text is made from the command's help: see _study_doc below.)"""
    if warnings not in ("list", "text"):
        raise ValueError("warnings: 'list' or 'text' is wanted, not %r" % (warnings,))
    threads = _threads_of(options)
    parts = None if progress is not None else _parts(options, units)
    if parts:
        status, messages, frame = _pipelined(parts, warnings, threads)
    else:
        outcome = run_study(dict(options, units=units), "study", ["--format", "csv"], progress, True)
        status, messages = outcome.status, outcome.messages
        frame = _frame_of(outcome, warnings, threads)
    frame.attrs["status"] = status
    frame.attrs["messages"] = messages
    if status == STUDY_STOPPED:
        frame.attrs["stopped"] = True
    message = _message_text(messages)
    if message:
        _warnings.warn(message, StudyMessage, stacklevel=2)
    return frame


def _options_help() -> str:
    lines = []
    for item in input_keywords.values():
        flag = _catalog.flag_by_name.get(item.option, {})
        lines.append("    %-18s %s" % (item.keyword, flag.get("help", item.meaning)))
    group = "Inputs"
    aliases = {name: alias for alias, name in ALIASES.items()}
    for keyword, flag in flags.items():
        if flag["group"] != group:
            group = flag["group"]
            lines.append("  %s:" % group)
        shown = keyword + (" (%s)" % aliases[keyword] if keyword in aliases else "")
        given = "%s %s" % (flag["name"], flag["valueName"]) if flag["valueName"] else "True: " + flag["name"]
        extra = "; here also a DataFrame of points" if keyword == "input" else ""
        lines.append("    %-18s %s (%s%s)" % (shown, flag["help"], given, extra))
    return "\n".join(lines)


study.__doc__ = """Runs a study as `drillcalc calc` runs it and returns its rows as a pandas
DataFrame: the command's columns, in its order, each number a float32 (the
same float the CSV's text stores), passes, error and location integers,
warnings a list of names per row (warnings="text": the CSV's text).  A
point that faults is a row with its error and location and no results, as
in the CSV; the command's exit status is in frame.attrs["status"] and what
it says beside the rows (the best points' summary) is issued as a
StudyMessage warning.

Each input is a number, a list or numpy array of numbers, or the command's
VALUES text (a list A,B,C, a range START:STOP:STEP inclusive and stepped
exactly in decimal, a value with its unit: "50bar"); several inputs with
several values make a grid of every combination, the last input varying
fastest.  units="own" or "si" says the units of the values and of the rows.
A repeatable flag takes a list of texts or, for NAME=VALUE flags, a dict
{NAME: VALUE}; a flag without a value takes True.  progress(done, total)
is called now and then from the calling thread; a true return stops the
study (frame.attrs["stopped"]).  A usage or input error raises ValueError
with the command's message.  A large grid of inputs with at most limits and
columns (no best points, boxes, spreads or sensitivity), in own units and
without progress, is computed in parts along its outermost input, each
part's rows read while the next computes; its rows are the same.

>>> rows = drillcalc.study(speed=[800, 1000], diameter=20, outer_angle=30,
...                        inner_angle=20, offset=5, rake=0, pressure=50,
...                        feed="0.005:0.03:0.005", limits=["Temp<=900"],
...                        best="max:S", per=["Np"], refine=True,
...                        tolerance={"Tstr": "+-20"}, units="si")
>>> rows[["Np", "S", "Temp", "best"]]

The keywords, in the command's words:
  Inputs:
""" + _options_help()
