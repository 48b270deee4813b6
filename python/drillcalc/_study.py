"""drillcalc.study: the study command in this process, its rows a pandas
DataFrame."""
from __future__ import annotations

import os
import warnings as _warnings
from typing import Any

import pandas as pd

from . import _catalog
from ._arguments import ALIASES, flags, input_keywords, study_arguments
from ._library import STUDY_STOPPED
from ._point import units_number
from ._rows import frame_of_rows, frame_of_table
from ._run import Progress, Run, run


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


def frame_of_study(outcome: Run, warnings: str, threads: int) -> pd.DataFrame:
    # The rows as the library's columns, formed on the study's threads;
    # those of --sensitivity (and of a library without the call) as CSV
    # text, read on as many threads as the study ran on.
    if outcome.table is not None:
        return frame_of_table(outcome.table, warnings)
    return frame_of_rows(outcome.rows, warnings, threads)


def study(*, units: str = "own", warnings: str = "list", progress: Progress | None = None,
          **options: Any) -> pd.DataFrame:
    """(The text is made from the command's help: see _study_doc below.)"""
    if warnings not in ("list", "text"):
        raise ValueError("warnings: 'list' or 'text' is wanted, not %r" % (warnings,))
    outcome = run_study(dict(options, units=units), "study", ["--format", "csv"], progress, True)
    status, messages = outcome.status, outcome.messages
    frame = frame_of_study(outcome, warnings, _threads_of(options))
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
with the command's message.  The rows come from the library as columns,
formed on the study's threads as the points are computed, not as CSV text
to be read again (the sensitivity's rows alone are read from their CSV).

>>> rows = drillcalc.study(speed=[800, 1000], diameter=20, outer_angle=30,
...                        inner_angle=20, offset=5, rake=0, pressure=50,
...                        feed="0.005:0.03:0.005", limits=["Temp<=900"],
...                        best="max:S", per=["Np"], refine=True,
...                        tolerance={"Tstr": "+-20"}, units="si")
>>> rows[["Np", "S", "Temp", "best"]]

The keywords, in the command's words:
  Inputs:
""" + _options_help()
