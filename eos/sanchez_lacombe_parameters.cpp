// Sanchez-Lacombe parameters: working copies, segment averages, defaults and
// the binary symmetry rule.
#include "eos/sanchez_lacombe_parameters.h"

#include <cmath>

#include "components/binary_symmetry.h"
#include "components/getters.h"
#include "components/polymers_record.h"
#include "host/felgra.h"
#include "host/wendal.h"

namespace trv::eos::sanchez_lacombe {

namespace {

constexpr std::string_view kModelWord = "POLYSL";
constexpr const char* kMissingLine = "6X A \" (DATA SET \" I3 \") \" \"MISSING FOR COMPONENT \" 2A4";
// WDL_GLOBAL word 30: in these run modes an asymmetric pair is resolved for
// the call only, and the user's arrays stay as they are.
constexpr i32 kRunModeKeepUserData = 100, kRunModeKeepUserDataToo = 1;

// Element 1 of the result belongs to data set `set`, counted from 1. With 3 components, set 2
// starts 3 elements further on in a per-component array and 9 further on in a pair array.
host::PlexReals per_set(host::PlexReals a, i32 set, i32 elements_per_set) {
  return host::PlexReals(a.offset() + std::int64_t{set - 1} * elements_per_set);
}

}  // namespace

Arrays Arrays::locate(i32 set) {
  const i32 nc = host::ncomp();
  const auto comp = [&](host::PlexReals a) { return per_set(a, set, nc); };
  const auto pairs = [&](host::PlexReals a) { return per_set(a, set, nc * nc); };
  return Arrays{comp(host::named_array("SLTSTR")), comp(host::named_array("SLPSTR")),
                comp(host::named_array("SLRSTR")), comp(host::named_array("TSTARL")),
                comp(host::named_array("PSTARL")), comp(host::named_array("DSTARL")),
                comp(host::named_array("MW")),     pairs(host::named_array("SLKIJ")),
                pairs(host::named_array("SLETIJ")), nc};
}

void SLSEGP(host::PlexReals tstar, host::PlexReals pstar, host::PlexReals rhostar, i32 component,
            double mn, double& tstar_out, double& pstar_out, double& rhostar_out, double* work) {
  // Parameters are read at seg(j), the component index of the j-th segment, while fractions sit at
  // j itself. At least one segment needs a nonzero weight fraction, or σ is 0 and the quotients
  // below have no value.
  const polymers::SegmentList seg = polymers::seglst();
  const i32 nseg = seg.size();
  const double R = host::gas_constant();
  TRV_GETSWF(1, component, work);
  const Vec<double> phi(work);  // w_j, then the volume fractions φ_j
  const auto vstar = [&](i32 j) { return R * tstar(seg(j)) / pstar(seg(j)); };
  const auto estar = [&](i32 j) { return R * tstar(seg(j)); };
  double sigma = 0.0;
  for (i32 j = 1; j <= nseg; ++j) sigma += phi(j) / (vstar(j) * rhostar(seg(j)));
  // Overwrites the weight fractions in place, so σ has to be complete before this loop starts.
  for (i32 j = 1; j <= nseg; ++j) phi(j) = phi(j) / (vstar(j) * rhostar(seg(j))) / sigma;
  double vs = 0.0, c = 0.0;
  for (i32 j = 1; j <= nseg; ++j) {
    vs += phi(j) * vstar(j);
    c += phi(j) * vstar(j) * rhostar(seg(j)) / mn;
  }
  double e = 0.0;
  // The sum runs over ordered pairs, so j ≠ k enters twice and a single segment gives back its own
  // ε*. The user's k_ij and η_ij do not enter.
  for (i32 j = 1; j <= nseg; ++j)
    for (i32 k = 1; k <= nseg; ++k)
      e += phi(j) * phi(k) * std::sqrt(estar(j) * estar(k)) * (vstar(j) + vstar(k)) / 2.0;
  const double es = e / vs;
  tstar_out = es / R;
  pstar_out = es / vs;
  // Mn divides in c and multiplies again here, so it cancels but must not be zero. With φ = 0.5
  // and 0.5, v* = 0.01 and 0.02, ρ* = 1000 and 700, Σ φ v* ρ* is 12 and v* is 0.015, which gives
  // ρ* = 800.
  rhostar_out = mn * c / vs;  // Mn/(v* r), 1/r = c
}

void prepare_components(const Arrays& a, i32 n, Vec<const i32> idx, Vec<const double> m,
                        double* work, const Caller& caller, i32 set) {
  const double rmiss = host::rmiss();
  for (i32 k = 1; k <= n; ++k) {
    const i32 i = idx(k);
    a.t(i) = a.user_t(i);
    a.p(i) = a.user_p(i);
    a.rho(i) = a.user_rho(i);
    // T* alone decides: when it is RMISS, the segments' results replace P* and ρ* too, even where
    // the user gave them. This test is for equality whatever caller.missing says.
    if (a.t(i) == rmiss && (polymers::is_polymer(i) || polymers::is_oligomer(i))) {
      double ts = 0.0, ps = 0.0, rs = 0.0;
      SLSEGP(a.user_t, a.user_p, a.user_rho, i, m(k), ts, ps, rs, work + k - 1);
      a.t(i) = ts;
      a.p(i) = ps;
      a.rho(i) = rs;
    }
  }

  const auto missing = [&](double x) {
    return caller.missing == MissingTest::EqualsRmiss ? x == rmiss : std::fabs(x) >= rmiss;
  };
  MissingParameters run(caller.routine, kModelWord, caller.kdiag);
  // Defaults go into the working arrays only, so the user's values stay marked as missing for the
  // next call.
  for (i32 k = 1; k <= n; ++k) {
    const i32 i = idx(k);
    const rt::Ident8 id{host::component_id(i)};
    if (missing(a.t(i))) {
      a.t(i) = kDefaultTstar;
      // The pure-component routine's short line names the parameter its own way.
      run.report(1, 1, kMissingLine, run.count() == 0 ? "SLTSTR" : caller.tstar_word, set, id);
    }
    if (missing(a.p(i))) {
      a.p(i) = kDefaultPstar;
      run.report(1, 2, kMissingLine, "SLPSTR", set, id);
    }
    if (missing(a.rho(i))) {
      a.rho(i) = kDefaultRhostar;
      run.report(1, 3, kMissingLine, "SLRSTR", set, id);
    }
  }
}

void settle_binary_parameters(const Arrays& a, i32 set, double* kij, double* eta,
                              const Name8& routine) {
  const i32 nc = a.ncomp;
  const i32 mode = host::global_area().word(30);
  const bool keep_user_data = mode == kRunModeKeepUserData || mode == kRunModeKeepUserDataToo;
  const auto at = [&](i32 i, i32 j) {
    return std::int64_t{set - 1} * nc * nc + std::int64_t{j - 1} * nc + i - 1;
  };
  struct Binary {
    host::PlexReals user;
    double* work;
    std::string_view name;
  };
  const Binary binaries[2] = {{a.kij, kij, "SLKIJ"}, {a.eta, eta, "SLETIJ"}};
  // Each pair is met as (i, k) and as (k, i), and each visit zeroes both working elements before
  // deciding, so the later visit settles them. The diagonal stays 0.
  for (i32 i = 1; i <= nc; ++i)
    for (i32 k = 1; k <= nc; ++k)
      for (const Binary& bin : binaries) {
        double& w_ik = bin.work[at(i, k)];
        double& w_ki = bin.work[at(k, i)];
        w_ik = w_ki = 0.0;
        if (k == i) continue;
        host::RealRef user_ik = Arrays::pair(bin.user, i, k, nc);
        host::RealRef user_ki = Arrays::pair(bin.user, k, i, nc);
        const double x = user_ik, y = user_ki;
        if (x == 0.0 && y == 0.0) continue;
        if (x == y) {
          w_ik = w_ki = x;
        } else if (keep_user_data) {
          // Zero counts as not given: 0 and 0.03 yield 0.03 both ways without a message, and only
          // two different nonzero values are reported.
          const bool both = x != 0.0 && y != 0.0;
          const double assumed = both || x != 0.0 ? x : y;
          w_ik = w_ki = assumed;
          if (both) binary_symmetry_message(routine, 3, 1, bin.name, i, k, set, assumed);
        } else if (x == 0.0 || y == 0.0) {
          // One value given: the array is made symmetric; the later visit of
          // the mirrored pair sets the working values.
          if (x == 0.0) user_ik = y;
          else user_ki = x;
        } else {
          // The first visit, with i < k, wins. For (1, 2) = 0.1 and (2, 1) = 0.2 it writes 0.1
          // over the 0.2 and reports once; the visit of (2, 1) then finds equal values and sets
          // both working elements to 0.1.
          user_ki = x;
          w_ki = x;
          binary_symmetry_message(routine, 3, 1, bin.name, i, k, set, x);
        }
      }
}

}  // namespace trv::eos::sanchez_lacombe
