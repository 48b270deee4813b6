"""The study command run in this process through drillcalc_study: its
arguments in, its rows, messages, help text and the files it would write
out, with a progress callback that may stop it."""
from __future__ import annotations

import ctypes
from dataclasses import dataclass, field
from typing import Callable, Optional, Sequence

from ._library import BAD_ARGUMENT, PROGRESS_CALLBACK, StudyResult, library

# A callable given (done, total) now and then while the points compute;
# a true return stops the study.
Progress = Callable[[int, int], Optional[bool]]


@dataclass
class Run:
    status: int
    rows: bytes
    messages: str
    help: str | None
    files: dict[str, bytes] = field(default_factory=dict)


def _bytes(pointer: ctypes.POINTER(ctypes.c_char), length: int) -> bytes:
    return ctypes.string_at(pointer, length) if pointer else b""


def run(arguments: Sequence[str], progress: Progress | None = None) -> Run:
    """Runs `drillcalc calc` with `arguments` (those after "calc")."""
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
                      files)
    finally:
        library.drillcalc_study_result_free(ctypes.byref(result))
    if interrupted:
        raise interrupted[0]
    return outcome
