// Section: the equations of state, called as the host's property system
// calls them: Sanchez-Lacombe TRV_ESSLPA for the density of a polystyrene
// melt from 400 to 500 K and TRV_ESSLP for ln φ of cyclohexane in
// polystyrene solutions; PC-SAFT TRV_ESPCSF and SAFT TRV_ESSAFT for ln φ
// of n-hexane in polyethylene solutions.
//
// Polystyrene (Mn 100 000, one repeat segment STY-SEG) gives no parameters
// of its own: it takes its segment's, T* = 735 K, P* = 357 MPa,
// ρ* = 1105 kg/m3 (Sanchez and Lacombe, Macromolecules 11 (1978) 1145).
// Cyclohexane: T* = 497 K, P* = 383 MPa, ρ* = 902 kg/m3 (Sanchez and
// Lacombe, J. Phys. Chem. 80 (1976) 2352).  The measured melt density of
// polystyrene at 400 K and 0.1 MPa is about 1.01 g/cm3.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "examples/host/demo.h"
#include "hostsim/hostsim.h"
#include "hostsim/saft.h"

namespace {

using hostsim::i32;
using Esslp = void (*)(const double& t, const double& p, const double* z, const i32& n,
                       const i32* idx, const i32& krw, const i32& kiw, const i32& kvl,
                       const i32& kphi, const i32& kh, const i32& ks, const i32& kg, const i32& kv,
                       const i32* nset, const i32& kdiag, double* phi, double& h, double& s,
                       double& g, double& v, double* dphi, double& dh, double& ds, double& dg,
                       double& dv, i32& ker, void* pass);
using Esslpa = void (*)(const double& t, const double* p, const i32& n, const i32* idx,
                        const i32& krw, const i32& kiw, const i32& kvl, const i32& kphi,
                        const i32& kh, const i32& ks, const i32& kg, const i32& kv,
                        const i32* nset, const i32& kdiag, double* phi, double* h, double* s,
                        double* g, double* v, double* dphi, double* dh, double* ds, double* dg,
                        double* dv, i32& ker, void* pass);

// PC-SAFT: ln φ of n-hexane in polyethylene (Mn 10 000) solutions, the
// liquid root, and the activity of n-hexane against its pure liquid.
// n-hexane: m 3.0576, σ 3.7983 Å, ε/k 236.77 K (Gross and Sadowski, Ind.
// Eng. Chem. Res. 40 (2001) 1244); polyethylene from its repeat segment:
// m/M 0.0263 kmol/kg, σ 4.0217 Å, ε/k 252.0 K (Gross and Sadowski, Ind. Eng.
// Chem. Res. 41 (2002) 1084).
struct HexanePolyethylene {
  i32 hexane, pe;
  double mn;
};

HexanePolyethylene run_pcsaft(demo::Library& lib) {
  const auto espcsf = lib.routine<Esslp>("TRV_ESPCSF", 27);
  constexpr double kSeg = 28.054, kMn = 1.0e4, kHexaneMw = 86.177;
  const i32 hex = hostsim::add_component("NC6", kHexaneMw);
  const i32 seg = hostsim::add_component("C2H4-R", kSeg, hostsim::Kind::Segment);
  const i32 pe = hostsim::add_component("PE", kMn, hostsim::Kind::Polymer);
  hostsim::set_pcsaft(hex, {3.0576, 3.7983, 236.77, hostsim::PcSaft::kMissing});
  hostsim::set_pcsaft(seg, {hostsim::PcSaft::kMissing, 4.0217, 252.0, 0.0263});
  hostsim::set_pcsaft(pe, {});
  hostsim::set_critical(hex, 507.6, 30.25e5);
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}};
  input.polymers = {pe};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(pe, "ZMOM", {1.0e-5});
  hostsim::set_attribute(pe, "SFLOW", {1.0e-5 * kMn / kSeg});
  const i32 nc = hostsim::ncomp();
  hostsim::set_eos_call({5, 18 * nc + 3 * nc * nc});

  const i32 nset[1] = {1}, krw = 5, kiw = 0, kdiag = 4, liquid = 2, both = 3, none = 0, value = 1;
  i32 ker = 1;
  const double t = 430.0, p = 1.0e6;
  std::printf("\n  n-hexane in polyethylene (Mn %.0f) at %.0f K and %.1f MPa, TRV_ESPCSF (liquid root)\n",
              kMn, t, p / 1e6);
  std::printf("    %10s %14s %14s %16s %14s\n", "w(NC6)", "x(NC6)", "ln phi NC6", "d ln phi/dT",
              "ln a NC6");
  double phi0 = 0.0, unused = 0.0, dphi0 = 0.0;
  const double one = 1.0;
  espcsf(t, p, &one, 1, &hex, krw, kiw, liquid, value, none, none, none, none, nset, kdiag, &phi0,
         unused, unused, unused, unused, &dphi0, unused, unused, unused, unused, ker, nullptr);
  for (double w : {0.05, 0.1, 0.2, 0.4, 0.6}) {
    const std::array<i32, 2> idx = {hex, pe};
    const double nh = w / kHexaneMw, np = (1.0 - w) / kMn;
    const std::array<double, 2> z = {nh / (nh + np), np / (nh + np)};
    std::array<double, 2> phi{}, dphi{};
    double h = 0.0, s = 0.0, g = 0.0, v = 0.0, dh = 0.0, ds = 0.0, dg = 0.0, dv = 0.0;
    espcsf(t, p, z.data(), 2, idx.data(), krw, kiw, liquid, both, none, none, none, value, nset,
           kdiag, phi.data(), h, s, g, v, dphi.data(), dh, ds, dg, dv, ker, nullptr);
    std::printf("    %10.2f %14.6f %14.6f %16.6E %14.6f\n", w, z[0], phi[0], dphi[0],
                std::log(z[0]) + phi[0] - phi0);
  }
  std::printf("    (pure liquid n-hexane: ln phi %.6f; status word %d)\n", phi0, ker);
  return HexanePolyethylene{hex, pe, kMn};
}

// SAFT: the same solutions, as the host calls SAFT: the parameters
// completed once (TRV_ESSFTI), the arrays located (TRV_SFTHLP) and handed
// to TRV_ESSAFT with the host's Mn and true mole fractions.  n-hexane:
// m 4.724, v00 12.475 mL/mol, u0/k 202.72 K, e/k 10 K (the n-alkane series
// of Huang and Radosz, Ind. Eng. Chem. Res. 29 (1990) 2284); polyethylene
// a chain of m/M 0.05 kmol/kg, v00 12 mL/mol, u0/k 216 K, e/k 10 K.
void run_saft(demo::Library& lib, const HexanePolyethylene& hp) {
  namespace saft = trv::eos::saft;
  const auto essfti = lib.routine<saft::EssftiRoutine>("TRV_ESSFTI", 1);
  const auto sfthlp = lib.routine<saft::SfthlpRoutine>("TRV_SFTHLP", 30);
  const auto essaft = lib.routine<saft::EssaftRoutine>("TRV_ESSAFT", 51);
  constexpr double kHexaneMw = 86.177;
  hostsim::set_saft(hp.hexane, {4.724, 0.012475, 202.72, 10.0});
  hostsim::set_saft(hp.pe, {0.05 * hp.mn, 0.012, 216.0, 10.0});
  essfti(1);
  const double t = 430.0, p = 1.0e6;
  hostsim::SaftCall pure;
  pure.t = t;
  pure.p = p;
  pure.idx = {hp.hexane};
  pure.z = {1.0};
  pure.codes(0);
  pure.kphi = 1;
  pure.ker = 1;
  pure.call(sfthlp, essaft);
  std::printf("\n  n-hexane in polyethylene (Mn %.0f) at %.0f K and %.1f MPa, TRV_ESSAFT (liquid root)\n",
              hp.mn, t, p / 1e6);
  std::printf("    %10s %14s %14s %16s %14s\n", "w(NC6)", "x(NC6)", "ln phi NC6", "d ln phi/dT",
              "ln a NC6");
  for (double w : {0.05, 0.1, 0.2, 0.4, 0.6}) {
    const double nh = w / kHexaneMw, np = (1.0 - w) / hp.mn;
    hostsim::SaftCall c;
    c.t = t;
    c.p = p;
    c.idx = {hp.hexane, hp.pe};
    c.z = {nh / (nh + np), np / (nh + np)};
    c.codes(0);
    c.kphi = 3;
    c.call(sfthlp, essaft);
    std::printf("    %10.2f %14.6f %14.6f %16.6E %14.6f\n", w, c.z[0], c.phi[0], c.dphi[0],
                std::log(c.z[0]) + c.phi[0] - pure.phi[0]);
  }
  std::printf("    (pure liquid n-hexane: ln phi %.6f; status word %d)\n", pure.phi[0], pure.ker);
}

void run_equations_of_state(demo::Library& lib) {
  const auto esslp = lib.routine<Esslp>("TRV_ESSLP", 27);
  const auto esslpa = lib.routine<Esslpa>("TRV_ESSLPA", 26);
  constexpr double kSeg = 104.15, kMn = 1.0e5;
  const i32 cyc = hostsim::add_component("CYC6", 84.16);
  const i32 seg = hostsim::add_component("STY-SEG", kSeg, hostsim::Kind::Segment);
  const i32 ps = hostsim::add_component("PS", kMn, hostsim::Kind::Polymer);
  hostsim::set_sanchez_lacombe(cyc, 497.0, 383.0e6, 902.0);
  hostsim::set_sanchez_lacombe(seg, 735.0, 357.0e6, 1105.0);
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}};
  input.polymers = {ps};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(ps, "ZMOM", {1.0e-5});
  hostsim::set_attribute(ps, "SFLOW", {1.0e-5 * kMn / kSeg});
  hostsim::set_eos_call({});

  const i32 nset[1] = {1}, krw = 5, kiw = 0, kdiag = 4, liquid = 2, both = 3, none = 0, value = 1;
  i32 ker = 1;
  std::printf("  polystyrene melt (Mn %.0f) at 0.1 MPa, TRV_ESSLPA\n", kMn);
  std::printf("    %8s %14s %16s %18s\n", "T, K", "rho, kg/m3", "V, m3/kmol", "dV/dT, m3/(kmol K)");
  for (double t = 400.0; t <= 500.0; t += 25.0) {
    const double p = 1.0e5;
    std::array<double, 10> r{};
    esslpa(t, &p, 1, &ps, krw, kiw, liquid, none, none, none, none, both, nset, kdiag, &r[0],
           &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], ker, nullptr);
    std::printf("    %8.1f %14.2f %16.4f %18.6E\n", t, kMn / r[4], r[4], r[9]);
  }

  const double t = 430.0, p = 1.0e6;
  std::printf("\n  cyclohexane in polystyrene at %.0f K and %.1f MPa, TRV_ESSLP (liquid root)\n",
              t, p / 1e6);
  std::printf("    %10s %14s %14s %16s %14s\n", "w(CYC6)", "x(CYC6)", "ln phi CYC6", "d ln phi/dT",
              "ln a CYC6");
  // Pure cyclohexane, liquid at the same T and P: the reference of the activity.
  double phi0 = 0.0, unused = 0.0, dphi0 = 0.0;
  const double one = 1.0;
  esslp(t, p, &one, 1, &cyc, krw, kiw, liquid, value, none, none, none, none, nset, kdiag, &phi0,
        unused, unused, unused, unused, &dphi0, unused, unused, unused, unused, ker, nullptr);
  for (double w : {0.05, 0.1, 0.2, 0.4, 0.6}) {
    const std::array<i32, 2> idx = {cyc, ps};
    const double nc = w / 84.16, np = (1.0 - w) / kMn;
    const std::array<double, 2> z = {nc / (nc + np), np / (nc + np)};
    std::array<double, 2> phi{}, dphi{};
    double h = 0.0, s = 0.0, g = 0.0, v = 0.0, dh = 0.0, ds = 0.0, dg = 0.0, dv = 0.0;
    esslp(t, p, z.data(), 2, idx.data(), krw, kiw, liquid, both, none, none, none, value, nset,
          kdiag, phi.data(), h, s, g, v, dphi.data(), dh, ds, dg, dv, ker, nullptr);
    std::printf("    %10.2f %14.6f %14.6f %16.6E %14.6f\n", w, z[0], phi[0], dphi[0],
                std::log(z[0]) + phi[0] - phi0);
  }
  std::printf("    (pure liquid cyclohexane: ln phi %.6f; status word %d)\n", phi0, ker);

  run_saft(lib, run_pcsaft(lib));
}

const demo::Register reg{{"Equations of state", 70, run_equations_of_state}};

}  // namespace
