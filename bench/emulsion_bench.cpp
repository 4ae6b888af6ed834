// The emulsion mechanism per rate evaluation (aqueous then particle pass),
// one and three monomers with every reaction group, and the radicals per
// particle across the Smith-Ewart cases.  The diagnostic listing is off.
#include <benchmark/benchmark.h>

#include "hostsim/hostsim.h"
#include "kinetics/emulsion/layout.h"
#include "kinetics/emulsion/mechanism.h"
#include "kinetics/emulsion/radicals_per_particle.h"
#include "kinetics/framework/crxemv.h"
#include "tests/kinetics/emulsion/mechanism_case.h"

namespace {

using emtest::Counts;
using emtest::EmulsionCase;
using emtest::Sp;

// Every constant of every group, of a size typical of its reaction.
EmulsionCase every_group(int m) {
  EmulsionCase c(Counts{.na = 1, .nb = 1, .nc = 1, .nd = 1, .ne = 1, .m = m, .ng = 1, .nh = 1, .nj = 1});
  const double value[] = {0, 1e-5, 1e-3, 1e-4, 1e-3, 1e-2, 1e-4, 1e3, 1e-1, 1e-2,
                          1.0, 1e-1, 1e-3, 1e7, 2e7, 1e3, 1e-2};
  const auto shapes = emtest::group_shapes(c.n);
  for (int g = 1; g <= 16; ++g)
    for (int a = 1; a <= shapes[static_cast<std::size_t>(g)].outer; ++a)
      for (int b = 1; b <= shapes[static_cast<std::size_t>(g)].inner; ++b)
        c.set(g, a, b, value[g] * (1.0 + 0.1 * a + 0.01 * b));
  for (int g : {1, 2, 4, 5}) c.initiator(g, 1, 1, 2, 0.5);
  for (std::size_t i = 0; i < c.conc.size(); ++i) c.conc[i] = 1.0e-3 * static_cast<double>(i + 1);
  for (int j = 1; j <= m; ++j) c.c(Sp::M, j) = 1.0 + j;
  for (auto& s : c.s) s = 1.0 / m;
  c.lam1 = 2.0;
  c.lam2 = 5.0e3;
  c.np = 1.0e20;
  c.j = 5.0;
  c.interval = -1;
  emtest::Latex{.vp = 1.0e-22, .ke = 1.0e-9, .km = 1.0e-10, .kdes = 0.1, .ap = 5.0e3, .am = 1.0e3}
      .store();
  return c;
}

void BM_EmmechBothPasses(benchmark::State& state) {
  hostsim::reset();
  EmulsionCase c = every_group(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    c.nbar = 0.0;
    c.aqueous();
    c.particles();
    benchmark::DoNotOptimize(c.rate.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EmmechBothPasses)->Arg(1)->Arg(3)->ArgName("monomers");

void BM_Nbacal(benchmark::State& state) {
  const double alpha[] = {1.0e-2, 1.0e2, 1.0e6, 1.0e8};
  const double a = alpha[state.range(0)], m = 0.0;
  double nbar = 0.0;
  for (auto _ : state) {
    trv::emulsion::NBACAL(a, m, nbar);
    benchmark::DoNotOptimize(nbar);
  }
  state.SetLabel("alpha=" + std::to_string(a));
}
BENCHMARK(BM_Nbacal)->DenseRange(0, 3);

}  // namespace
