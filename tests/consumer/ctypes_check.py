"""The installed shared library from Python through ctypes alone: the
structures as the header lays them out, the worked example, a fault with
its location, a run's loss coefficient, a value between the units, the
catalog and a small study with a chart.  Prints one line, as the C program
does, and then the study's rows."""
import ctypes
import json
import sys

library = ctypes.CDLL(sys.argv[1])


class Inputs(ctypes.Structure):
    _fields_ = [("size", ctypes.c_size_t)] + [
        (name, ctypes.c_float) for name in ("Np", "Dc", "phiOuter", "phiInner", "m", "Gam", "p", "S", "Tstr")]


class Results(ctypes.Structure):
    _fields_ = ([("size", ctypes.c_size_t)]
                + [(name, ctypes.c_float) for name in ("Qsoz", "YT", "M", "QZ", "QZstr", "QZsoz", "HeatNet", "Temp",
                                                        "Mscaled", "sigma", "mu", "lossCoef", "dTemp")]
                + [("passes", ctypes.c_int)]
                + [(name, ctypes.c_float) for name in ("vc", "vf", "Pc", "MRR")]
                + [("error", ctypes.c_int), ("location", ctypes.c_int), ("warnings", ctypes.c_uint32),
                   ("warningNames", ctypes.c_char * 400)])


library.drillcalc_calculate.argtypes = [ctypes.POINTER(Inputs), ctypes.POINTER(Results)]
library.drillcalc_run_new.restype = ctypes.c_void_p
library.drillcalc_run_free.argtypes = [ctypes.c_void_p]
library.drillcalc_run_calculate.argtypes = [ctypes.c_void_p, ctypes.POINTER(Inputs), ctypes.POINTER(Results)]
library.drillcalc_run_loss_coefficient.argtypes = [ctypes.c_void_p]
library.drillcalc_run_loss_coefficient.restype = ctypes.c_float
library.drillcalc_fault_meaning.restype = ctypes.c_char_p
library.drillcalc_catalog_json.restype = ctypes.c_char_p


class StudyFile(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("bytes", ctypes.POINTER(ctypes.c_ubyte)), ("length", ctypes.c_size_t)]


class StudyResult(ctypes.Structure):
    _fields_ = [("size", ctypes.c_size_t), ("status", ctypes.c_int),
                ("rows", ctypes.POINTER(ctypes.c_char)), ("rows_length", ctypes.c_size_t),
                ("messages", ctypes.POINTER(ctypes.c_char)), ("messages_length", ctypes.c_size_t),
                ("help", ctypes.POINTER(ctypes.c_char)), ("help_length", ctypes.c_size_t),
                ("files", ctypes.POINTER(StudyFile)), ("file_count", ctypes.c_size_t)]


Progress = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_uint64, ctypes.c_uint64)
library.drillcalc_study.argtypes = [ctypes.c_int, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                                    Progress, ctypes.c_void_p, ctypes.POINTER(StudyResult)]
library.drillcalc_study_result_free.argtypes = [ctypes.POINTER(StudyResult)]
library.drillcalc_convert_value_text.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int,
                                                 ctypes.c_char_p, ctypes.c_size_t]

assert library.drillcalc_abi_version() == 1
inputs = Inputs(ctypes.sizeof(Inputs), 1000, 20, 30, 20, 5, 0, 50, 0.01, 100)
results = Results(size=ctypes.sizeof(Results))
assert library.drillcalc_calculate(inputs, results) == 0
run = library.drillcalc_run_new()
assert library.drillcalc_run_calculate(run, inputs, results) == 0
loss = library.drillcalc_run_loss_coefficient(run)
library.drillcalc_run_free(run)
line = "M %.5f Temp %.5f lossCoef %.8f" % (results.M, results.Temp, loss)
inputs.Dc = 0
status = library.drillcalc_calculate(inputs, results)
line += "; fault %d at %d: %s; %s" % (status, results.location, library.drillcalc_fault_meaning(status).decode(),
                                      results.warningNames.decode())
out = ctypes.create_string_buffer(32)
assert library.drillcalc_convert_value_text(b"p", b"80.765", 1, 0, out, len(out)) == 0
line += "; p %s" % out.value.decode()
assert isinstance(json.loads(library.drillcalc_catalog_json().decode()), dict)

told = []
words = [b"--speed", b"800,1000", b"--diameter", b"20", b"--outer-angle", b"30", b"--inner-angle", b"20",
         b"--offset", b"5", b"--rake", b"0", b"--pressure", b"50", b"--feed", b"0.01", b"--columns", b"Np,M",
         b"--format", b"csv", b"--plot", b"chart.svg"]
arguments = (ctypes.c_char_p * len(words))(*words)
lengths = (ctypes.c_size_t * len(words))(*(len(w) for w in words))
study = StudyResult(size=ctypes.sizeof(StudyResult))
status = library.drillcalc_study(len(words), arguments, lengths, Progress(lambda _, done, total: told.append(
    (done, total)) or 0), None, ctypes.byref(study))
chart = study.files[0]
svg = ctypes.string_at(chart.bytes, chart.length).decode()
assert svg.startswith("<svg") or svg.startswith("<?xml"), svg[:40]
line += "; study %d of %d points, done %d, %s %d lines" % (status, told[-1][1], told[-1][0], chart.name.decode(),
                                                          ctypes.string_at(study.rows, study.rows_length).count(b"\n") - 1)
rows = ctypes.string_at(study.rows, study.rows_length).decode()
library.drillcalc_study_result_free(ctypes.byref(study))
print(line)
sys.stdout.write(rows)
