"""Values as the program stores them: a number's text read as the nearest
single-precision float, as the command reads what is typed, and a value
between the unit systems by the library's rule (drillcalc_convert_value_text),
so that a value given in SI units stores as the command's --units si stores
it."""
from __future__ import annotations

import ctypes
import math
import numbers
import struct
from decimal import Decimal

import numpy as np

from ._library import UNITS_OWN, UNITS_SI, library

UNIT_SYSTEMS = {"own": UNITS_OWN, "si": UNITS_SI}


def float32_of_text(text: str) -> np.float32:
    """The float nearest the decimal `text`, ties to even, as the command
    stores a typed value.  Through a double the rounding is that of the
    decimal except where the double falls exactly halfway between two
    floats: there the decimal itself says which side it lies on."""
    double = float(text)
    with np.errstate(over="ignore"):
        stored = np.float32(double)
    if float(stored) != double and math.isfinite(double):
        toward = np.float32(math.inf if double > float(stored) else -math.inf)
        below, above = sorted((stored, np.nextafter(stored, toward)))
        if (float(below) + float(above)) / 2 == double:
            exact, halfway = Decimal(text.strip()), Decimal(double)
            if exact != halfway:
                stored = above if exact > halfway else below
    return stored


_FLOAT = struct.Struct("f")


def rounded_to_float(value: float) -> float:
    """A double rounded to the nearest float, ties to even, as a Python
    float (quicker than through numpy)."""
    return _FLOAT.unpack(_FLOAT.pack(value))[0]


def is_halfway(value: float) -> bool:
    """Whether a double lies exactly halfway between two normal floats
    (its mantissa ends in the 25th bit), or is too small or too large for
    the rounding of a double to be the text's."""
    mantissa, exponent = math.frexp(value)
    if not -125 <= exponent <= 127:
        return True
    scaled = mantissa * 33554432.0  # 2**25
    return scaled == int(scaled) and int(scaled) % 2 == 1


def float32_of_number(value: float) -> np.float32:
    """The float the command stores for a Python float's shortest text (what
    repr() writes): the double's own rounding, which is the text's but where
    the double lies exactly halfway between two floats; there, and about
    the ends of the floats, the text is read."""
    if is_halfway(value) or not -3.4e38 < value < 3.4e38:
        return float32_of_text(repr(value))
    return np.float32(value)


def shortest_text(value: np.float32) -> str:
    """The shortest text that reads back as the float `value`."""
    return str(value)


def text_of_number(value: object, name: str) -> str:
    """The text a number is typed as: the shortest that reads back as it."""
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError("%s: a number is wanted, not %r" % (name, value))
    if isinstance(value, numbers.Integral):
        return str(int(value))
    text = shortest_text(value) if isinstance(value, np.float32) else repr(float(value))
    if not math.isfinite(float(value)):
        raise ValueError("%s: %s is no value to calculate with" % (name, text))
    return text


def convert_text(symbol: str, text: str, from_units: int, to_units: int) -> str | None:
    out = ctypes.create_string_buffer(32)
    if library.drillcalc_convert_value_text(symbol.encode(), text.encode(), from_units, to_units, out, 32) != 0:
        return None
    return out.value.decode()


def stored_input(symbol: str, value: object, units: int, name: str) -> np.float32:
    """The stored float of an input given as a number (or a number's text)
    in the unit system `units`, in the program's own units."""
    if isinstance(value, np.float32) and units == UNITS_OWN:
        if not np.isfinite(value):
            raise ValueError("%s: %r is no value to calculate with" % (name, value))
        return value
    kind = type(value)
    if units == UNITS_OWN and (kind is float or (kind is int and abs(value) < 2 ** 24)):
        # The common case, kept quick: a Python number in the program's
        # own units (an int this small is a float exactly).
        if kind is int:
            return np.float32(value)
        if not math.isfinite(value):
            raise ValueError("%s: %r is no value to calculate with" % (name, value))
        stored = float32_of_number(value)
        if not np.isfinite(stored):
            raise ValueError("%s: %r is too large to store" % (name, value))
        return stored
    text = value.strip() if isinstance(value, str) else text_of_number(value, name)
    if units == UNITS_OWN and not isinstance(value, str):
        stored = float32_of_text(text)
        if not np.isfinite(stored):
            raise ValueError("%s: %s is too large to store" % (name, text))
        return stored
    own = convert_text(symbol, text, units, UNITS_OWN)
    if own is None:
        raise ValueError("%s: %r is no number the program stores" % (name, value))
    return float32_of_text(own)


def in_si(symbol: str, own: np.float32) -> np.float32:
    """A stored value as the command's --units si rows write it, read back
    as a float."""
    if not np.isfinite(own):
        return own
    text = convert_text(symbol, shortest_text(own), UNITS_OWN, UNITS_SI)
    return own if text is None else float32_of_text(text)
