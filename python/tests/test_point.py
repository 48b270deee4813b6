"""calculate(): one point's figures the same floats as the command's CSV row
for the same typed inputs, in either unit system, its faults and the
arguments it refuses."""
from __future__ import annotations

import math

import numpy as np
import pytest

import drillcalc
from conftest import WORKED_EXAMPLE, bits, command_rows, float32_bits, option_words

# Points that exercise the paths of the calculation and of storing a value:
# the worked example, points with warnings, SI units (bar and mm/rev are
# converted), a value whose text rounds to another float than its double
# does (1 + 2**-24 lies halfway between two floats; its shortest text does
# not), a large and a tiny feed.
CASES = [
    ("worked example", WORKED_EXAMPLE, "own"),
    ("worked example in SI", WORKED_EXAMPLE, "si"),
    ("heat clamped", dict(WORKED_EXAMPLE, feed=0.001), "own"),
    ("negative rake", dict(WORKED_EXAMPLE, rake=-7.5, chip_temp=250), "own"),
    ("pressure in bar", dict(WORKED_EXAMPLE, pressure=80.765, feed=0.12), "si"),
    ("halfway double", dict(WORKED_EXAMPLE, chip_temp=1 + 2 ** -24), "own"),
    ("halfway double in SI", dict(WORKED_EXAMPLE, chip_temp=1 + 2 ** -24, pressure=49.25), "si"),
    ("tiny feed", dict(WORKED_EXAMPLE, feed=1e-30), "own"),
    ("angles at their edge", dict(WORKED_EXAMPLE, outer_angle=90, inner_angle=0), "own"),
]


@pytest.mark.parametrize("inputs, units", [(c[1], c[2]) for c in CASES], ids=[c[0] for c in CASES])
def test_figures_are_the_command_rows(inputs, units):
    row, = command_rows(*option_words(inputs), "--units", units)
    try:
        result = drillcalc.calculate(units=units, **inputs)
    except drillcalc.CalculationFault as fault:
        assert (str(fault.number), str(fault.location)) == (row["error"], row["location"])
        assert ";".join(fault.warnings) == row["warnings"]
        return
    assert row["error"] == ""
    for name, text in row.items():
        value = getattr(result, name)
        if name == "warnings":
            assert value == (text.split(";") if text else []), name
        elif name == "passes":
            assert str(value) == text
        elif name in ("error", "location"):
            assert value is None and text == ""
        else:
            assert isinstance(value, np.float32), name
            assert bits(value) == float32_bits(text), (name, value, text)


def test_a_fault_raises_with_its_number_location_and_meaning():
    row, = command_rows(*option_words(dict(WORKED_EXAMPLE, diameter=0)))
    with pytest.raises(drillcalc.CalculationFault) as raised:
        drillcalc.calculate(**dict(WORKED_EXAMPLE, diameter=0))
    fault = raised.value
    assert (fault.number, fault.location) == (int(row["error"]), int(row["location"]))
    assert fault.meaning == "division by zero"
    assert "diameter-not-positive" in fault.warnings
    assert isinstance(fault, ArithmeticError)


@pytest.mark.parametrize("change, error, named", [
    (dict(diameter=None), TypeError, "diameter"),
    (dict(speed="fast"), ValueError, "speed"),
    (dict(speed=[1000]), TypeError, "speed"),
    (dict(speed=True), TypeError, "speed"),
    (dict(feed=math.nan), ValueError, "feed"),
    (dict(feed=math.inf), ValueError, "feed"),
    (dict(pressure=1e39), ValueError, "pressure"),
    (dict(sped=1000), TypeError, "sped"),
    (dict(units="imperial"), ValueError, "units"),
    (dict(units=1), TypeError, "units"),
])
def test_bad_arguments_name_themselves(change, error, named):
    arguments = {k: v for k, v in dict(WORKED_EXAMPLE, **change).items() if v is not None}
    with pytest.raises(error, match=named):
        drillcalc.calculate(**arguments)


def test_values_given_as_text_or_float32_store_as_typed():
    typed = drillcalc.calculate(**dict(WORKED_EXAMPLE, feed="0.01", pressure=np.float32(50)))
    assert typed == drillcalc.calculate(**WORKED_EXAMPLE)
    in_bar = drillcalc.calculate(units="si", **dict(WORKED_EXAMPLE, pressure="80.765"))
    assert bits(in_bar.p) == float32_bits("80.765")


def test_chip_temperature_defaults_as_the_command_does():
    assert drillcalc.calculate(**WORKED_EXAMPLE).Tstr == np.float32(100)
