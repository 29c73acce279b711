// The isotherm and isochore series: their grids, the equations' values at
// every point, and that a fault returns no rows.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "classic/exact_equations.h"
#include "classic/faults.h"
#include "classic/field_text.h"
#include "classic/iso_series.h"

namespace {

// The window's worked example, T* = 1.2 and rho* = 0.7, lies on both grids:
// its Ree texts hold to every digit, its Nicolas et al. texts to twelve
// significant digits (state_point_test.cpp).
constexpr double kRelativeNicolas = 5e-13;

TEST(IsoSeries, IsothermGridAndTheWorkedExample) {
    const auto rows = IsothermSeries(1.2);
    ASSERT_EQ(rows.size(), 99u);
    for (int i = 1; i <= 99; ++i) {
        const IsothermRow& r = rows[i - 1];
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.rho, i / 100.0, 1e-16 * i);  // i * 0.01 rounded once
        EXPECT_EQ(r.T, 1.2);
        EXPECT_EQ(r.pRee, PRee(1.2, r.rho));
        EXPECT_EQ(r.pNic, PNic(1.2, r.rho));
    }
    // 70 * 0.01 is the double next to 0.7, so the pressures agree to within
    // what one unit in the last place of rho* changes.
    const IsothermRow& example = rows[69];
    EXPECT_NEAR(example.rho, 0.7, 2e-16);
    EXPECT_NEAR(example.pRee, 0.634255408806876, 1e-14 * 0.634255408806876);
    EXPECT_NEAR(example.pNic, 0.636444615339112, kRelativeNicolas * 0.636444615339112);
}

TEST(IsoSeries, IsochoreGridAndTheWorkedExample) {
    const auto rows = IsochoreSeries(0.7);
    ASSERT_EQ(rows.size(), 99u);
    for (int i = 1; i <= 99; ++i) {
        const IsochoreRow& r = rows[i - 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rho, 0.7);
        EXPECT_NEAR(r.T, i / 50.0, 1e-16 * i);  // i * 0.02 rounded once
        EXPECT_EQ(r.pRee, PRee(r.T, 0.7));
        EXPECT_EQ(r.pNic, PNic(r.T, 0.7));
    }
    // E* = E/(N eps), the window's EE1 and EE2.
    const IsochoreRow& example = rows[59];
    EXPECT_EQ(example.T, 1.2);
    EXPECT_EQ(FloatToFieldText(example.pRee), "0.634255408806876");
    EXPECT_EQ(FloatToFieldText(example.ERee), "-2.92223395284811");
    EXPECT_NEAR(example.ENic, -2.96785269542859, kRelativeNicolas * 2.96785269542859);
}

TEST(IsoSeries, AFaultReturnsNoRowsAndLeavesNoFlags) {
    EXPECT_THROW(IsothermSeries(0), EZeroDivide);
    EXPECT_THROW(IsothermSeries(-1), EInvalidOp);  // a NaN of the quarter root
    EXPECT_THROW(IsochoreSeries(1e300), EOverflow);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
}

}  // namespace
