"""The Python package's speed goals, run by hand (never a test: a timing says
nothing on a loaded machine), against an installed package and program:

    PYTHONPATH=PREFIX/lib/python3/dist-packages /usr/bin/python3 bench/python_bench.py PREFIX/bin/drillcalc [JOBS]

- one calculate() call, the worked example (the goal: within 20 us), and
  the library's call alone through ctypes at the same moment;
- study() of 1,000,000 points into a DataFrame against the command writing
  the same CSV to /dev/null, both on every core (the command's default)
  and on 4 threads, or on JOBS threads alone (the goal: within 2x), with
  how long the library's call took (its columns) and how long the
  DataFrame was made from them;
- calculate_many() per point against `drillcalc calc --jobs 1` on 100,000
  points, on one thread (the goal: within 1.3x).

Each figure is the least of three to five runs; the study and the command
run in turn, each ratio of a study and the command run just after it, and
its spread (least to most of five) is printed.  The machine's load is
printed before and after."""
import ctypes
import os
import subprocess
import sys
import time
import timeit

import pandas as pd

import drillcalc
from drillcalc import _rows, _study
from drillcalc._library import Inputs, Results, library

program = sys.argv[1]
jobs = sys.argv[2] if len(sys.argv) > 2 else None
drill = dict(diameter=20, outer_angle=30, inner_angle=20, offset=5, rake=0, pressure=50)
example = dict(drill, speed=1000, feed=0.01)


def least(function, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times)


def command(options):
    words = [program, "calc", "--format", "csv"]
    for keyword, value in options.items():
        words += ["--" + keyword.replace("_", "-"), str(value)]
    subprocess.run(words, stdout=subprocess.DEVNULL, check=True)


print("load average %.1f, %.1f, %.1f" % os.getloadavg())
scalars = sorted(t / 2000 for t in timeit.repeat(lambda: drillcalc.calculate(**example), number=2000, repeat=5))
# The library's call alone at the same moment, its structures made once:
# what is left of calculate() is Python's.
inputs = Inputs(ctypes.sizeof(Inputs), 1000, 20, 30, 20, 5, 0, 50, 0.01, 100)
results = Results()
results.size = ctypes.sizeof(Results)
alone = min(timeit.repeat(lambda: library.drillcalc_calculate(inputs, results), number=2000, repeat=5)) / 2000
print("calculate(): %.1f us per call (the least of 5; the most %.1f us), the library's call alone %.1f us"
      % (scalars[0] * 1e6, scalars[-1] * 1e6, alone * 1e6))

million = dict(drill, speed="500:2495:5", diameter="10:34:1", pressure="20:100:20", feed="0.005:0.1:0.005")


def study_parts(options):
    """The library's call, and the DataFrame made of its columns, apart."""
    start = time.perf_counter()
    outcome = _study.run_study(dict(options, units="own"), "study", ["--format", "csv"], None, True)
    called = time.perf_counter()
    _rows.frame_of_table(outcome.table, "list")
    return called - start, time.perf_counter() - called


for jobs_asked in ([jobs] if jobs else [None, "4"]):
    threads = {"jobs": jobs_asked} if jobs_asked else {}
    # The two in turn, so that a change of the machine's load falls on both.
    ratios, frames, csvs = [], [], []
    for _ in range(5):
        frame = least(lambda: drillcalc.study(**million, **threads), runs=1)
        csv = least(lambda: command(dict(million, **threads)), runs=1)
        frames.append(frame)
        csvs.append(csv)
        ratios.append(frame / csv)
    call, convert = min(study_parts(dict(million, **threads)) for _ in range(3))
    print("study() of 10^6 points on %s: %.2f s into a DataFrame (the call %.2f s, the DataFrame %.2f s), "
          "the command %.2f s to /dev/null: %.2f x (median of 5; %.2f to %.2f)"
          % ("every core" if not jobs_asked else jobs_asked + " threads", min(frames), call, convert, min(csvs),
             sorted(ratios)[2], min(ratios), max(ratios)))

grid = pd.MultiIndex.from_product([[500 + 5 * s for s in range(400)], [round(0.0002 * (f + 1), 4) for f in range(250)]],
                                  names=["speed", "feed"]).to_frame(index=False)
for keyword, value in drill.items():
    grid[keyword] = value
many = least(lambda: drillcalc.calculate_many(grid, threads=1), runs=3) / len(grid)
one_job = least(lambda: command(dict(drill, speed="500:2495:5", feed="0.0002:0.05:0.0002", jobs=1)), runs=3) / len(grid)
print("calculate_many(): %.2f us per point on one thread, the command --jobs 1 %.2f us: %.2f x"
      % (many * 1e6, one_job * 1e6, many / one_job))
print("load average %.1f, %.1f, %.1f" % os.getloadavg())
