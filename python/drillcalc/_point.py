"""One point: drillcalc.calculate, its result and its fault."""
from __future__ import annotations

import ctypes
from typing import Any

import numpy as np

from . import _catalog
from ._library import INPUT_FIELDS, UNITS_OWN, UNITS_SI, Inputs, Results, library
from ._stored import UNIT_SYSTEMS, in_si, is_halfway, rounded_to_float, stored_input


class CalculationFault(ArithmeticError):
    """The calculation of a point ended in an arithmetic fault.

    ``number`` is the fault's number (5 invalid operation, 6 overflow, 11
    division by zero: the CSV's ``error`` column), ``location`` the number
    of the step of the calculation in which it arose (the ``location``
    column), ``meaning`` its meaning in words, and ``warnings`` the warnings
    of the inputs alone, which often say why.
    """

    def __init__(self, number: int, location: int, meaning: str, warnings: list[str] | None = None) -> None:
        super().__init__(number, location, meaning)
        self.number = number
        self.location = location
        self.meaning = meaning
        self.warnings = list(warnings or [])

    def __str__(self) -> str:
        text = "fault %d (%s) at location %d" % (self.number, self.meaning, self.location)
        return text + ("; warnings: " + ";".join(self.warnings) if self.warnings else "")


def fault_meaning(number: int) -> str:
    meaning = library.drillcalc_fault_meaning(number)
    return meaning.decode() if meaning is not None else "fault %d" % number


_FIELDS = tuple(c.symbol for c in _catalog.point_columns)
_FIELD_SET = frozenset(_FIELDS)


class Result:
    """The figures of one point, each under the symbol of its CSV column
    (``r.Temp``, ``r.M``, ``r.vc``): the inputs as stored and the results as
    ``numpy.float32``, ``passes`` an int, ``warnings`` a list of names and
    ``error`` and ``location`` None (a point that faults raises
    CalculationFault instead), in the units the call asked for.

    >>> r = drillcalc.calculate(speed=1000, diameter=20, outer_angle=30, inner_angle=20,
    ...                         offset=5, rake=0, pressure=50, feed=0.01)
    >>> r.Temp, r.warnings
    (920.8516, [])
    """

    __slots__ = ("_values", "_structures", "units")

    def __init__(self, values: dict[str, Any], units: str, structures: tuple[Any, ...] = ()) -> None:
        # A figure not in `values` is read from the C structures the first
        # time it is asked for: most callers look at a few.
        object.__setattr__(self, "_values", values)
        object.__setattr__(self, "_structures", structures)
        object.__setattr__(self, "units", units)

    def __getattr__(self, name: str) -> Any:
        if name not in _FIELD_SET:
            raise AttributeError("a result has no figure %r (its figures are %s)" % (name, ", ".join(_FIELDS)))
        values = self._values
        if name not in values:
            for structure in self._structures:
                if hasattr(structure, name):
                    values[name] = np.float32(getattr(structure, name))
                    break
        return values.get(name)

    def __reduce__(self) -> tuple[Any, ...]:
        return (Result, (self.as_dict(), self.units))

    def __setattr__(self, name: str, value: Any) -> None:
        raise AttributeError("a result's figures are as the calculation left them")

    def __dir__(self) -> list[str]:
        return sorted(set(super().__dir__()) | set(_FIELDS))

    def as_dict(self) -> dict[str, Any]:
        """The figures by symbol, in the order of the CSV's columns."""
        return {name: getattr(self, name) for name in _FIELDS}

    def __repr__(self) -> str:
        shown = ", ".join("%s=%s" % (name, getattr(self, name)) for name in _FIELDS
                          if getattr(self, name) is not None)
        return "Result(%s)" % shown

    def __eq__(self, other: object) -> bool:
        return isinstance(other, Result) and self.units == other.units and all(
            _same(getattr(self, n), getattr(other, n)) for n in _FIELDS)

    __hash__ = None  # type: ignore[assignment]


def _same(a: Any, b: Any) -> bool:
    if isinstance(a, np.float32) and isinstance(b, np.float32):
        return a.tobytes() == b.tobytes()
    return bool(a == b)


def units_number(units: object) -> int:
    if not isinstance(units, str):
        raise TypeError("units: 'own' or 'si' is wanted, not %r" % (units,))
    try:
        return UNIT_SYSTEMS[units]
    except KeyError:
        raise ValueError("units: 'own' or 'si' is wanted, not %r" % (units,)) from None


def stored_inputs(given: dict[str, Any], units: int, call: str) -> dict[str, np.float32]:
    """The inputs by symbol, as stored, from the keywords of a call."""
    unknown = [k for k in given if k not in _catalog.input_by_keyword]
    if unknown:
        raise TypeError("%s() got an unexpected keyword argument %r (the inputs are %s)"
                        % (call, unknown[0], ", ".join(i.keyword for i in _catalog.inputs)))
    stored = {}
    missing = []
    for item in _catalog.inputs:
        value = given.get(item.keyword)
        if value is None:
            if item.default is None:
                missing.append(item.keyword)
                continue
            value = item.default
            stored[item.symbol] = stored_input(item.symbol, value, UNITS_OWN, item.keyword)
        else:
            stored[item.symbol] = stored_input(item.symbol, value, units, item.keyword)
    if missing:
        raise TypeError("%s() missing the inputs: %s" % (call, ", ".join(missing)))
    return stored


def _quick_inputs(given: dict[str, Any]) -> list[float] | None:
    """The inputs in the program's own units, in the order of
    drillcalc_inputs, when each is a plain Python number of the common
    kind (finite, no halfway double); else None, and the general path
    takes them.  Each is given as it came: ctypes stores a double in a
    float field by the C conversion, to the nearest float, ties to even,
    as the command stores the text of a double that is no halfway one."""
    if not _KEYWORD_SET.issuperset(given):
        return None
    values = list(map(given.get, _KEYWORD_NAMES, _DEFAULTS))
    if not _PLAIN_KINDS.issuperset(map(type, values)):
        return None
    for value in values:
        if type(value) is int:
            if not -16777216 <= value <= 16777216:
                return None
        # NaN, the infinities and values about the largest float go the
        # general way too, which says what is wrong with them.
        elif not -3.4e38 < value < 3.4e38 or (rounded_to_float(value) != value and is_halfway(value)):
            return None
    return values


# The inputs' keywords in the order of drillcalc_inputs, with their defaults.
_BY_SYMBOL = {i.symbol: i for i in _catalog.inputs}
_KEYWORDS = tuple((_BY_SYMBOL[name].keyword, _BY_SYMBOL[name].default) for name in INPUT_FIELDS)
_KEYWORD_SET = frozenset(k for k, _ in _KEYWORDS)
_KEYWORD_NAMES = tuple(k for k, _ in _KEYWORDS)
_DEFAULTS = tuple(d for _, d in _KEYWORDS)
_PLAIN_KINDS = frozenset((int, float))
_INPUTS_SIZE = ctypes.sizeof(Inputs)
_RESULTS_SIZE = ctypes.sizeof(Results)


def calculate(*, units: str = "own", **inputs: Any) -> Result:
    """Calculates one point as the study command calculates one (the first
    of a run) and returns its figures.

    The inputs are keywords named as the command's options are (--outer-angle
    is ``outer_angle``): speed, diameter, outer_angle, inner_angle, offset,
    rake, pressure, feed and chip_temp (100 degC when not given), each a
    number or a number's text, in the program's own units (``units="own"``:
    rev/min, mm, deg, kG/cm2, cm/rev, degC) or in SI units (``units="si"``:
    pressure in bar, feed in mm/rev), stored as the command stores a typed
    value.  The result's figures are in the same units, the same floats as
    the command's CSV rows.

    >>> r = drillcalc.calculate(speed=1000, diameter=20, outer_angle=30, inner_angle=20,
    ...                         offset=5, rake=0, pressure=50, feed=0.01, chip_temp=100)
    >>> r.M, r.Temp, r.vc
    (289.91263, 920.8516, 62.831852)

    A fault raises CalculationFault (with its number, location and meaning);
    an input missing or not a number raises TypeError, a value that is no
    number to store (text that is no number, NaN, one too large) ValueError,
    each naming the input.
    """
    system = UNIT_SYSTEMS.get(units) if type(units) is str else None
    if system is None:
        units_number(units)  # raises, naming what is wrong
    quick = _quick_inputs(inputs) if system == UNITS_OWN else None
    if quick is not None:
        point = Inputs(_INPUTS_SIZE, *quick)
    else:
        stored = stored_inputs(inputs, system, "calculate")
        point = Inputs(_INPUTS_SIZE, *(stored[name] for name in INPUT_FIELDS))
    results = Results()
    results.size = _RESULTS_SIZE
    status = library.drillcalc_calculate(point, results)
    names = results.warningNames.decode()
    warnings = names.split(";") if names else []
    if status != 0:
        raise CalculationFault(status, results.location, fault_meaning(status), warnings)
    values: dict[str, Any] = {"passes": results.passes, "error": None, "location": None, "warnings": warnings}
    result = Result(values, units, (point, results))
    if system == UNITS_SI:
        for column in _catalog.point_columns:
            if column.kind in ("input", "result") and column.own_unit != column.si_unit:
                values[column.symbol] = in_si(column.symbol, getattr(result, column.symbol))
    return result
