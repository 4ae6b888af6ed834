// Particle nucleation, size-moment growth, rate accumulation and the
// packing of compositions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hostsim/hostsim.h"
#include "kinetics/emulsion/accumulation.h"
#include "kinetics/emulsion/mechanism.h"
#include "kinetics/emulsion/nucleation.h"
#include "kinetics/framework/crxemv.h"
#include "tests/kinetics/emulsion/mechanism_case.h"

namespace {

namespace em = trv::emulsion;
using emtest::Counts;
using emtest::EmulsionCase;
using emtest::Latex;
using emtest::Sp;
using i32 = std::int32_t;

// Factor between molar radical rates and particle numbers in the expected values. It has to equal
// the one EMNUCL applies to the last digit kept here, since the radical balance below is held to
// 1e-10 of N·R_I.
constexpr double kN = 6.03e26;

// The results start at -1, a value no expectation accepts, so an output that EMNUCL leaves
// unwritten makes a test fail.
struct Nucleation {
  double rate = -1, first = -1, second = -1, third = -1;
};
// Calls EMNUCL with ψ3 fixed at 0: the growth of moment k depends on moment k-1, so ψ3 enters none
// of the three growth rates. The divisor goes by reference because EMNUCL corrects it in place and
// a test reads it back.
Nucleation nucleate(double rw, double gv, double np, double psi1, double psi2, double ri,
                    double kbarp, double monomer, double kbart, double& divisor, double j,
                    double nbar) {
  Nucleation n;
  const double psi3 = 0.0;
  em::EMNUCL(rw, gv, np, psi1, psi2, psi3, n.rate, n.first, n.second, n.third, ri, kbarp, monomer,
             kbart, divisor, j, nbar);
  return n;
}

class EmulsionNucleation : public ::testing::Test {
 protected:
  // Tests write to the shared blocks directly, for example crxemv.desorption, and the nucleation
  // code reads them. Without this reset a desorption of 2 set in one test would feed radicals into
  // the next.
  void SetUp() override {
    hostsim::reset();
    em::emmech_state = {};
    trv::kinetics::crxemv = {};
  }
};

TEST_F(EmulsionNucleation, SizeMomentsGrowByTheVolumeGrowthOfEveryParticle) {
  double divisor = 1.0;
  // With the radical inputs at zero only growth is left: 2e-24·1e20 = 2e-4 for ψ1, 2·2e-24·3e-3 =
  // 1.2e-26 for ψ2 and 3·2e-24·5e-26 = 3e-49 for ψ3.
  const Nucleation n = nucleate(0.0, 2.0e-24, 1.0e20, 3.0e-3, 5.0e-26, 0.0, 0.0, 0.0, 0.0,
                                divisor, 5.0, 0.0);
  // dψ_k/dt = k·G_v·ψ_{k-1}, ψ0 = N_p.
  EXPECT_DOUBLE_EQ(n.first, 2.0e-24 * 1.0e20);
  EXPECT_DOUBLE_EQ(n.second, 2.0 * 2.0e-24 * 3.0e-3);
  EXPECT_DOUBLE_EQ(n.third, 3.0 * 2.0e-24 * 5.0e-26);
}

TEST_F(EmulsionNucleation, EveryRadicalOfTheWaterPhaseIsAccountedFor) {
  // After the aqueous pass (no desorption, divisor 1): radicals initiated =
  // micellar nucleation + homogeneous nucleation + entry into particles +
  // termination in water, N·R_I = R_mic + R_hom + N·[R]w·(A_p·k_e + k̄t·[R]w).
  for (double j : {0.0, 2.0, 7.5, 40.0, -3.0}) {
    EmulsionCase c(Counts{.na = 1, .m = 1});
    c.c(Sp::A) = 0.01;
    c.c(Sp::M) = 0.005;
    c.set(trv::emulsion::kInitDec, 1, 1.0e-5);
    c.initiator(trv::emulsion::kInitDec, 1, 1, 2, 0.5);
    c.set(trv::emulsion::kPropagation, 1, 1, 1.0e3);
    c.set(trv::emulsion::kTermDis, 1, 1, 1.0e9);
    // The same j goes to the aqueous pass and to nucleate below. The balance closes only if the
    // radical concentration c.rw and the nucleation rate rest on the same critical length.
    c.j = j;
    const Latex latex{.ke = 3.0e-3, .km = 1.0e-3, .ap = 1.0e3, .am = 5.0e2};
    latex.store();
    c.aqueous();
    double divisor = 1.0;
    // G_v = 0 switches growth off and n̄ = 0 removes the desorption supply, so N·R_I is the whole
    // source of radicals in the balance.
    const Nucleation n = nucleate(c.rw, 0.0, 1.0e18, 0.0, 0.0, c.ri, c.kbarp, c.monomer,
                                  c.kbart, divisor, j, 0.0);
    const double micellar = latex.km * kN * latex.am * c.rw;
    const double entered = kN * c.rw * (latex.ap * latex.ke + c.kbart * c.rw);
    // The homogeneous part is the remainder of the total rate, so micellar cancels out of the
    // balance. The balance therefore tests n.rate as a whole, and the sign check below tests how
    // it splits.
    const double homogeneous = n.rate - micellar;
    EXPECT_NEAR(kN * c.ri, micellar + homogeneous + entered, 1.0e-10 * kN * c.ri) << j;
    EXPECT_GE(homogeneous, 0.0) << j;
  }
}

TEST_F(EmulsionNucleation, DivisorIsAtLeastOneAndMicelleSurfaceNotNegative) {
  // A negative micelle surface would give a negative micellar rate, here 1·N·(-4)·1e-9. The
  // surface has to read 0 in the shared block after the call.
  Latex{.ke = 1.0, .km = 1.0, .ap = 1.0, .am = -4.0}.store();
  double divisor = 0.3;
  // No micelles and no propagation in water: no particles form (j + 1 > 0).
  const Nucleation none = nucleate(1.0e-9, 0.0, 1.0e18, 0.0, 0.0, 1.0e-7, 0.0, 0.0, 0.0, divisor,
                                   3.0, 0.0);
  EXPECT_EQ(none.rate, 0.0);
  EXPECT_EQ(trv::kinetics::crxemv.free_micelle_surface, 0.0);
  EXPECT_EQ(divisor, 1.0);
  // With propagation, the homogeneous rate F^(j+1)·G is divided by 1, not 0.3.
  divisor = 0.3;
  // The zero radical concentration removes micellar nucleation. F = 10/11 and j + 1 = 2 give
  // 0.8264·1e-7·N, about 4.98e19; a divisor left at 0.3 would give about 1.66e20.
  const Nucleation h = nucleate(0.0, 0.0, 0.0, 0.0, 0.0, 1.0e-7, 10.0, 1.0, 0.0, divisor, 1.0, 0.0);
  const double f = 10.0 / (1.0 + 10.0);
  EXPECT_DOUBLE_EQ(h.rate, f * f * 1.0e-7 * kN);
  // Desorbed radicals join the supply: k_des·n̄·N_p/N.
  trv::kinetics::crxemv.desorption = 2.0;
  // With R_I = 0 desorption is the whole supply: 2·0.5·3e20 = 3e20 per unit time, of which F² =
  // 0.8264 forms particles, about 2.48e20. N cancels, as the supply is divided by it and the rate
  // multiplied by it.
  const Nucleation d = nucleate(0.0, 0.0, 3.0e20, 0.0, 0.0, 0.0, 10.0, 1.0, 0.0, divisor, 1.0, 0.5);
  EXPECT_DOUBLE_EQ(d.rate, f * f * 2.0 * 0.5 * 3.0e20);
}

// ---------------------------------------------------------------------------
// Accumulation into the host's rates.

struct Accumulator {
  std::vector<double> stream = std::vector<double>(120, 0.0);
  std::vector<double> comp_rates, attr_rates = std::vector<double>(120, 0.0);
  std::vector<i32> component;
  i32 ncc = 0;
  // Attribute positions count the stream words before the first element. 0 marks an attribute the
  // polymer does not have.
  i32 zmom = 0, smom = 0, tmom = 0, sflow = 0, lsmom = 0, lsflow = 0, leflow = 0, lcb = 0, scb = 0;
  std::vector<i32> seglst;

  // Adds the results of the pass that c ran last, weighted by the volume v. Call it after each
  // pass and before the next one, because the passes write to the same members of c.
  void add(const EmulsionCase& c, double v) {
    const auto& n = c.n;
    const i32 nn[] = {n.na, n.nb, n.nc, n.nd, n.ne, n.m, n.ng, n.nh, n.nj};
    i32 st[10];
    st[0] = 1;
    // One-based start of each species list, each behind the one before. Counts 1,1,1,1,0,2,1,1,1
    // give 1,2,3,4,5,5,7,8,9 and 10 for the polymer; an empty list shares its start with the next.
    for (int i = 1; i < 10; ++i) st[i] = st[i - 1] + nn[i - 1];
    const double* d = nullptr;
    const i32 one = 1, zero = 0;
    em::EMRADD(stream.data(), c.rate.data(), v, v, component.data(), c.mwp, ncc, comp_rates.data(),
               d, attr_rates.data(), d, d, d, d, d, d, n.na, n.nb, n.nc, n.nd, n.ne, n.m, n.ng,
               n.nh, n.nj, one, d, st[0], st[1], st[2], st[3], st[4], st[5], st[6], st[7], st[8],
               st[9], one, one, one, one, c.mu1c.data(), c.mu0r.data(), c.mu2, d, d, c.rlam0,
               c.rlam2, c.u68, c.rlcb, c.rscb, c.rlam1.data(), d, d, d, d, d, d, d, d, d, d, d, d, d,
               zmom, smom, tmom, sflow, zero, zero, zero, lsmom, lsflow, zero, leflow, zero, lcb,
               scb, seglst.data());
  }
  double attr_rate(i32 pos, i32 k = 1) const {
    // The rates leave out the NCC + 9 leading stream words. With NCC = 10, position 26 and k = 2
    // give index 26 + 2 - 19 - 1 = 8, while in_stream reads the same element at index 27.
    return attr_rates[static_cast<std::size_t>(pos + k - (ncc + 9) - 1)];
  }
  double in_stream(i32 pos, i32 k = 1) const { return stream[static_cast<std::size_t>(pos + k - 1)]; }
};

TEST_F(EmulsionNucleation, BothPassesAddUpToAMassBalanceAndSegmentFlows) {
  EmulsionCase c = emtest::copolymer_case(1.0e7, 2.0e7);
  const char* ids[] = {"I", "B", "C", "D", "M1", "M2", "G", "H", "J", "P"};
  Accumulator acc;
  for (std::size_t i = 0; i < c.mw.size(); ++i) {
    // This weight differs from the one the kinetics use, c.mwp. The mass balance closes only if
    // EMRADD restates the polymer's rate for the parameter weight.
    const double mw = i + 1 == c.mw.size() ? 2.0e4 : c.mw[i];  // the polymer's parameter
    acc.component.push_back(hostsim::add_component(ids[i], mw));
  }
  acc.ncc = hostsim::ncomp();
  acc.comp_rates.assign(static_cast<std::size_t>(acc.ncc), 0.0);
  // Attributes laid out after the component flows: ZMOM, SMOM, TMOM, LCB,
  // SCB, LSMOM one element each, SFLOW, LSFLOW, LEFLOW one per segment.
  const i32 base = acc.ncc + 9;
  acc.zmom = base + 1;
  acc.smom = base + 2;
  acc.tmom = base + 3;
  acc.lcb = base + 4;
  acc.scb = base + 5;
  acc.lsmom = base + 6;
  acc.sflow = base + 7;
  acc.lsflow = base + 10;
  acc.leflow = base + 13;
  acc.seglst = {2, 1};  // monomer 1's segment second in SEGLST
  c.aqueous();
  acc.add(c, 1.5);
  const double live_aqueous = acc.in_stream(acc.lsmom);
  c.particles();
  acc.add(c, 0.2);

  double mass = 0.0, monomer = 0.0;
  for (i32 k = 1; k <= acc.ncc; ++k)
    mass += acc.comp_rates[static_cast<std::size_t>(k - 1)] * hostsim::component_info(k).mw;
  for (int i : {4, 5}) monomer += acc.comp_rates[static_cast<std::size_t>(i)];
  // The net mass rate is zero and cannot serve as its own scale, so the rounding allowance comes
  // from the sum of the absolute rates.
  double scale = 0.0;
  for (double r : acc.comp_rates) scale += std::fabs(r) * 100.0;
  EXPECT_NEAR(mass, 0.0, 1.0e-12 * scale);
  EXPECT_LT(monomer, 0.0);
  EXPECT_NEAR(acc.attr_rate(acc.sflow, 1) + acc.attr_rate(acc.sflow, 2), -monomer,
              1.0e-12 * -monomer);
  // Only the particle pass, with volume 0.2, shows in the segment flows and moments, although both
  // passes were added: the aqueous pass at 1.5 contributes nothing to them.
  EXPECT_DOUBLE_EQ(acc.attr_rate(acc.sflow, 2), 0.2 * c.rlam1[0]);  // at its SEGLST position
  EXPECT_DOUBLE_EQ(acc.attr_rate(acc.zmom), 0.2 * c.rlam0);
  EXPECT_DOUBLE_EQ(acc.attr_rate(acc.smom), 0.2 * c.rlam2);
  EXPECT_DOUBLE_EQ(acc.attr_rate(acc.scb), 0.2 * c.rscb);
  // Live values are those of the last pass, times its volume.
  EXPECT_NE(acc.in_stream(acc.lsmom), live_aqueous);
  EXPECT_DOUBLE_EQ(acc.in_stream(acc.lsmom), 0.2 * c.mu2);
  EXPECT_DOUBLE_EQ(acc.in_stream(acc.lsflow, 2), 0.2 * c.mu1c[0]);
  EXPECT_DOUBLE_EQ(acc.in_stream(acc.leflow, 1), 0.2 * c.mu0r[1]);
}

TEST_F(EmulsionNucleation, AccumulationSkipsAbsentAttributesAndSegmentlessMonomers) {
  EmulsionCase c = emtest::copolymer_case(1.0e7, 2.0e7);
  const char* ids[] = {"I", "B", "C", "D", "M1", "M2", "G", "H", "J", "P"};
  Accumulator acc;
  for (std::size_t i = 0; i < c.mw.size(); ++i)
    acc.component.push_back(hostsim::add_component(ids[i], c.mw[i]));
  acc.ncc = hostsim::ncomp();
  acc.comp_rates.assign(static_cast<std::size_t>(acc.ncc), 0.0);
  acc.sflow = acc.ncc + 10;
  acc.lsflow = acc.ncc + 12;
  // Monomer 1 has segment entry 0, so its consumption has no element to go to. Monomer 2 takes
  // element 1.
  acc.seglst = {0, 1};
  c.mwp = c.mw.back();  // MW_P at the polymer's parameter
  c.aqueous();
  c.particles();
  acc.add(c, 1.0);
  EXPECT_DOUBLE_EQ(acc.attr_rate(acc.sflow, 1), c.rlam1[1]);
  EXPECT_EQ(acc.attr_rate(acc.sflow, 2), 0.0);  // monomer 1 has no segment element
  EXPECT_DOUBLE_EQ(acc.in_stream(acc.lsflow, 1), c.mu1c[1]);
  // The polymer at its parameter weight: r·V.
  EXPECT_DOUBLE_EQ(acc.comp_rates.back(), c.rate.back());
  // SFLOW's first element sits at index 1, since its position is one past NCC + 9. Any other
  // nonzero entry would mean a write for an absent attribute or for the segmentless monomer.
  for (std::size_t i = 0; i < acc.attr_rates.size(); ++i) {
    if (i + 1 != static_cast<std::size_t>(acc.sflow + 1 - (acc.ncc + 9))) {
      EXPECT_EQ(acc.attr_rates[i], 0.0) << i;
    }
  }
}

TEST_F(EmulsionNucleation, PackingKeepsComponentsAboveTheThresholdInOrder) {
  for (const char* c : {"A", "B", "C", "D", "E"}) hostsim::add_component(c, 10.0);
  hostsim::set_rglob(5, 0.1);
  // The threshold applies to the fraction of the total flow and is strict. The kept fractions are
  // not rescaled, so here they sum to 0.9; the indices are one-based component numbers.
  const std::vector<double> flow = {2.0, 0.5, 1.0, 0.0, 1.5};  // total 5: 0.4, 0.1, 0.2, 0, 0.3
  i32 n = -1;
  std::vector<i32> idx(5, 0);
  std::vector<double> x(5, 0.0);
  double total = 0.0;
  em::EMXPAK(flow.data(), n, idx.data(), x.data(), total);
  EXPECT_EQ(total, 5.0);
  ASSERT_EQ(n, 3);  // 0.1 is not above 0.1
  EXPECT_EQ(idx[0], 1);
  EXPECT_EQ(idx[1], 3);
  EXPECT_EQ(idx[2], 5);
  EXPECT_DOUBLE_EQ(x[0], 0.4);
  EXPECT_DOUBLE_EQ(x[1], 0.2);
  EXPECT_DOUBLE_EQ(x[2], 0.3);
  // The flows sum to 5e-32, which counts as no flow: the total comes back as exactly 0, and n
  // drops from the 3 of the call before to 0.
  const std::vector<double> empty(5, 1.0e-32);
  em::EMXPAK(empty.data(), n, idx.data(), x.data(), total);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(total, 0.0);
}

}  // namespace
