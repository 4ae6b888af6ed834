// TRV_VLP02A, the molar volume of one polymer by state: the Tait melt, and
// the segment path split between crystal and liquid (three segments,
// crystallinity 0.4).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/polymer_volume.h"

namespace {

using i32 = std::int32_t;

// A single case object resets the emulated host, registers three segments and a polymer, and owns
// the coefficient arrays that the volume routine reads by pointer. The timed loop then calls the
// routine repeatedly at one temperature and pressure. The two benchmarks share the segment data
// and differ in temperature and in whether the polymer's Tait row is filled.
struct Case {
  std::vector<double> mw, l, c, g, tm, tg, tait, w1, w2;
  i32 pol = 0;
  explicit Case(bool tait_melt) {
    using hostsim::Kind;
    hostsim::reset();
    const i32 s1 = hostsim::add_component("STY-SEG", 104.15, Kind::Segment);
    const i32 s2 = hostsim::add_component("MMA-SEG", 100.12, Kind::Segment);
    const i32 e = hostsim::add_component("END", 15.03, Kind::Segment);
    pol = hostsim::add_component("COPOL", 60000.0, Kind::Polymer);
    hostsim::build_polymers_record({{{s1, 1}, {s2, 1}, {e, 2}}, {pol}, {}, {}, 0});
    hostsim::set_attribute(pol, "SFLOW", {0.3, 0.2, 0.002});
    hostsim::set_param(601, pol, 0.4);
    const std::size_t n = 4;
    mw = {104.15, 100.12, 15.03, 60000.0};
    // Each array stores its coefficients component by component: four per component in l and c,
    // five in g and nine in tait. The segments are rows 0 to 2 and the polymer row 3, so l[4 * k +
    // 1] is the second coefficient of segment k.
    l.assign(4 * n, 0.0);
    c.assign(4 * n, 0.0);
    g.assign(5 * n, 0.0);
    tait.assign(9 * n, hostsim::kNone);
    tm.assign(n, hostsim::kNone);
    tg.assign(n, hostsim::kNone);
    w1.assign(n, 0.0);
    w2.assign(n, 0.0);
    const double vw[3] = {0.06285, 0.0568, 0.0136};
    for (std::size_t k = 0; k < 3; ++k) {
      // The leading coefficient is the inverse of 1.3 times vw; for the first segment 1 / (1.3 ×
      // 0.06285) is about 12.24.
      l[4 * k] = c[4 * k] = g[5 * k] = 1.0 / (1.3 * vw[k]);
      l[4 * k + 1] = 1.0e-3 / 1.3;
      c[4 * k + 1] = g[5 * k + 1] = 0.45e-3 / 1.3;
      g[5 * k + 2] = 0.55e-3 / 1.3;
      tg[k] = 373.0;
      tm[k] = 500.0;
    }
    l[4 * 3] = c[4 * 3] = g[5 * 3] = hostsim::kNone;
    if (tait_melt) {
      const double t[9] = {9.3805e-4, 3.3086e-7, 6.6910e-10, 2.5001e8, 4.1815e-3, 0.0, 2.0e8, 300.0, 600.0};
      // The polymer's row occupies elements 27 to 35. In the other case it keeps the kNone put
      // there above.
      for (int e2 = 0; e2 < 9; ++e2) tait[9 * 3 + static_cast<std::size_t>(e2)] = t[e2];
    }
  }
};

void run(benchmark::State& st, bool tait_melt, double t) {
  Case k(tait_melt);
  const i32 kcal = 3, kdiag = 4, nset = 1;
  i32 ker = 0;
  double v = 0.0, dv = 0.0;
  for (auto _ : st) {
    TRV_VLP02A(t, 1.0e7, k.pol, kcal, kdiag, nset, ker, k.mw.data(), k.l.data(), k.c.data(),
               k.g.data(), k.tm.data(), k.tg.data(), k.tait.data(), k.w1.data(), k.w2.data(), v, dv);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(dv);
  }
}

void BM_Vlp02aTaitMelt(benchmark::State& st) { run(st, true, 520.0); }
// 450 K lies between the segments' tg of 373 and tm of 500, where crystal and liquid can both
// contribute; the Tait case at 520 K is above both.
void BM_Vlp02aSegmentSplit(benchmark::State& st) { run(st, false, 450.0); }
BENCHMARK(BM_Vlp02aTaitMelt);
BENCHMARK(BM_Vlp02aSegmentSplit);

}  // namespace
