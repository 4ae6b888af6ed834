// The emulated host's dense linear solve.
#include "host/numok.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(DenseSolve, SolvesAColumnStoredSystemThatNeedsPivoting) {
  // A = [0 2 1; 1 1 1; 4 0 -1] (zero leading pivot), x = (1, -2, 3).
  const std::vector<double> a0 = {0, 1, 4, 2, 1, 0, 1, 1, -1};  // by columns
  const std::vector<double> x = {1, -2, 3};
  std::vector<double> a = a0, b(3, 0.0), work(3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) b[r] += a0[c * 3 + r] * x[c];
  NMK_LINEQ(a.data(), 3, 3, b.data(), work.data());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], x[i], 1e-15);
}

TEST(DenseSolve, HonoursTheLeadingDimension) {
  // The 2×2 system sits in the top-left corner of a 3-row array.
  std::vector<double> a = {2, 1, 99, 1, 3, 99}, b = {5, 10}, work(2);
  NMK_LINEQ(a.data(), 3, 2, b.data(), work.data());
  EXPECT_NEAR(b[0], 1.0, 1e-15);
  EXPECT_NEAR(b[1], 3.0, 1e-15);
}

TEST(DenseSolve, ASingularSystemGivesNoSolution) {
  for (const std::vector<double>& a0 : {std::vector<double>{0, 1, 0, 1},     // a zero row
                                        std::vector<double>{1, 2, 2, 4},     // dependent rows
                                        std::vector<double>{0, 0, 0, 0}}) {  // all zero
    std::vector<double> a = a0, b = {0, 1}, work(2);
    NMK_LINEQ(a.data(), 2, 2, b.data(), work.data());
    EXPECT_TRUE(std::isnan(b[0]) && std::isnan(b[1]));
  }
}

}  // namespace
