"""drillcalc.dask.study(): a study in partitions on a real Dask scheduler
and two worker processes on 127.0.0.1, its rows the command's rows in the
command's order: a grid, the best point of each group refined, and the
best point of the whole grid as a reduction over the partitions."""
from __future__ import annotations

import os
import shutil
import socket
import subprocess
import sys
import time

import pytest

import drillcalc
from conftest import command_rows
from test_study import DRILL, DRILL_WORDS, assert_rows_equal

distributed = pytest.importorskip("distributed")
pytest.importorskip("dask.dataframe")
import drillcalc.dask  # noqa: E402

# Debian's distributed starts its event loop in a way its tornado deprecates.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@pytest.fixture(scope="module")
def client():
    dask = shutil.which("dask", path="/usr/bin:" + os.environ.get("PATH", ""))
    if dask is None:
        pytest.skip("no dask command (python3-distributed)")
    port = free_port()
    address = "tcp://127.0.0.1:%d" % port
    # The workers import the package of this install, as this process does.
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(p for p in sys.path if p))
    common = ["--no-dashboard"]
    processes = [subprocess.Popen([dask, "scheduler", "--host", "127.0.0.1", "--port", str(port)] + common,
                                  env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)]
    try:
        for _ in range(2):
            processes.append(subprocess.Popen(
                [dask, "worker", address, "--host", "127.0.0.1", "--nthreads", "1", "--nworkers", "1"] + common,
                env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        connected = distributed.Client(address, timeout=60)
        deadline = time.monotonic() + 60
        while len(connected.scheduler_info()["workers"]) < 2:
            assert time.monotonic() < deadline, "the two workers did not join the scheduler"
            time.sleep(0.2)
        yield connected
        connected.close()
    finally:
        for process in reversed(processes):
            process.terminate()
        for process in processes:
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


CASES = [
    ("a grid", dict(DRILL, speed="600:1400:100", feed=[0.005, 0.01, 0.02], partitions=4),
     DRILL_WORDS + ["--speed", "600:1400:100", "--feed", "0.005,0.01,0.02"]),
    ("the best feed of each speed, refined, in SI units",
     dict(DRILL, speed="600:1400:100", feed="0.01:0.3:0.01", limits=["Temp<=900"], best="max:S", per="Np",
          refine=True, units="si", partitions=3),
     DRILL_WORDS + ["--speed", "600:1400:100", "--feed", "0.01:0.3:0.01", "--limit", "Temp<=900", "--best", "max:S",
                    "--per", "Np", "--refine", "--units", "si"]),
    ("the best feed of the whole grid, a reduction",
     dict(DRILL, speed="600:1400:100", feed="0.001:0.03:0.001", limits=["Temp<=900"], best="max:S", refine=True,
          partitions=5),
     DRILL_WORDS + ["--speed", "600:1400:100", "--feed", "0.001:0.03:0.001", "--limit", "Temp<=900", "--best",
                    "max:S", "--refine"]),
]


@pytest.mark.parametrize("options, words", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_rows_are_the_command_rows_in_order(client, options, words):
    frame = drillcalc.dask.study(**options)
    computed = frame.compute().reset_index(drop=True)
    assert_rows_equal(computed, command_rows(*words))


def test_partitions_are_computed_by_the_workers(client):
    frame = drillcalc.dask.study(**dict(DRILL, speed="600:1400:100", feed=0.01, partitions=3))
    assert frame.npartitions == 3
    persisted = client.persist(frame)
    distributed.wait(persisted)
    holders = {worker for keys in client.who_has(persisted).values() for worker in keys}
    assert holders and holders <= set(client.scheduler_info()["workers"])


def test_studies_that_do_not_split_are_refused():
    with pytest.raises(ValueError, match="carry_loss"):
        drillcalc.dask.study(**dict(DRILL, speed=1000, feed="0.01:0.02:0.001", carry_loss=True))
