"""The shared library, libdrillcalc.so.1, loaded once, with the C calls'
prototypes as drillcalc.h declares them.

The structures below are the header's layouts (they are the C interface's
ABI, which drillcalc_abi_version names): everything else the package knows
of the inputs, the columns, the warnings and the faults it reads from the
library's catalog.
"""
from __future__ import annotations

import ctypes
import os

from . import _location

ABI_VERSION = 1
SONAME = "libdrillcalc.so.1"
UNITS_OWN = 0
UNITS_SI = 1
BAD_ARGUMENT = -1
STUDY_STOPPED = 130

INPUT_FIELDS = ("Np", "Dc", "phiOuter", "phiInner", "m", "Gam", "p", "S", "Tstr")
# The results' figures in the order of drillcalc_results and of
# drillcalc_columns (passes sits between dTemp and vc in both).
RESULT_FIELDS = ("Qsoz", "YT", "M", "QZ", "QZstr", "QZsoz", "HeatNet", "Temp", "Mscaled", "sigma", "mu",
                 "lossCoef", "dTemp")
SHOP_FLOOR_FIELDS = ("vc", "vf", "Pc", "MRR")
FIGURE_FIELDS = RESULT_FIELDS + SHOP_FLOOR_FIELDS
WARNING_NAMES_SIZE = 400


class Inputs(ctypes.Structure):
    _fields_ = [("size", ctypes.c_size_t)] + [(name, ctypes.c_float) for name in INPUT_FIELDS]


class Results(ctypes.Structure):
    _fields_ = ([("size", ctypes.c_size_t)]
                + [(name, ctypes.c_float) for name in RESULT_FIELDS]
                + [("passes", ctypes.c_int)]
                + [(name, ctypes.c_float) for name in SHOP_FLOOR_FIELDS]
                + [("error", ctypes.c_int), ("location", ctypes.c_int), ("warnings", ctypes.c_uint32),
                   ("warningNames", ctypes.c_char * WARNING_NAMES_SIZE)])


_FLOATS = ctypes.POINTER(ctypes.c_float)
_INTS = ctypes.POINTER(ctypes.c_int)


class Columns(ctypes.Structure):
    _fields_ = ([("size", ctypes.c_size_t), ("count", ctypes.c_size_t)]
                + [(name, _FLOATS) for name in INPUT_FIELDS]
                + [(name, _FLOATS) for name in RESULT_FIELDS]
                + [("passes", _INTS)]
                + [(name, _FLOATS) for name in SHOP_FLOOR_FIELDS]
                + [("error", _INTS), ("location", _INTS), ("warnings", ctypes.POINTER(ctypes.c_uint32))])


class StudyFile(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("bytes", ctypes.POINTER(ctypes.c_ubyte)), ("length", ctypes.c_size_t)]


class StudyResult(ctypes.Structure):
    _fields_ = [("size", ctypes.c_size_t), ("status", ctypes.c_int),
                ("rows", ctypes.POINTER(ctypes.c_char)), ("rows_length", ctypes.c_size_t),
                ("messages", ctypes.POINTER(ctypes.c_char)), ("messages_length", ctypes.c_size_t),
                ("help", ctypes.POINTER(ctypes.c_char)), ("help_length", ctypes.c_size_t),
                ("files", ctypes.POINTER(StudyFile)), ("file_count", ctypes.c_size_t)]


COLUMN_NUMBER = 0
COLUMN_INTEGER = 1
COLUMN_TEXT = 2


class TableColumn(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("kind", ctypes.c_int),
                ("numbers", ctypes.POINTER(ctypes.c_float)), ("integers", ctypes.POINTER(ctypes.c_int64)),
                ("missing", ctypes.POINTER(ctypes.c_ubyte)), ("codes", ctypes.POINTER(ctypes.c_int32)),
                ("text_count", ctypes.c_size_t), ("text_offsets", ctypes.POINTER(ctypes.c_size_t)),
                ("text_bytes", ctypes.POINTER(ctypes.c_char))]


class StudyTable(ctypes.Structure):
    _fields_ = [("size", ctypes.c_size_t), ("formed", ctypes.c_int), ("row_count", ctypes.c_size_t),
                ("column_count", ctypes.c_size_t), ("columns", ctypes.POINTER(TableColumn))]


PROGRESS_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_uint64, ctypes.c_uint64)


def _candidates() -> list[str]:
    """Where the library is looked for: the file DRILLCALC_LIBRARY names
    (that alone), else the package's own folder, the library folder of the
    prefix it was installed into, and last the soname, which the dynamic
    loader finds where the system's libraries are (the Debian package's
    case)."""
    named = os.environ.get("DRILLCALC_LIBRARY")
    if named:
        return [named]
    here = os.path.dirname(os.path.abspath(__file__))
    paths = [os.path.join(here, SONAME)]
    if _location.LIBRARY_FOLDER:
        paths.append(os.path.normpath(os.path.join(here, _location.LIBRARY_FOLDER, SONAME)))
    return [path for path in paths if os.path.isfile(path)] + [SONAME]


def _load() -> ctypes.CDLL:
    errors = []
    for candidate in _candidates():
        try:
            library = ctypes.CDLL(candidate)
            version = library.drillcalc_abi_version()
        except (OSError, AttributeError) as error:
            errors.append("%s: %s" % (candidate, error))
            continue
        if version != ABI_VERSION:
            errors.append("%s has the layout %d, this package knows %d" % (candidate, version, ABI_VERSION))
            continue
        _declare(library)
        return library
    raise ImportError("drillcalc: no library %s to be had (%s)" % (SONAME, "; ".join(errors)))


def _declare(library: ctypes.CDLL) -> None:
    c = library
    c.drillcalc_calculate.argtypes = [ctypes.POINTER(Inputs), ctypes.POINTER(Results)]
    c.drillcalc_calculate.restype = ctypes.c_int
    c.drillcalc_fault_meaning.argtypes = [ctypes.c_int]
    c.drillcalc_fault_meaning.restype = ctypes.c_char_p
    for name in ("drillcalc_version", "drillcalc_arithmetic"):
        getattr(c, name).argtypes = []
        getattr(c, name).restype = ctypes.c_char_p
    c.drillcalc_catalog_json.argtypes = []
    c.drillcalc_catalog_json.restype = ctypes.c_char_p
    c.drillcalc_convert_value_text.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int,
                                               ctypes.c_char_p, ctypes.c_size_t]
    c.drillcalc_convert_value_text.restype = ctypes.c_int
    if hasattr(c, "drillcalc_calculate_columns"):
        c.drillcalc_calculate_columns.argtypes = [ctypes.POINTER(Columns), ctypes.c_int]
        c.drillcalc_calculate_columns.restype = ctypes.c_int
    if hasattr(c, "drillcalc_study"):
        c.drillcalc_study.argtypes = [ctypes.c_int, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                                      PROGRESS_CALLBACK, ctypes.c_void_p, ctypes.POINTER(StudyResult)]
        c.drillcalc_study.restype = ctypes.c_int
        c.drillcalc_study_result_free.argtypes = [ctypes.POINTER(StudyResult)]
        c.drillcalc_study_result_free.restype = None
    if hasattr(c, "drillcalc_study_as_table"):
        c.drillcalc_study_as_table.argtypes = c.drillcalc_study.argtypes + [ctypes.POINTER(StudyTable)]
        c.drillcalc_study_as_table.restype = ctypes.c_int
        c.drillcalc_study_table_free.argtypes = [ctypes.POINTER(StudyTable)]
        c.drillcalc_study_table_free.restype = None


library = _load()
