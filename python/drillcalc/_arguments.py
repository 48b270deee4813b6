"""A study's keywords as the study command's arguments: the inputs as value
texts, the flags by the catalog's names (``allow_warnings`` is
--allow-warnings), each value in the form the command reads."""
from __future__ import annotations

import os
import tempfile
from typing import Any, Iterable, Mapping

import numpy as np

from . import _catalog
from ._stored import text_of_number

# The flags a call gives by keyword: the inputs and every flag but those the
# package itself sets (the format of the rows, the chart's file) or that
# only a terminal has (the help).
_SET_BY_THE_PACKAGE = ("--help", "--format", "--plot")
# A list of limits reads better in a call as limits=[...] than as limit=[...].
ALIASES = {"limits": "limit"}
_INPUT_OPTIONS = {i.option for i in _catalog.inputs}
flags = {_catalog.keyword_of(f["name"]): f for f in _catalog.flags
         if f["name"] not in _SET_BY_THE_PACKAGE and f["name"] not in _INPUT_OPTIONS}
input_keywords = {i.keyword: i for i in _catalog.inputs}


def value_text(value: Any, name: str) -> str:
    """One input's VALUES: a number, a sequence or array of numbers (a list
    A,B,C), or the command's own text (a range START:STOP:STEP, units)."""
    if isinstance(value, str):
        return value
    if isinstance(value, np.ndarray):
        flat = value.ravel()
        # A float32 array holds stored values already; others are numbers
        # as Python has them.
        texts = [text_of_number(v, name) for v in (flat if flat.dtype == np.float32 else flat.tolist())]
    elif isinstance(value, Iterable) and not isinstance(value, (bytes, Mapping)):
        texts = [text_of_number(v, name) for v in value]
    else:
        return text_of_number(value, name)
    if not texts:
        raise ValueError("%s: no values" % name)
    return ",".join(texts)


def _pairs(value: Any, name: str) -> list[str]:
    """A repeatable NAME=VALUE flag: a mapping, one text or a sequence of
    texts."""
    if isinstance(value, Mapping):
        return ["%s=%s" % (k, v if isinstance(v, str) else text_of_number(v, name)) for k, v in value.items()]
    return _texts(value, name)


def _texts(value: Any, name: str) -> list[str]:
    if isinstance(value, str):
        return [value]
    if isinstance(value, Iterable):
        out = list(value)
        if not all(isinstance(v, str) for v in out):
            raise TypeError("%s: texts are wanted, not %r" % (name, value))
        return out
    raise TypeError("%s: a text or a list of texts is wanted, not %r" % (name, value))


def _list(value: Any, name: str) -> str:
    if isinstance(value, str):
        return value
    return ",".join(_texts(value, name))


def _one(value: Any, name: str) -> str:
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        raise TypeError("%s: a value is wanted, not %r" % (name, value))
    if isinstance(value, (int, float, np.number)):
        return text_of_number(value, name)
    raise TypeError("%s: a value is wanted, not %r" % (name, value))


class Arguments:
    """The arguments of one run, with the temporary files some need (an
    input table given as a DataFrame), removed by close()."""

    def __init__(self) -> None:
        self.words: list[str] = []
        self._files: list[str] = []

    def close(self) -> None:
        for path in self._files:
            os.unlink(path)
        self._files = []

    def input_file(self, value: Any) -> str:
        if isinstance(value, (str, os.PathLike)):
            return os.fspath(value)
        if hasattr(value, "to_csv"):
            handle, path = tempfile.mkstemp(prefix="drillcalc-", suffix=".csv")
            os.close(handle)
            self._files.append(path)
            value.to_csv(path, index=False)
            return path
        raise TypeError("input: a file's name or a DataFrame is wanted, not %r" % (value,))


def study_arguments(given: dict[str, Any], call: str) -> Arguments:
    """The command's arguments for the keywords of a call, in the order the
    catalog lists the flags (the inputs first)."""
    args = Arguments()
    given = {ALIASES.get(k, k): v for k, v in given.items()}
    unknown = [k for k in given if k not in input_keywords and k not in flags]
    if unknown:
        raise TypeError("%s() got an unexpected keyword argument %r" % (call, unknown[0]))
    try:
        for keyword, item in input_keywords.items():
            value = given.get(keyword)
            if value is not None:
                args.words += [item.option, value_text(value, keyword)]
        for keyword, flag in flags.items():
            value = given.get(keyword)
            if value is None or value is False:
                continue
            name = flag["name"]
            if not flag["valueName"]:
                if value is not True:
                    raise TypeError("%s: True or False is wanted, not %r" % (keyword, value))
                args.words.append(name)
            elif keyword == "input":
                args.words += [name, args.input_file(value)]
            elif flag["repeatable"]:
                for text in _pairs(value, keyword):
                    args.words += [name, text]
            elif flag["valueName"] == "LIST":
                args.words += [name, _list(value, keyword)]
            else:
                args.words += [name, _one(value, keyword)]
    except BaseException:
        args.close()
        raise
    for word in args.words:
        if "\0" in word:
            args.close()
            raise ValueError("%s: an argument holds a NUL character" % call)
    return args
