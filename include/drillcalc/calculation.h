// The drilling calculation for C++ programs: the C interface of
// <drillcalc/drillcalc.h> with a run that frees itself and faults thrown.
//
//     drillcalc::Calculation calc;
//     drillcalc::Inputs in;
//     in.Np = 1000; in.Dc = 20; ...; in.Tstr = 100;
//     const drillcalc::Results& r = calc.run(in);   // r.M, r.Temp, r.warnings, ...
//
// What a caller may rely on:
//   * The figures are the same bits for the same inputs on every thread and
//     in every process, whatever floating-point environment the caller
//     works in, which run() gives back as it found it.
//   * A Calculation is one run of calculations, as one dialogue is: the loss
//     coefficient that one run() leaves is the one the next run() on the
//     same object starts with (0 for the first).  Nothing else carries over.
//   * run() throws drillcalc::Fault, which names the error and the location
//     number of the step that failed.  A fault ends the run: the next run()
//     starts from a loss coefficient of 0.
//   * Different objects are independent and may run on different threads at
//     once; one object is used by one thread at a time.
//
// Nothing of the calculation's own arithmetic comes with this header: a
// program compiles it with whatever flags it likes.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "drillcalc/drillcalc.h"

namespace drillcalc {

// The inputs and the results, each with its size set.
struct Inputs : drillcalc_inputs {
    Inputs() : drillcalc_inputs{} { size = sizeof(drillcalc_inputs); }
};
struct Results : drillcalc_results {
    Results() : drillcalc_results{} { size = sizeof(drillcalc_results); }
};

// A fault of the calculation: "error 11 (division by zero) at location 510".
class Fault : public std::exception {
public:
    Fault(int error, int location)
        : error_(error),
          location_(location),
          message_("error " + std::to_string(error) + " (" + meaning(error) + ") at location " +
                   std::to_string(location)) {}
    int error() const noexcept { return error_; }
    int location() const noexcept { return location_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    static std::string meaning(int error) {
        const char* text = drillcalc_fault_meaning(error);
        return text != nullptr ? text : "unknown error";
    }
    int error_;
    int location_;
    std::string message_;
};

// One run's calculations.
class Calculation {
public:
    Calculation() : run_(drillcalc_run_new()) {
        if (run_ == nullptr) throw std::bad_alloc();
    }
    ~Calculation() { drillcalc_run_free(run_); }
    Calculation(const Calculation&) = delete;
    Calculation& operator=(const Calculation&) = delete;

    // The results, or a Fault.
    const Results& run(const Inputs& inputs) {
        const int status = drillcalc_run_calculate(run_, &inputs, &results_);
        if (status == DRILLCALC_BAD_ARGUMENT) throw std::bad_alloc();
        if (status != 0) throw Fault(results_.error, results_.location);
        return results_;
    }
    // The results of the last run(), or of none after a fault.
    const Results& results() const { return results_; }
    // The loss coefficient the next run() starts with.
    float lossCoefficient() const { return drillcalc_run_loss_coefficient(run_); }

private:
    drillcalc_run* run_;
    Results results_;
};

}  // namespace drillcalc
