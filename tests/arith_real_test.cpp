/*
 * Checks that an Ext turned into a Real keeps its value.
 */
#include <gtest/gtest.h>
#include "console/real_arith.h"
// 2 is exact in binary, so no tolerance is needed.
TEST(Smoke, Builds) { EXPECT_EQ(drill::Real(drill::Ext(2)).value(), 2.0f); }
