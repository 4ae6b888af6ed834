// The SAFT family's shared set-up pieces.
#include "eos/saft_family.h"

#include <cmath>

#include "components/polymers_record.h"
#include "eos/hard_chain.h"
#include "eos/host_words.h"
#include "host/felgra.h"
#include "host/wendal.h"

namespace trv::eos::saft_family {

// Set-up steps done before a density solution: one pass completes per-set critical constants and
// derives cubic-equation constants from them, and another estimates volumes for starting the
// density search. Both passes branch on the chain test, since chains are skipped by the first and
// get correlated critical constants in the second. Results go straight into host storage, so later
// readers see them.
bool is_chain(i32 c) { return polymers::is_polymer(c) || polymers::is_oligomer(c); }
bool is_segment(i32 c) { return host::is_true(FGR_ISSEG(c)); }

void complete_srk_constants(i32 set, i32 nc) {
  const host::Area off = host::ipoff1();
  const std::int64_t o_tc = off.word(words::kTc), o_pc = off.word(words::kPc);
  const std::int64_t o_tcr = off.word(words::kTcSrk), o_pcr = off.word(words::kPcSrk);
  const std::int64_t o_b = off.word(words::kSrkCovolume), o_a = off.word(words::kSrkAttraction);
  // A zero offset means the area is absent; leaving here keeps every write below within allocated
  // storage.
  if (o_tcr == 0 || o_pcr == 0 || o_b == 0 || o_a == 0) return;
  const double gas = host::gas_constant(), rmiss = host::rmiss();
  const double bc = 0.08664035 * gas, ac = 0.42748025 * gas * gas;
  for (i32 i = 1; i <= nc; ++i) {
    if (is_segment(i) || is_chain(i)) continue;
    // Per-set arrays are laid end to end: set 2, nc 5, i 3 gives element 8. TC and PC have no set
    // dimension and use i alone.
    const std::int64_t e = std::int64_t{set - 1} * nc + i;
    host::RealRef tcr = host::B(o_tcr + e), pcr = host::B(o_pcr + e);
    if (std::fabs(tcr) == rmiss) tcr = o_tc != 0 ? static_cast<double>(host::B(o_tc + i)) : 0.0;
    if (std::fabs(pcr) == rmiss) pcr = o_pc != 0 ? static_cast<double>(host::B(o_pc + i)) : 0.0;
    const double tc = tcr, pc = pcr;
    // The covolume and attraction elements keep their previous contents in this case.
    if (pc == 0.0) continue;  // nothing to divide by
    host::B(o_b + e) = bc * tc / pc;
    host::B(o_a + e) = ac * tc * tc / pc;
  }
}

double pair_energy(double k, double ui, double uj) {
  // Testing each energy separately matters, because two negatives have a positive product and
  // would pass the root.
  return ui >= 0.0 && uj >= 0.0 ? (1.0 - k) * std::sqrt(ui * uj) : 0.0;
}

namespace {

constexpr double kBar = 1.0e5;  // Pa
constexpr double kLiquidVolumePerMass = 0.005102;  // m3/kg
double pseudo_critical_temperature(double mn) { return 318.305 + 696.86 * std::exp(-120.876 / mn); }
double pseudo_critical_pressure(double mn) { return 532.0 * std::pow(mn, -0.6602) * kBar; }

}  // namespace

SearchStart search_start(i32 n, Vec<const i32> idx, Vec<const double> x, Vec<const double> mn,
                         double* tc, double* pc, double s3, double t, i32 kvl) {
  double tcm = 0.0, mbar = 0.0;
  for (i32 k = 1; k <= n; ++k) {
    const i32 i = idx(k);
    if (is_chain(i)) {
      if (tc) tc[i - 1] = pseudo_critical_temperature(mn(k));
      if (pc) pc[i - 1] = pseudo_critical_pressure(mn(k));
    }
    // The chain constants must be stored before this sum reads them. With a null tc, tcm stays 0,
    // so at positive t only kvl 2 selects v0.
    if (tc) tcm += x(k) * tc[i - 1];
    mbar += x(k) * mn(k);
  }
  const double vcp = hard_chain::kPiOver6 * s3;
  double v0 = kLiquidVolumePerMass * mbar;
  // Keeps the packing vcp/v0 at or below about 0.833, short of the value 1 reached at vcp.
  if (v0 <= 1.2 * vcp) v0 = 1.201 * vcp;
  return SearchStart{vcp, v0, t < tcm || kvl == 2 ? v0 : vcp};
}

}  // namespace trv::eos::saft_family
