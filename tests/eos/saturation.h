// The saturation pressure of a pure fluid from an equation of state: the
// pressure at which ln φ of the vapour-like and of the liquid-like root
// agree, by the secant rule on ln P from p0.  gap(ln P) is ln φ_liquid -
// ln φ_vapour at P.
#pragma once

#include <cmath>

namespace tests {

template <class Gap>
double saturation_pressure(const Gap& gap, double p0) {
  double x0 = std::log(p0), x1 = std::log(1.1 * p0);
  double f0 = gap(x0), f1 = gap(x1);
  for (int it = 0; it < 40 && std::fabs(x1 - x0) > 1e-12; ++it) {
    const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    x0 = x1;
    f0 = f1;
    x1 = x2;
    f1 = gap(x1);
  }
  return std::exp(x1);
}

}  // namespace tests
