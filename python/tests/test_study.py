"""study(): the command's rows as a DataFrame, compared value by value (each
number as the float its text stores) with the command's CSV for the same
study: grids with faults and warnings, limits, best points per group with
refinement and rounding, tolerance boxes, spreads, sensitivity, the
columns chosen, points from a table, in both unit systems."""
from __future__ import annotations

import warnings

import numpy as np
import pandas as pd
import pytest

import drillcalc
from conftest import bits, command, command_rows, float32_bits

DRILL = dict(diameter=20, outer_angle=30, inner_angle=20, offset=5, rake=0, pressure=50)
DRILL_WORDS = ["--diameter", "20", "--outer-angle", "30", "--inner-angle", "20", "--offset", "5", "--rake", "0",
               "--pressure", "50"]

# (name, study()'s keywords, the command's words for the same study)
CASES = [
    ("best feed per speed, refined, in a tolerance box, in SI units",
     dict(DRILL, speed=[800, 1000], feed="0.005:0.03:0.005", limits=["Temp<=900"], best="max:S", per=["Np"],
          refine=True, tolerance={"Tstr": "±20"}, units="si"),
     DRILL_WORDS + ["--speed", "800,1000", "--feed", "0.005:0.03:0.005", "--limit", "Temp<=900", "--best", "max:S",
                    "--per", "Np", "--refine", "--tolerance", "Tstr=±20", "--units", "si"]),
    ("a grid with faults and warnings, from numpy arrays",
     dict(DRILL, speed=np.array([0, 1000]), diameter=np.array([0.0, 20.0]), feed=np.array([0.001, 0.01], np.float32)),
     DRILL_WORDS[2:] + ["--speed", "0,1000", "--diameter", "0,20", "--feed", "0.001,0.01"]),
    ("limits and their margins",
     dict(DRILL, speed="600:1400:200", feed=[0.005, 0.02], limits=["Temp<=900", "M<=300"],
          tolerance=["p=+-10%"]),
     DRILL_WORDS + ["--speed", "600:1400:200", "--feed", "0.005,0.02", "--limit", "Temp<=900", "--limit", "M<=300",
                    "--tolerance", "p=+-10%"]),
    ("a spread over samples",
     dict(DRILL, speed=[800, 1000], feed=0.01, tolerance={"Tstr": "+-20", "p": "+-5%:normal"}, samples=200, seed=7,
          limits="Temp<=900"),
     DRILL_WORDS + ["--speed", "800,1000", "--feed", "0.01", "--tolerance", "Tstr=+-20", "--tolerance",
                    "p=+-5%:normal", "--samples", "200", "--seed", "7", "--limit", "Temp<=900"]),
    ("the best point on the machine's steps, of the lowest torque",
     dict(DRILL, speed="500:1500:100", feed="0.004:0.02:0.002", limits=["S>=0.008"], best="min:M", per="Np",
          round={"S": 0.005}, allow_warnings=True),
     DRILL_WORDS + ["--speed", "500:1500:100", "--feed", "0.004:0.02:0.002", "--limit", "S>=0.008", "--best",
                    "min:M", "--per", "Np", "--round", "S=0.005", "--allow-warnings"]),
    ("the columns chosen, values with units",
     dict(DRILL, speed="60m/min", pressure="45bar,5MPa", feed="0.1:0.3:0.1mm/rev", columns=["Np", "p", "S", "Temp",
                                                                                          "warnings"]),
     DRILL_WORDS[:-2] + ["--speed", "60m/min", "--pressure", "45bar,5MPa", "--feed", "0.1:0.3:0.1mm/rev",
                         "--columns", "Np,p,S,Temp,warnings"]),
    ("the sensitivity of each result",
     dict(DRILL, speed=1000, feed=[0.01, 0.02], sensitivity=True),
     DRILL_WORDS + ["--speed", "1000", "--feed", "0.01,0.02", "--sensitivity"]),
    ("each point a recalculation of the one before",
     dict(DRILL, speed=1000, feed="0.01:0.015:0.001", carry_loss=True),
     DRILL_WORDS + ["--speed", "1000", "--feed", "0.01:0.015:0.001", "--carry-loss"]),
]


def assert_rows_equal(frame: pd.DataFrame, rows: list[dict[str, str]]):
    assert len(frame) == len(rows)
    if not rows:
        return
    assert list(frame.columns) == list(rows[0])
    for name in frame.columns:
        column = frame[name]
        texts = [row[name] for row in rows]
        if column.dtype == np.float32:
            got = [None if np.isnan(v) else int(np.float32(v).view(np.uint32)) for v in column]
            assert got == [float32_bits(t) for t in texts], name
        elif str(column.dtype) == "Int64":
            assert ["" if pd.isna(v) else str(v) for v in column] == texts, name
        elif str(column.dtype) == "boolean":
            assert ["" if pd.isna(v) else str(bool(v)).lower() for v in column] == texts, name
        elif name == "warnings":
            assert [";".join(v) for v in column] == texts, name
        elif column.dtype == np.float64:
            assert [None if np.isnan(v) else v for v in column] == [float(t) if t else None for t in texts], name
        else:
            assert ["" if pd.isna(v) else str(v) for v in column] == texts, name


@pytest.mark.parametrize("options, words", [(c[1], c[2]) for c in CASES], ids=[c[0] for c in CASES])
def test_rows_are_the_command_rows(options, words):
    rows = command_rows(*words)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", drillcalc.StudyMessage)
        frame = drillcalc.study(**options)
    assert_rows_equal(frame, rows)
    assert frame.attrs["status"] == command(*words, "--format", "csv").returncode


def test_each_row_has_a_warnings_list_of_its_own():
    frame = drillcalc.study(**dict(DRILL, speed=[800, 1000], feed="0.005:0.03:0.005"))
    frame["warnings"][0].append("changed")
    assert all("changed" not in w for w in frame["warnings"][1:])


def test_warnings_as_text_and_the_messages_beside_the_rows():
    options = dict(DRILL, speed=[800, 1000], feed="0.005:0.03:0.005", limits=["Temp<=900"], best="max:S",
                   per=["Np"])
    with pytest.warns(drillcalc.StudyMessage, match="end of its range"):
        frame = drillcalc.study(warnings="text", units="si", **options)
    assert frame["warnings"].map(type).eq(str).all()


def test_no_best_point_is_status_3_without_rows():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", drillcalc.StudyMessage)
        frame = drillcalc.study(**dict(DRILL, speed=1000, feed=0.05, limits=["Temp<=100"], best="max:S"))
    assert frame.attrs["status"] == 3 and len(frame) == 0


def test_progress_is_reported_and_may_stop_the_study():
    seen = []
    drillcalc.study(**dict(DRILL, speed="500:1500:1", feed="0.005:0.03:0.001"), progress=lambda d, t: seen.append((d, t)))
    assert seen and seen[-1][0] == seen[-1][1] == 1001 * 26
    assert all(a[0] <= b[0] for a, b in zip(seen, seen[1:]))
    stopped = drillcalc.study(**dict(DRILL, speed="500:1500:1", feed="0.005:0.03:0.0001"), progress=lambda d, t: True)
    assert stopped.attrs.get("stopped") and len(stopped) < 1001 * 251

    def interrupt(done, total):
        raise KeyboardInterrupt

    with pytest.raises(KeyboardInterrupt):
        drillcalc.study(**dict(DRILL, speed="500:1500:1", feed="0.005:0.03:0.0001"), progress=interrupt)


def test_points_from_a_table():
    points = pd.DataFrame({"Np": [800, 1000], "Dc": 20, "phiOuter": 30, "phiInner": 20, "m": 5, "Gam": 0, "p": 50,
                           "S": [0.01, 0.02], "label": ["a", "b"]})
    frame = drillcalc.study(input=points)
    assert list(frame["label"]) == ["a", "b"]
    one = drillcalc.calculate(speed=1000, diameter=20, outer_angle=30, inner_angle=20, offset=5, rake=0, pressure=50,
                              feed=0.02)
    assert bits(frame["Temp"].iloc[1]) == bits(one.Temp)


@pytest.mark.parametrize("options, error, named", [
    (dict(DRILL, speed=1000), ValueError, "--feed"),
    (dict(DRILL, speed=1000, feed=0.01, limits=["Tmp<=900"]), ValueError, "Tmp"),
    (dict(DRILL, speed=1000, feed=0.01, refine="yes"), TypeError, "refine"),
    (dict(DRILL, speed=1000, feed=0.01, limits=[900]), TypeError, "limit"),
    (dict(DRILL, speed=1000, feed=0.01, colour="red"), TypeError, "colour"),
    (dict(DRILL, speed=1000, feed=[]), ValueError, "feed"),
    (dict(DRILL, speed=1000, feed=0.01, units="metric"), ValueError, "units"),
])
def test_bad_studies_say_what_is_wrong(options, error, named):
    with pytest.raises(error, match=named):
        drillcalc.study(**options)


# Long CSV rows (those of --sensitivity, or of a library without the call
# into a table) are read in pieces on threads; forced here on small rows,
# the pieces must give the command's rows.
# (name, study()'s keywords, the command's words for the same study)
PIECES_CASES = [
    ("faults and warnings",
     dict(DRILL, speed="0:1000:50", diameter=[0, 20], feed="0.001:0.02:0.001", limits=["Temp<=900"]),
     DRILL_WORDS[2:] + ["--speed", "0:1000:50", "--diameter", "0,20", "--feed", "0.001:0.02:0.001", "--limit",
                        "Temp<=900"]),
    ("the columns chosen",
     dict(DRILL, speed=1000, pressure=np.array([20, 50, 80, 110]), feed="0.002:0.05:0.002",
          columns=["S", "Temp", "error", "warnings"], jobs=2),
     DRILL_WORDS[:-2] + ["--speed", "1000", "--pressure", "20,50,80,110", "--feed", "0.002:0.05:0.002", "--columns",
                         "S,Temp,error,warnings", "--jobs", "2"]),
]


@pytest.mark.parametrize("options, words", [(c[1], c[2]) for c in PIECES_CASES], ids=[c[0] for c in PIECES_CASES])
def test_csv_rows_read_in_pieces_are_the_command_rows(options, words, monkeypatch):
    from drillcalc import _rows
    monkeypatch.setattr(_rows, "PIECE_BYTES", 500)
    csv = command(*words, "--format", "csv").stdout
    rows = command_rows(*words)
    pieces = _rows.frame_of_rows(csv, threads=4)
    assert_rows_equal(pieces, rows)
    pd.testing.assert_frame_equal(pieces, _rows.frame_of_rows(csv, threads=1), check_exact=True)


def _same_frames(table: pd.DataFrame, csv: pd.DataFrame):
    # Equal in columns, types and values, each float by its bits (a NaN
    # where the other has one, -0 not 0).
    assert list(table.columns) == list(csv.columns)
    assert list(table.dtypes) == list(csv.dtypes)
    for name in table.columns:
        if table[name].dtype == np.float32:
            assert np.array_equal(table[name].to_numpy().view(np.uint32), csv[name].to_numpy().view(np.uint32)), name
    pd.testing.assert_frame_equal(table, csv, check_exact=True)


_POINTS = pd.DataFrame({"Np": [800, 1000, 0, 900], "Dc": 20, "phiOuter": 30, "phiInner": 20, "m": 5, "Gam": 0,
                        "p": 50, "S": [0.01, 0.02, 0.01, 0.01],
                        # texts the CSV quotes, one empty, one a comment's mark
                        "label": ["a,b", '"q"', "", "#x"],
                        # texts that pandas reads as numbers, and a truth
                        "count": [1, 2, 3, 4], "mixed": ["1.5", "", "2", "x"], "flag": ["true", "false", "True", "true"]})

# Studies whose rows the library hands over as columns, where those could
# differ from the CSV read by pandas: (name, study()'s keywords).
TABLE_CASES = [
    ("faults, warnings, limits broken", dict(DRILL, speed="-100,0,800", diameter=[0, 20], feed="0,0.01",
                                             limits=["Temp<=400", "M<=100"])),
    ("in SI units, the numbers those of the SI texts", dict(DRILL, speed=[800, 1000], feed="0.005:0.03:0.005",
                                                             units="si")),
    ("texts carried from an input file", dict(input=_POINTS, limits=["Temp<=900"])),
    ("samples and a tolerance box", dict(DRILL, speed=[800, 1000], feed=0.01, tolerance={"Tstr": "+-20",
                                                                                        "p": "+-5%:normal"},
                                         samples=50, seed=7, limits="Temp<=900")),
    ("groups, one without a best point", dict(DRILL, speed="500:1500:500", feed="0.004:0.02:0.002",
                                              limits=["Temp<=400"], best="max:S", per="Np", round={"S": 0.005})),
    ("the sensitivity, read from its CSV", dict(DRILL, speed=1000, feed=[0.01, 0.02], sensitivity=True)),
    ("no point kept: not even a header", dict(DRILL, speed=1000, feed=0.05, limits=["Temp<=100"], best="max:S")),
    ("the columns chosen, none of them a number", dict(DRILL, speed=0, feed=0.01, columns=["warnings", "error"])),
]


@pytest.mark.parametrize("options", [c[1] for c in TABLE_CASES], ids=[c[0] for c in TABLE_CASES])
@pytest.mark.parametrize("warning_form", ["list", "text"])
def test_rows_as_columns_are_the_rows_read_from_csv(options, warning_form):
    from drillcalc import _rows, _study
    given = dict(options)
    units = given.pop("units", "own")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", drillcalc.StudyMessage)
        frame = drillcalc.study(warnings=warning_form, units=units, **given)
        csv = _study.run_study(dict(given, units=units), "study", ["--format", "csv"])
    _same_frames(frame, _rows.frame_of_rows(csv.rows, warning_form))
    assert frame.attrs["status"] == csv.status


def test_rows_as_columns_of_a_stopped_study_are_those_computed():
    frame = drillcalc.study(**dict(DRILL, speed="500:1500:1", feed="0.005:0.03:0.0001"), progress=lambda d, t: d > 0)
    assert frame.attrs.get("stopped") and 0 < len(frame) < 1001 * 251
    assert not frame.isna().all(axis=1).any() and frame["Np"].is_monotonic_increasing


def test_the_library_s_columns_are_freed_with_the_last_array_of_them(monkeypatch):
    import gc
    import weakref
    from drillcalc import _run
    tables = []

    class Watched(_run.Table):
        def __init__(self):
            super().__init__()
            tables.append(weakref.ref(self))

    monkeypatch.setattr(_run, "Table", Watched)
    frame = drillcalc.study(**dict(DRILL, speed=[0, 1000], feed="0.005:0.03:0.005"))
    errors = frame["error"].array  # an integer column: the library's own memory
    del frame
    gc.collect()
    assert tables[0]() is not None and errors.isna().all() and len(errors) == 12
    del errors
    gc.collect()
    assert tables[0]() is None


def test_pieces_of_rows_are_whole_lines_in_order():
    from drillcalc._rows import _pieces
    body = b"h\n" + b"".join(b"%d,%s\n" % (i, b"x" * (i % 7)) for i in range(200))
    for count, least in [(1, 1), (3, 1), (8, 100), (50, 10), (500, 1), (4, 10**6)]:
        pieces = _pieces(body, 2, count, least)
        assert b"".join(body[a:b] for a, b in pieces) == body[2:]
        assert all(body[b - 1:b] == b"\n" for a, b in pieces) and len(pieces) <= count

