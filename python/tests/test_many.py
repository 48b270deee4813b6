"""calculate_many(): a table of points, each row the command's row for the
same point (a grid through the command, faults and warnings included), the
same bits on one thread or many, computed while other Python threads run,
and the tables it refuses."""
from __future__ import annotations

import threading
import time

import numpy as np
import pandas as pd
import pytest

import drillcalc
from conftest import WORKED_EXAMPLE, bits, command_rows, float32_bits, option_words

# Faults (no speed, no diameter), warnings, a pressure that SI units store
# apart, and a chip temperature whose double lies halfway between two
# floats where its text does not.
GRID = dict(speed=[0, 800, 1000], diameter=[0, 20], outer_angle=30, inner_angle=20, offset=5, rake=0,
            pressure=[50, 80.765], feed=[0.001, 0.01, 0.03], chip_temp=[100, 1 + 2 ** -24])


def grid_frame(grid: dict) -> pd.DataFrame:
    """The command's grid as a table: every combination, the last input
    varying fastest."""
    index = pd.MultiIndex.from_product([v if isinstance(v, list) else [v] for v in grid.values()],
                                       names=list(grid))
    return index.to_frame(index=False)


@pytest.mark.parametrize("units", ["own", "si"])
def test_rows_are_the_command_grid(units):
    rows = command_rows(*option_words({k: ",".join(map(repr, v)) if isinstance(v, list) else v
                                       for k, v in GRID.items()}), "--units", units)
    frame = drillcalc.calculate_many(grid_frame(GRID), units=units, warnings="text")
    assert list(frame.columns) == list(rows[0])
    assert len(frame) == len(rows)
    assert frame["error"].notna().any()  # the zero diameter faults
    for i, row in enumerate(rows):
        got = frame.iloc[i]
        for name, text in row.items():
            value = got[name]
            if name == "warnings":
                assert value == text, (i, name)
            elif name in ("passes", "error", "location"):
                assert ("" if pd.isna(value) else str(value)) == text, (i, name)
            else:
                assert bits(value) == float32_bits(text), (i, name, value, text)


def test_same_bits_on_one_thread_or_many():
    rng = np.random.default_rng(3)
    count = 20000
    points = pd.DataFrame({"Np": rng.uniform(-100, 3000, count), "Dc": rng.uniform(-1, 40, count),
                           "phiOuter": rng.uniform(0, 90, count), "phiInner": rng.uniform(0, 90, count),
                           "m": rng.uniform(0, 10, count), "Gam": rng.uniform(-10, 10, count),
                           "p": rng.uniform(0, 100, count), "S": rng.uniform(-0.001, 0.05, count)})
    one = drillcalc.calculate_many(points, threads=1)
    many = drillcalc.calculate_many(points, threads=6)
    pd.testing.assert_frame_equal(one, many, check_exact=True)
    numbers = one.select_dtypes("float32").to_numpy()
    assert (numbers.view(np.uint32) == many.select_dtypes("float32").to_numpy().view(np.uint32)).all() | \
        np.isnan(numbers).all()
    # A sample of the rows as calculate() gives them one by one.
    for i in range(0, count, 997):
        row = one.iloc[i]
        point = {k: points.iloc[i][s] for k, s in (("speed", "Np"), ("diameter", "Dc"), ("outer_angle", "phiOuter"),
                                                   ("inner_angle", "phiInner"), ("offset", "m"), ("rake", "Gam"),
                                                   ("pressure", "p"), ("feed", "S"))}
        try:
            single = drillcalc.calculate(**point)
        except drillcalc.CalculationFault as fault:
            assert (row["error"], row["location"]) == (fault.number, fault.location)
            continue
        assert row["warnings"] == single.warnings
        for name in ("Np", "S", "Qsoz", "M", "Temp", "dTemp", "lossCoef", "vc", "MRR"):
            assert bits(row[name]) == bits(getattr(single, name)), (i, name)


def test_other_threads_run_while_the_points_compute():
    points = grid_frame(dict(WORKED_EXAMPLE, speed=list(np.linspace(500, 1500, 400)),
                             feed=list(np.linspace(0.002, 0.03, 500))))
    ticks = []
    done = threading.Event()

    def compute():
        drillcalc.calculate_many(points, threads=2)
        done.set()

    worker = threading.Thread(target=compute)
    worker.start()
    started = time.monotonic()
    while not done.is_set():
        ticks.append(time.monotonic())
        time.sleep(0.001)
    worker.join()
    elapsed = time.monotonic() - started
    # Held, the interpreter's lock would let the loop tick only before and
    # after the call, not through it.
    assert elapsed < 0.05 or len(ticks) > elapsed / 0.01, (len(ticks), elapsed)


@pytest.mark.parametrize("change, error, named", [
    (dict(feed=None), TypeError, "feed"),
    (dict(feed=["a", "b"]), TypeError, "feed"),
    (dict(feed=[0.01, np.nan]), ValueError, "feed"),
    (dict(feed=[0.01, 1e300]), ValueError, "feed"),
])
def test_bad_tables_name_the_column(change, error, named):
    table = dict(WORKED_EXAMPLE, feed=[0.01, 0.02])
    table.update(change)
    table = {k: v for k, v in table.items() if v is not None}
    with pytest.raises(error, match=named):
        drillcalc.calculate_many(pd.DataFrame(table, index=[0, 1]))


def test_bad_calls():
    with pytest.raises(TypeError):
        drillcalc.calculate_many({"speed": [1]})
    with pytest.raises(ValueError, match="threads"):
        drillcalc.calculate_many(grid_frame(WORKED_EXAMPLE), threads=-1)
    empty = drillcalc.calculate_many(grid_frame(WORKED_EXAMPLE).iloc[:0])
    assert len(empty) == 0 and "Temp" in empty
