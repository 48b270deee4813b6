// Arrays for every input and result of `count` points and the C interface's
// structure that points at them, for the tests and the benchmark of the
// many-points call.  The results start as values no calculation writes
// (-1, every warning), so that a point the call left alone shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drillcalc/drillcalc.h"

namespace drill::test {

struct ColumnTable {
    explicit ColumnTable(std::size_t count)
        : in(9, std::vector<float>(count)),
          out(17, std::vector<float>(count, -1.0F)),
          passes(count, -1),
          error(count, -1),
          location(count, -1),
          warnings(count, 0xFFFFFFFFU) {
        c.size = sizeof c;
        c.count = count;
        const float** inputs[] = {&c.Np, &c.Dc, &c.phiOuter, &c.phiInner, &c.m, &c.Gam, &c.p, &c.S, &c.Tstr};
        for (std::size_t k = 0; k < 9; ++k) *inputs[k] = in[k].data();
        float** results[] = {&c.Qsoz,
                             &c.YT,
                             &c.M,
                             &c.QZ,
                             &c.QZstr,
                             &c.QZsoz,
                             &c.HeatNet,
                             &c.Temp,
                             &c.Mscaled,
                             &c.sigma,
                             &c.mu,
                             &c.lossCoef,
                             &c.dTemp,
                             &c.vc,
                             &c.vf,
                             &c.Pc,
                             &c.MRR};
        for (std::size_t k = 0; k < 17; ++k) *results[k] = out[k].data();
        c.passes = passes.data();
        c.error = error.data();
        c.location = location.data();
        c.warnings = warnings.data();
    }
    ColumnTable(const ColumnTable&) = delete;
    ColumnTable& operator=(const ColumnTable&) = delete;

    // The inputs in the order of drillcalc_inputs (Np … Tstr), the results
    // in that of drillcalc_results (Qsoz … MRR, passes apart).
    std::vector<std::vector<float>> in;
    std::vector<std::vector<float>> out;
    std::vector<int> passes;
    std::vector<int> error;
    std::vector<int> location;
    std::vector<std::uint32_t> warnings;
    drillcalc_columns c{};
};

}  // namespace drill::test
