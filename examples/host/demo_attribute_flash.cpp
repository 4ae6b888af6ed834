// Section: the flash of an attributed mixture.  A caller holds the styrene
// latex as mole fractions and the polymer's moments per unit mass
// (a number-average chain of 1000 segments, polydispersity 2) and asks
// TRV_CAFLSH for a flash at 70 °C and 1.2 bar into vapour and two liquids,
// the water and the organic phase (swollen particles and droplets).  The
// emulated host's flash shares the polymer's attributes among the phases by
// the polymer's flow; per unit polymer mass they come out as they went in.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "examples/host/demo.h"
#include "examples/host/styrene_latex.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;
using Caflsh = void (*)(const i32& type, const double& spec1, const double& spec2,
                        const double* flows, const i32& n, const i32* components, const i32& nphase,
                        const i32& mode8, const i32& maxit, const double& tol, const i32& kop,
                        const i32& level1, const i32& level2, const i32& basis, double& t,
                        double& p, double& state, double& vapour, double& first_liquid, double* x,
                        double* x1, double* x2, double* y, double* further1, double* further2,
                        const i32& mode16, double* rwork, i32* iwork, i32& status,
                        const i32& polymer, const i32& nseg, const double& zmom,
                        const double* sflow, const double& smom, const double& tmom);

void run_attribute_flash(demo::Library& lib) {
  const auto caflsh = lib.routine<Caflsh>("TRV_CAFLSH", 35);
  const latex::Case c = latex::setup();
  const latex::Holdup h;
  const std::vector<i32> comps = {c.water, c.styrene, c.polymer, c.persulphate, c.nitrogen};
  std::vector<double> z = {h.water, h.styrene, h.polymer, h.persulphate, h.nitrogen};
  double total = 0.0;
  for (double v : z) total += v;
  for (double& v : z) v /= total;

  // Moments per kg of polymer: λ0 = 1/Mn, λ1 = 1/MW_seg, λ2 = PDI·λ1²/λ0 and
  // for the most probable distribution λ3 = 1.5·λ2²/λ1.
  const double mw_seg = latex::kMwStyrene, dpn = 1000.0;
  const double zmom = 1.0 / (dpn * mw_seg), sflow = 1.0 / mw_seg;
  const double smom = 2.0 * sflow * sflow / zmom, tmom = 1.5 * smom * smom / sflow;

  const i32 n = static_cast<i32>(comps.size());
  std::vector<double> x(comps.size()), x1(x), x2(x), y(x), k(x), k12(x);
  double rwork[16] = {}, t = 0, p = 0, state = 0, vapour = 0, beta1 = 0;
  i32 iwork[16] = {}, status = -1;
  const i32 type = 2, nphase = 3, mode8 = 1, maxit = 30, kop = 1, level = 4, basis = 1, mode16 = 0;
  const i32 nseg = 1;
  const double tol = 1.0e-8;
  caflsh(type, latex::kT, latex::kP, z.data(), n, comps.data(), nphase, mode8, maxit, tol, kop, level,
         level, basis, t, p, state, vapour, beta1, x.data(), x1.data(), x2.data(), y.data(), k.data(),
         k12.data(), mode16, rwork, iwork, status, c.polymer, nseg, zmom, &sflow, smom, tmom);

  std::printf("  flash at T = %.2f K, P = %.0f Pa: status %d\n", t, p, status);
  std::printf("  vapour fraction %.5f, first liquid (water) %.5f of the liquid\n\n", vapour, beta1);
  std::printf("  %-8s %12s %12s %12s %12s %12s\n", "", "feed z", "liquid x", "water x1", "organic x2",
              "vapour y");
  for (std::size_t i = 0; i < comps.size(); ++i)
    std::printf("  %-8s %12.5e %12.5e %12.5e %12.5e %12.5e\n",
                hostsim::component_info(comps[i]).id.c_str(), z[i], x[i], x1[i], x2[i], y[i]);

  // The polymer's attributes in the phases, per kg of polymer there.
  const auto& phases = hostsim::flash_calls().back().phases;
  const char* names[] = {"vapour", "water", "organic"};
  const i32 n9 = hostsim::ncomp() + 9;
  std::printf("\n  polymer moments per kg of polymer (in: ZMOM %.4e, SFLOW %.4e, SMOM %.4e)\n", zmom,
              sflow, smom);
  for (std::size_t j = 0; j < phases.size(); ++j) {
    const double mass = phases[j].flows[static_cast<std::size_t>(c.polymer - 1)] * latex::kMwStyrene;
    if (!(mass > 1e-12)) {
      std::printf("  %-8s no polymer\n", names[j]);
      continue;
    }
    auto per_mass = [&](const char* a) {
      return phases[j].attributes[static_cast<std::size_t>(hostsim::attribute_pos(c.polymer, a) - n9)] / mass;
    };
    std::printf("  %-8s ZMOM %.4e  SFLOW %.4e  SMOM %.4e  (%.4g of the polymer)\n", names[j],
                per_mass("ZMOM"), per_mass("SFLOW"), per_mass("SMOM"),
                phases[j].flows[static_cast<std::size_t>(c.polymer - 1)] / z[2]);
  }
}

const demo::Register reg{{"Flash of an attributed mixture", 60, run_attribute_flash}};

}  // namespace
