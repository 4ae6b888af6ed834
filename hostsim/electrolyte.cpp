// The emulated host's electrolyte library (norbel) and what the electrolyte
// model reads beside it: charges, formulas, the solvents' dielectric
// constants and molar volumes, and felgra's integer list search.
//
// norbel comes in two kinds.  Scripted (the default): NRB_GM10 returns the
// ln γ and ln γ∞ a test set per species component, 0 elsewhere.  Physics:
// NRTL among the molecular species from the binary parameters handed to
// NRB_WGMPE, and Pitzer's mole-fraction Debye-Hückel term (J. Am. Chem. Soc.
// 102 (1980) 2902, closest-approach parameter ρ = 14.9) with the solvents'
// dielectric constant and molar volume that NRB_DICOMP and NRB_DSCOMP form;
// the infinite-dilution ln γ of molecular species j in i is the NRTL limit
// τ_ij + τ_ji·G_ji.  Both kinds check that every slice a routine is handed
// lies in the property call's W10 or W11 at its stated length, overlapping
// none of the routine's other slices, and record what each routine saw.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "host/felgra.h"
#include "host/norbel.h"
#include "host/numok.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

constexpr int kChargeWord = 14, kFormulaWord = 1, kFormulaWords = 3;
constexpr int kDielectricWord = 29, kDielectricValues = 3;
constexpr int kMolarVolumeWord = 449, kMolarVolumeValues = 2;
constexpr int kNrtlValues = 8;

detail::State::Electrolyte& ely() { return state().electrolyte; }

// The slices one routine is handed, checked against W10 (reals) and W11
// beyond its first 7·P9 words (integers).
struct Slices {
  const char* routine;
  std::vector<std::pair<const unsigned char*, long>> reals, ints;  // byte ranges
  Slices& real(const double* p, long n) {
    reals.emplace_back(reinterpret_cast<const unsigned char*>(p), 8 * n);
    return *this;
  }
  Slices& integer(const i32* p, long n) {
    ints.emplace_back(reinterpret_cast<const unsigned char*>(p), 4 * n);
    return *this;
  }
  void check() const {
    if (!ely().recording) return;
    const auto& a = state().property_call;
    const auto* w10 = reinterpret_cast<const unsigned char*>(property_w10());
    const auto* w11 = reinterpret_cast<const unsigned char*>(property_w11());
    auto within = [&](const auto& set, const unsigned char* lo, const unsigned char* hi,
                      const char* area) {
      std::vector<std::pair<const unsigned char*, long>> sorted(set.begin(), set.end());
      for (const auto& [p, bytes] : sorted)
        if (lo == nullptr || p < lo || p + bytes > hi || bytes < 0)
          protocol_error(std::string(routine) + ": a slice outside " + area);
      std::sort(sorted.begin(), sorted.end());
      for (std::size_t k = 1; k < sorted.size(); ++k)
        if (sorted[k - 1].second > 0 && sorted[k].second > 0 &&
            sorted[k - 1].first + sorted[k - 1].second > sorted[k].first)
          protocol_error(std::string(routine) + ": slices overlap in " + area);
    };
    within(reals, w10, w10 ? w10 + 8L * a.w10_size : nullptr, "W10");
    const long reserved = 4L * 7 * host::electrolyte_capacity();
    within(ints, w11 ? w11 + reserved : nullptr, w11 ? w11 + 4L * a.w11_size : nullptr, "W11");
  }
};

std::vector<i32> copy(const i32* p, i32 n) { return std::vector<i32>(p, p + std::max(n, 0)); }

NorbelCall& record(const char* routine) {
  auto& e = ely();
  if (!e.recording) {
    e.scratch_call = NorbelCall{};
    e.scratch_call.routine = routine;
    return e.scratch_call;
  }
  e.calls.emplace_back();
  e.calls.back().routine = routine;
  return e.calls.back();
}

// The count of L3 of the current call (the scratch of NRB_GM10 is sized by it).
i32 cation_list_count() { return host::ppsclr::list_count(3); }

// The binary NRTL pair (i, j) of data set NSET from the array handed over.
struct Tau {
  double tau, g;
};
Tau nrtl(const double* p34, i32 i, i32 j, double t) {
  if (i == j) return {0.0, 1.0};
  const i32 nc = ncomp();
  const double* v = p34 + ((static_cast<long>(j) - 1) * nc + (i - 1)) * kNrtlValues;
  const double tau = v[0] + v[1] / t + v[4] * std::log(t) + v[5] * t;
  const double alpha = v[2] + v[3] * (t - 273.15);
  return {tau, std::exp(-alpha * tau)};
}

// Pitzer's mole-fraction Debye-Hückel coefficient A_x from the solvent's
// relative permittivity and molar volume (m3/kmol):
//   A_x = (1/3)·(2π N_A/v)^½·(e²/(4π ε0 εr k T))^{3/2}.
double debye_huckel_ax(double eps, double v, double t) {
  constexpr double kNa = 6.02214076e23, kE = 1.602176634e-19, kEps0 = 8.8541878128e-12,
                   kK = 1.380649e-23;
  if (!(eps > 0.0) || !(v > 0.0)) return 0.0;
  const double vm = v / 1000.0;  // m3/mol
  const double bjerrum = kE * kE / (4.0 * std::numbers::pi * kEps0 * eps * kK * t);
  return std::sqrt(2.0 * std::numbers::pi * kNa / vm) * std::pow(bjerrum, 1.5) / 3.0;
}
constexpr double kClosestApproach = 14.9;  // ρ

// Time spent in the norbel routines, when a benchmark asks for it.
struct HostTime {
  std::chrono::steady_clock::time_point start;
  bool on;
  HostTime() : on(ely().timing) {
    if (on) start = std::chrono::steady_clock::now();
  }
  ~HostTime() {
    if (on) ely().seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

}  // namespace

double* property_w10() {
  const auto& a = state().property_call;
  return a.w10_label && block(a.w10_label) ? host::b_address(WDL_LOCATR(a.w10_label) + 1)
                                           : nullptr;
}
i32* property_w11() {
  const auto& a = state().property_call;
  return a.w11_label && block(a.w11_label) ? host::ib_address(WDL_LOCATI(a.w11_label) + 1)
                                           : nullptr;
}

void set_charge(i32 c, double z) { set_param(kChargeWord, c, z); }

void set_formula(i32 c, const std::string& formula) {
  auto& f = ely().formulas;
  f[c] = formula;
  const i32 n = ncomp();
  const i32 label = alloc_ints(kFormulaWords * n + 1);
  const i32 L = WDL_LOCATI(label);
  for (i32 k = 1; k <= n; ++k) {
    std::string text = f.count(k) ? f[k] : "";
    text.resize(4 * kFormulaWords, ' ');
    for (int w = 0; w < kFormulaWords; ++w) {
      i32 v;
      std::memcpy(&v, text.data() + 4 * w, 4);
      host::IB(L + kFormulaWords * (k - 1) + w + 1) = v;
    }
  }
  host::Area(WDL_IPOFF4).word(kFormulaWord) = L;
}

void set_electrolyte_solvent(i32 c, double dielectric, double molar_volume, int set) {
  set_param(kDielectricWord, c, dielectric, 1, set, ParamShape{kDielectricValues, set});
  set_param(kMolarVolumeWord, c, molar_volume, 1, set, ParamShape{kMolarVolumeValues, set});
}

void use_electrolyte_physics() { ely().physics = true; }
void set_norbel_ln_gamma(i32 c, double v) { ely().ln_gamma[c] = v; }
void set_norbel_ln_gamma_inf(i32 j, i32 i, double v) { ely().ln_gamma_inf[{j, i}] = v; }
const std::vector<NorbelCall>& norbel_calls() { return ely().calls; }
void record_norbel_calls(bool on) { ely().recording = on; }
void time_norbel(bool on) {
  ely().timing = on;
  ely().seconds = 0.0;
}
double norbel_seconds() { return ely().seconds; }

}  // namespace hostsim

using hostsim::i32;

extern "C" {

i32 FGR_KIVEC(const i32& value, const i32* list, const i32& step, const i32& n) {
  for (i32 k = 1; k <= n; ++k)
    if (list[static_cast<long>(k - 1) * step] == value) return k;
  return 0;
}

void NRB_WGMPE(const double& t, const i32& nsp, const i32& nmol, const i32& ncat, const i32& nan,
               double* xmol, double* zxcat, double* zxan, double* zcat, double* zan, double* s10,
               double* s11, double* s12, double* s13, double* s14, double* s15, double* s16,
               double* s17, double* s18, const i32* species, const i32* molecular,
               const i32* cations, const i32* anions, const i32& /*nset*/, const i32& w,
               const i32* /*opt*/, const double* /*p27*/, const double* /*p28*/,
               const double* /*p29*/, const double* /*p30*/, const double* /*p31*/,
               const double* /*p32*/, const double* /*p33*/, const double* p34, i32* i1, i32* i2,
               i32* i3, double& e1, double& e2) {
  const hostsim::HostTime host_time;
  const long mt = static_cast<long>(nmol) * nsp, it = static_cast<long>(ncat) * nan * nsp;
  hostsim::Slices s{"NRB_WGMPE", {}, {}};
  s.real(xmol, nmol).real(zxcat, ncat).real(zxan, nan).real(zcat, ncat).real(zan, nan);
  for (double* a : {s10, s11, s12}) s.real(a, mt);
  for (double* a : {s13, s14, s15, s16, s17, s18}) s.real(a, it);
  s.integer(species, nsp).integer(molecular, nmol).integer(cations, ncat).integer(anions, nan);
  s.integer(i1, nmol).integer(i2, ncat).integer(i3, nan);
  s.check();
  auto& r = hostsim::record("NRB_WGMPE");
  r.nsp = nsp, r.nmol = nmol, r.ncat = ncat, r.nan = nan, r.w = w;
  r.species = hostsim::copy(species, nsp);
  r.molecular = hostsim::copy(molecular, nmol);
  r.cations = hostsim::copy(cations, ncat);
  r.anions = hostsim::copy(anions, nan);
  hostsim::ely().last_nmol = nmol;
  e1 = t;  // NRB_GM10 checks that the set-up ran at its temperature
  e2 = 0.0;
  if (!hostsim::ely().physics) return;
  // τ (slice 10) and G (slice 11) of every ordered molecular pair (a, b), at
  // (b - 1)·n_mol + a.
  for (i32 b = 1; b <= nmol; ++b)
    for (i32 a = 1; a <= nmol; ++a) {
      const auto q = hostsim::nrtl(p34, species[molecular[a - 1] - 1],
                                   species[molecular[b - 1] - 1], t);
      s10[(b - 1) * nmol + (a - 1)] = q.tau;
      s11[(b - 1) * nmol + (a - 1)] = q.g;
    }
}

void NRB_DICOMP(const double& /*t*/, const double& /*p*/, const i32& nsp, const i32& nsolv,
                const double* x, const i32* species, const i32* solvents, double& d1, double& d2,
                const i32& /*kdiag*/, const double* p38, const double* /*p39*/,
                const double* /*p40*/) {
  const hostsim::HostTime host_time;
  hostsim::Slices{"NRB_DICOMP", {}, {}}
      .real(x, nsp)
      .integer(species, nsp)
      .integer(solvents, nsolv)
      .check();
  auto& r = hostsim::record("NRB_DICOMP");
  r.nsp = nsp, r.nsolv = nsolv;
  r.species = hostsim::copy(species, nsp);
  r.solvents = hostsim::copy(solvents, nsolv);
  // The solvents' mole-fraction mean of the relative permittivity, from the
  // permittivity array when the host has laid it out.
  const bool declared = trv::host::ipoff1().word(hostsim::kDielectricWord) > 0;
  double sx = 0.0, se = 0.0;
  for (i32 k = 0; k < nsolv; ++k) {
    const i32 s = solvents[k], c = species[s - 1];
    sx += x[s - 1];
    if (declared) se += x[s - 1] * p38[(c - 1) * hostsim::kDielectricValues];
  }
  d1 = sx > 0.0 ? se / sx : 0.0;
  d2 = sx;
}

void NRB_DSCOMP(const double& /*t*/, const double& /*p*/, const i32& nsp, const i32& nsolv,
                const double* x, const i32* species, const i32* solvents, i32* iwork, double* s26,
                double& f1, double& f2, const i32& /*kdiag*/, double* s27, i32* iwork2,
                const i32& /*nset*/, const double* /*mw*/, const double* /*charges*/,
                const double* p41, const double* /*p42*/, const double* /*p43*/,
                const i32* /*p44*/, const double* /*p45*/, const double* /*p46*/,
                const double* /*p47*/, const double* /*p48*/, const double* /*p49*/,
                const double* /*p50*/) {
  const hostsim::HostTime host_time;
  const i32 nmol = hostsim::ely().last_nmol;
  hostsim::Slices{"NRB_DSCOMP", {}, {}}
      .real(x, nsp)
      .real(s26, nmol)
      .real(s27, nmol)
      .integer(species, nsp)
      .integer(solvents, nsolv)
      .integer(iwork, nmol)
      .integer(iwork2, nmol)
      .check();
  auto& r = hostsim::record("NRB_DSCOMP");
  r.nsp = nsp, r.nsolv = nsolv;
  r.species = hostsim::copy(species, nsp);
  r.solvents = hostsim::copy(solvents, nsolv);
  // The solvents' mole-fraction mean of the molar volume, from the molar
  // volume array when the host has laid it out.
  const bool declared = trv::host::ipoff1().word(hostsim::kMolarVolumeWord) > 0;
  double sx = 0.0, sv = 0.0;
  for (i32 k = 0; k < nsolv; ++k) {
    const i32 s = solvents[k], c = species[s - 1];
    sx += x[s - 1];
    if (declared) sv += x[s - 1] * p41[(c - 1) * hostsim::kMolarVolumeValues];
  }
  f1 = sx > 0.0 ? sv / sx : 0.0;
  f2 = 0.0;
  for (i32 k = 0; k < nmol; ++k) s26[k] = s27[k] = 0.0;
}

void NRB_GM10(const double& t, const double& /*p*/, const i32& nsp, const i32& nmol,
              const i32& ncat, const i32& nan, double* work, double* xmol, double* zxcat,
              double* zxan, double* zcat, double* zan, double* s10, double* s11, double* s12,
              double* s13, double* s14, double* s15, double* s16, double* s17, double* s18,
              double* lninf, double* s21, double* s22, double* lnmol, double* lncat,
              double* lnan, const i32& w, const i32* cations, const i32* anions,
              const i32* molecular, const i32* species, const double& d1, const double& /*d2*/,
              const double& /*f2*/, const double& f1, const double* /*p51*/, const double& e1,
              const double& /*e2*/, double* s26, double* s27, double* s28, double* s29,
              double* s30, double* rest) {
  const hostsim::HostTime host_time;
  const long mt = static_cast<long>(nmol) * nsp, it = static_cast<long>(ncat) * nan * nsp;
  const long c3an = static_cast<long>(hostsim::cation_list_count()) * nan;
  hostsim::Slices s{"NRB_GM10", {}, {}};
  s.real(work, nsp);
  s.real(xmol, nmol).real(zxcat, ncat).real(zxan, nan).real(zcat, ncat).real(zan, nan);
  for (double* a : {s10, s11, s12}) s.real(a, mt);
  for (double* a : {s13, s14, s15, s16, s17, s18}) s.real(a, it);
  s.real(lninf, static_cast<long>(nmol) * nmol).real(s21, ncat).real(s22, nan);
  s.real(lnmol, nmol).real(lncat, ncat).real(lnan, nan).real(s26, nmol).real(s27, nmol);
  s.real(s28, c3an).real(s29, c3an).real(s30, c3an).real(rest, 0);
  s.integer(cations, ncat).integer(anions, nan).integer(molecular, nmol).integer(species, nsp);
  s.check();
  auto& r = hostsim::record("NRB_GM10");
  r.nsp = nsp, r.nmol = nmol, r.ncat = ncat, r.nan = nan, r.w = w;
  r.species = hostsim::copy(species, nsp);
  r.molecular = hostsim::copy(molecular, nmol);
  r.cations = hostsim::copy(cations, ncat);
  r.anions = hostsim::copy(anions, nan);
  if (e1 != t) hostsim::protocol_error("NRB_GM10: NRB_WGMPE did not run before it");
  for (i32 k = 0; k < ncat; ++k) s21[k] = 0.0;
  for (i32 k = 0; k < nan; ++k) s22[k] = 0.0;
  auto comp = [&](const i32* list, i32 j) { return species[list[j - 1] - 1]; };
  const auto& e = hostsim::ely();
  if (!e.physics) {
    auto scripted = [&](i32 c) {
      const auto it2 = e.ln_gamma.find(c);
      return it2 == e.ln_gamma.end() ? 0.0 : it2->second;
    };
    for (i32 j = 1; j <= nmol; ++j) lnmol[j - 1] = scripted(comp(molecular, j));
    for (i32 j = 1; j <= ncat; ++j) lncat[j - 1] = scripted(comp(cations, j));
    for (i32 j = 1; j <= nan; ++j) lnan[j - 1] = scripted(comp(anions, j));
    for (i32 j = 1; j <= nmol; ++j)
      for (i32 i = 1; i <= nmol; ++i) {
        const auto it2 = e.ln_gamma_inf.find({comp(molecular, j), comp(molecular, i)});
        lninf[(j - 1) * nmol + (i - 1)] = it2 == e.ln_gamma_inf.end() ? 0.0 : it2->second;
      }
    return;
  }
  // NRTL among the molecular species on their salt-free mole fractions.
  auto tau = [&](i32 a, i32 b) { return s10[(b - 1) * nmol + (a - 1)]; };
  auto g = [&](i32 a, i32 b) { return s11[(b - 1) * nmol + (a - 1)]; };
  double sum_x = 0.0;
  for (i32 j = 0; j < nmol; ++j) sum_x += xmol[j];
  auto xm = [&](i32 j) { return sum_x > 0.0 ? xmol[j - 1] / sum_x : 0.0; };
  for (i32 i = 1; i <= nmol; ++i) {
    double v = 0.0, num = 0.0, den = 0.0;
    for (i32 j = 1; j <= nmol; ++j) {
      num += xm(j) * tau(j, i) * g(j, i);
      den += xm(j) * g(j, i);
    }
    v = num / den;
    for (i32 j = 1; j <= nmol; ++j) {
      double sg = 0.0, stg = 0.0;
      for (i32 k = 1; k <= nmol; ++k) {
        sg += xm(k) * g(k, j);
        stg += xm(k) * tau(k, j) * g(k, j);
      }
      v += xm(j) * g(i, j) / sg * (tau(i, j) - stg / sg);
    }
    lnmol[i - 1] = v;
  }
  for (i32 j = 1; j <= nmol; ++j)
    for (i32 i = 1; i <= nmol; ++i)
      lninf[(j - 1) * nmol + (i - 1)] = i == j ? 0.0 : tau(i, j) + tau(j, i) * g(j, i);
  // Pitzer-Debye-Hückel on the mole-fraction ionic strength I_x = ½ Σ x z².
  double ix = 0.0;
  for (i32 j = 0; j < ncat; ++j) ix += 0.5 * zxcat[j] * zcat[j];
  for (i32 j = 0; j < nan; ++j) ix += 0.5 * zxan[j] * zan[j];
  const double ax = ix > 0.0 ? hostsim::debye_huckel_ax(d1, f1, t) : 0.0;
  const double rho = hostsim::kClosestApproach, si = std::sqrt(ix), den = 1.0 + rho * si;
  auto ion = [&](double z) {
    return -ax * (2.0 * z * z / rho * std::log(den) + (z * z * si - 2.0 * ix * si) / den);
  };
  for (i32 j = 0; j < ncat; ++j) lncat[j] = ion(zcat[j]);
  for (i32 j = 0; j < nan; ++j) lnan[j] = ion(zan[j]);
  for (i32 j = 0; j < nmol; ++j) lnmol[j] += 2.0 * ax * ix * si / den;
}

}  // extern "C"
