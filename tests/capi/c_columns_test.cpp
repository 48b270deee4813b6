// Many points through the C interface's columns: each point's figures the
// same bits as drillcalc_calculate gives for it, faults and warnings
// included, on one thread or many, and the calls it refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "drillcalc/drillcalc.h"
#include "support/column_table.h"

namespace {

// The arrays of `count` points, and each point as one call takes it.
struct Table : drill::test::ColumnTable {
    using ColumnTable::ColumnTable;

    drillcalc_inputs point(std::size_t i) const {
        drillcalc_inputs p{};
        p.size = sizeof p;
        float* fields[] = {&p.Np, &p.Dc, &p.phiOuter, &p.phiInner, &p.m, &p.Gam, &p.p, &p.S, &p.Tstr};
        for (std::size_t k = 0; k < 9; ++k) *fields[k] = in[k][i];
        return p;
    }
    std::vector<float> figures(const drillcalc_results& r) const {
        return {r.Qsoz,
                r.YT,
                r.M,
                r.QZ,
                r.QZstr,
                r.QZsoz,
                r.HeatNet,
                r.Temp,
                r.Mscaled,
                r.sigma,
                r.mu,
                r.lossCoef,
                r.dTemp,
                r.vc,
                r.vf,
                r.Pc,
                r.MRR};
    }
};

// Points around the worked example, some far enough out to warn or fault
// (a zero diameter divides by zero, a negative feed, a point offset beyond
// the drill).
void fillPoints(Table& t, unsigned seed) {
    std::mt19937 random(seed);
    const float centre[] = {1000, 20, 30, 20, 5, 0, 50, 0.01F, 100};
    std::uniform_real_distribution<float> spread(-1.2F, 1.2F);
    for (std::size_t i = 0; i < t.c.count; ++i)
        for (std::size_t k = 0; k < 9; ++k) t.in[k][i] = centre[k] * (1 + spread(random));
    if (t.c.count > 2) {
        t.in[1][1] = 0;       // Dc: a fault
        t.in[7][2] = -0.01F;  // S
    }
}

void expectSameAsOnePoint(const Table& t) {
    for (std::size_t i = 0; i < t.c.count; ++i) {
        const drillcalc_inputs p = t.point(i);
        drillcalc_results r{};
        r.size = sizeof r;
        const int status = drillcalc_calculate(&p, &r);
        EXPECT_EQ(t.error[i], status) << "point " << i;
        EXPECT_EQ(t.location[i], r.location) << "point " << i;
        EXPECT_EQ(t.warnings[i], r.warnings) << "point " << i;
        EXPECT_EQ(t.passes[i], r.passes) << "point " << i;
        const std::vector<float> one = t.figures(r);
        for (std::size_t k = 0; k < one.size(); ++k)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(t.out[k][i]), std::bit_cast<std::uint32_t>(one[k]))
                << "point " << i << " result " << k;
    }
}

TEST(CColumns, EachPointAsTheOnePointCallGivesIt) {
    for (const int threads : {1, 4, 0}) {
        SCOPED_TRACE(threads);
        Table t(3000);
        fillPoints(t, 7);
        const int status = drillcalc_calculate_columns(&t.c, threads);
        EXPECT_EQ(status, 1);  // point 1 faults
        EXPECT_NE(t.error[1], 0);
        EXPECT_TRUE(std::isnan(t.out[0][1]));  // its Qsoz
        expectSameAsOnePoint(t);
    }
}

TEST(CColumns, NoFaultNoStatusAndResultsNotAskedForLeftAlone) {
    Table t(5);
    for (std::size_t i = 0; i < 5; ++i) {
        const float example[] = {1000, 20, 30, 20, 5, 0, 50, 0.01F, 100 + 10.0F * static_cast<float>(i)};
        for (std::size_t k = 0; k < 9; ++k) t.in[k][i] = example[k];
    }
    std::vector<float> untouched(5, -1.0F);
    t.c.M = nullptr;
    t.c.warnings = nullptr;
    ASSERT_EQ(drillcalc_calculate_columns(&t.c, 2), 0);
    EXPECT_EQ(t.out[2], untouched);
    EXPECT_EQ(t.out[7][0], 920.8516F);  // Temp of the worked example
    EXPECT_EQ(t.warnings, std::vector<std::uint32_t>(5, 0xFFFFFFFFU));
}

TEST(CColumns, RefusedCalls) {
    Table t(4);
    fillPoints(t, 1);
    EXPECT_EQ(drillcalc_calculate_columns(nullptr, 1), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(drillcalc_calculate_columns(&t.c, -1), DRILLCALC_BAD_ARGUMENT);
    drillcalc_columns small = t.c;
    small.size = sizeof small - 1;
    EXPECT_EQ(drillcalc_calculate_columns(&small, 1), DRILLCALC_BAD_ARGUMENT);
    drillcalc_columns missing = t.c;
    missing.Tstr = nullptr;
    EXPECT_EQ(drillcalc_calculate_columns(&missing, 1), DRILLCALC_BAD_ARGUMENT);
    EXPECT_EQ(t.error, std::vector<int>(4, -1));  // nothing written
    drillcalc_columns none = t.c;
    none.count = 0;
    EXPECT_EQ(drillcalc_calculate_columns(&none, 3), 0);
}

}  // namespace
