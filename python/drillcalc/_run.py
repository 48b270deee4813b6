"""The study command run in this process through drillcalc_study: its
arguments in, its rows, messages, help text and the files it would write
out, with a progress callback that may stop it."""
from __future__ import annotations

import ctypes
from dataclasses import dataclass, field
from typing import Callable, Optional, Sequence

import numpy as np

from ._library import (BAD_ARGUMENT, COLUMN_INTEGER, COLUMN_NUMBER, PROGRESS_CALLBACK, StudyResult, StudyTable,
                       library)

# A callable given (done, total) now and then while the points compute;
# a true return stops the study.
Progress = Callable[[int, int], Optional[bool]]


class Table:
    """A study's rows as the library's columns (drillcalc_study_as_table),
    freed when neither it nor an array made from it is left."""

    def __init__(self) -> None:
        self.struct = StudyTable()
        self.struct.size = ctypes.sizeof(StudyTable)

    # Held by the class, so that a table freed as the interpreter ends,
    # when the module's names may be gone, is still freed.
    _free = getattr(library, "drillcalc_study_table_free", None)

    def __del__(self) -> None:
        self._free(ctypes.byref(self.struct))

    @property
    def formed(self) -> bool:
        return bool(self.struct.formed)

    @property
    def row_count(self) -> int:
        return self.struct.row_count

    def _array(self, pointer: object, ctype: type, count: int, dtype: type) -> np.ndarray:
        # The library's memory as an array, without a copy: the buffer
        # holds on to the table, which frees it only when the last array
        # made from it is gone.
        if count == 0 or not pointer:
            return np.empty(0, dtype=dtype)
        buffer = (ctype * count).from_address(ctypes.addressof(pointer.contents))
        buffer._table = self
        return np.frombuffer(buffer, dtype=dtype)

    def columns(self) -> list[tuple[str, int, tuple[np.ndarray, ...]]]:
        """Each column's name, kind and arrays: a number column's floats,
        an integer column's values and empty fields, a text column's codes
        and its distinct texts."""
        n = self.row_count
        out = []
        for k in range(self.struct.column_count):
            c = self.struct.columns[k]
            name = c.name.decode("utf-8")
            if c.kind == COLUMN_NUMBER:
                arrays = (self._array(c.numbers, ctypes.c_float, n, np.float32),)
            elif c.kind == COLUMN_INTEGER:
                arrays = (self._array(c.integers, ctypes.c_int64, n, np.int64),
                          self._array(c.missing, ctypes.c_ubyte, n, np.uint8).view(np.bool_))
            else:
                offsets = self._array(c.text_offsets, ctypes.c_size_t, c.text_count + 1, np.uintp).tolist()
                data = ctypes.string_at(c.text_bytes, offsets[-1]) if offsets and offsets[-1] else b""
                texts = [data[offsets[i]:offsets[i + 1]].decode("utf-8") for i in range(c.text_count)]
                arrays = (self._array(c.codes, ctypes.c_int32, n, np.int32), texts)
            out.append((name, c.kind, arrays))
        return out


@dataclass
class Run:
    status: int
    rows: bytes
    messages: str
    help: str | None
    files: dict[str, bytes] = field(default_factory=dict)
    # The rows as columns, when they were asked for so and are CSV of
    # points (rows then empty).
    table: Table | None = None


def _bytes(pointer: ctypes.POINTER(ctypes.c_char), length: int) -> bytes:
    return ctypes.string_at(pointer, length) if pointer else b""


def run(arguments: Sequence[str], progress: Progress | None = None, as_table: bool = False) -> Run:
    """Runs `drillcalc calc` with `arguments` (those after "calc"); with
    `as_table`, CSV rows of points come as a Table (where the library has
    the call)."""
    if not hasattr(library, "drillcalc_study"):
        raise RuntimeError("drillcalc: the library %s has no study call" % library._name)
    encoded = [a.encode("utf-8") for a in arguments]
    argv = (ctypes.c_char_p * max(1, len(encoded)))(*encoded)
    interrupted: list[BaseException] = []

    def report(_context: object, done: int, total: int) -> int:
        # An exception must not cross back into C: it stops the study, and
        # is raised again once the call has returned.
        try:
            return 1 if progress is not None and progress(done, total) else 0
        except BaseException as error:  # noqa: B036 (a KeyboardInterrupt too)
            interrupted.append(error)
            return 1

    callback = PROGRESS_CALLBACK(report)
    result = StudyResult()
    result.size = ctypes.sizeof(StudyResult)
    table = Table() if as_table and hasattr(library, "drillcalc_study_as_table") else None
    if table is not None:
        status = library.drillcalc_study_as_table(len(encoded), argv, None, callback, None, ctypes.byref(result),
                                                  ctypes.byref(table.struct))
    else:
        status = library.drillcalc_study(len(encoded), argv, None, callback, None, ctypes.byref(result))
    if status == BAD_ARGUMENT:
        raise RuntimeError("drillcalc: the library refused the study call")
    try:
        files = {}
        for i in range(result.file_count):
            f = result.files[i]
            files[f.name.decode("utf-8", "replace")] = ctypes.string_at(f.bytes, f.length) if f.bytes else b""
        outcome = Run(status, _bytes(result.rows, result.rows_length),
                      _bytes(result.messages, result.messages_length).decode("utf-8", "replace"),
                      _bytes(result.help, result.help_length).decode("utf-8", "replace") if result.help else None,
                      files, table if table is not None and table.formed else None)
    finally:
        library.drillcalc_study_result_free(ctypes.byref(result))
    if interrupted:
        raise interrupted[0]
    return outcome
