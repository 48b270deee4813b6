"""The installed shared library from Python through ctypes alone: the
structures as the header lays them out, the worked example, a fault with
its location, a run's loss coefficient, a value between the units and the
catalog.  Prints one line, as the C program does."""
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
print(line)
