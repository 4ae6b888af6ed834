// TRV_CAFLSH: the flash of a mixture with an attributed polymer.
#include "kinetics/framework/attribute_flash.h"

#include <algorithm>

#include "components/attributes.h"
#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/dorvex.h"
#include "host/jorlan.h"
#include "host/wendal.h"

namespace trv::kinetics {
namespace {

using host::i32;
using host::Vec;

// Root word 173: the label of the stream-structure record on which the host
// hands out its scratch stream.
constexpr int kStreamStructureWord = 173;

// The host's scratch stream: element j at B(s + j - 1).
struct ScratchStream {
  i32 s;
  host::RealRef operator()(i32 j) const { return host::B(std::int64_t{s} + j - 1); }
  double* data() const { return host::b_address(s); }
};

// The calculation basis of argument 14 for the duration of the call; the
// old one back on every way out.
class BasisInForce {
 public:
  explicit BasisInForce(i32 basis) : saved_(host::kbase_area().word(1)) {
    host::kbase_area().word(1) = basis;
  }
  ~BasisInForce() { host::kbase_area().word(1) = saved_; }
  BasisInForce(const BasisInForce&) = delete;
  BasisInForce& operator=(const BasisInForce&) = delete;

 private:
  i32 saved_;
};

ScratchStream scratch_stream() {
  i32 loc = WDL_LOCATI(host::locate_ints(polymers::kRootLabel)(kStreamStructureWord));
  i32 s = 0;
  double unused = 0.0;
  CVK_SDUMMY(loc, s, &unused);
  CVK_SMISS(loc, s);
  return ScratchStream{s};
}

// The polymer's attributes from their values per unit mass: value × F × MW,
// F its flow in the scratch stream.  Element k of an attribute at POS is
// stream element POS + k; an attribute the polymer lacks is skipped.
void set_attributes(const ScratchStream& st, i32 polymer, i32 nseg, double zmom,
                    const double* sflow, double smom, double tmom) {
  const double mass = st(polymer) * host::molecular_weight(polymer);
  auto set = [&](const host::Name8& name, i32 k, double per_mass) {
    const attr::Attribute a = attr::locate(polymer, name);
    if (a) st(a.pos + k) = per_mass * mass;
  };
  set(attr::kZmom, 1, zmom);
  // No more segment values than the polymer has segments.
  const i32 segments = std::min(nseg, polymers::seglst().size());
  for (i32 k = 1; k <= segments; ++k) set(attr::kSflow, k, sflow[k - 1]);
  set(attr::kSmom, 1, smom);
  set(attr::kTmom, 1, tmom);
}

}  // namespace
}  // namespace trv::kinetics

void TRV_CAFLSH(const std::int32_t& type, const double& spec1, const double& spec2,
                const double* flows, const std::int32_t& n, const std::int32_t* components,
                const std::int32_t& nphase, const std::int32_t& mode8, const std::int32_t& maxit,
                const double& tol, const std::int32_t& kop, const std::int32_t& level1,
                const std::int32_t& level2, const std::int32_t& basis, double& t, double& p,
                double& state, double& vapour, double& first_liquid, double* x, double* x1,
                double* x2, double* y, double* further1, double* further2,
                const std::int32_t& mode16, double* rwork, std::int32_t* iwork,
                std::int32_t& status, const std::int32_t& polymer, const std::int32_t& nseg,
                const double& zmom, const double* sflow, const double& smom,
                const double& tmom) {
  using namespace trv;
  using host::i32;
  const kinetics::BasisInForce in_force(basis);
  const i32 ncomp = host::ncomp();
  const host::Vec<const double> f(flows);
  const host::Vec<const i32> listed(components);
  auto component = [&](i32 i) {
    const i32 c = listed(i);
    return c >= 1 && c <= ncomp ? c : 0;  // 0 and numbers outside the components: skipped
  };

  const kinetics::ScratchStream st = kinetics::scratch_stream();
  for (i32 i = 1; i <= n; ++i)
    if (const i32 c = component(i)) st(c) = f(i);
  st(ncomp + 1) = 1.0;  // the listed flows are fractions
  if (host::ncomp_area().word(4) > 0 && polymer >= 1 && polymer <= ncomp)
    kinetics::set_attributes(st, polymer, nseg, zmom, sflow, smom, tmom);

  const i32 one = 1, zero = 0;
  const double estimate = host::rmiss();
  CVK_SETH(st.s, one, one, one, zero);
  WDL_PPENT();
  DVX_FLASH(st.data(), &one, &one, &one, kop, type, nphase, mode8, maxit, tol, spec1, spec2,
            estimate, level1, level2, mode16, one, rwork, iwork, status);
  WDL_PPEXT();

  const host::Vec<double> xl(x), xa(x1), xb(x2), yv(y), k1(further1), k2(further2);
  for (i32 i = 1; i <= n; ++i) xl(i) = xa(i) = xb(i) = yv(i) = k1(i) = k2(i) = 0.0;
  const host::FlashResults r = host::FlashResults::last();
  t = r.temperature();
  p = r.pressure();
  state = st(ncomp + 4);
  vapour = r.vapour_fraction();
  first_liquid = r.first_liquid_fraction();
  const host::Area prkald = host::prkald_area();
  prkald.real(1) = vapour > host::rsmall() ? r.phase_result(1) : 0.0;
  for (int e = 2; e <= 16; ++e) prkald.real(e) = r.phase_result(e);

  for (i32 k = 1; k <= r.packed(); ++k) {
    const i32 c = r.component(k);
    for (i32 i = 1; i <= n; ++i) {
      if (component(i) != c) continue;
      xl(i) = r.liquid(k);
      yv(i) = r.vapour(k);
      k1(i) = r.further1(k);
      if (nphase > 2) {
        xa(i) = r.liquid1(k);
        xb(i) = r.liquid2(k);
        k2(i) = r.further2(k);
      }
    }
  }
}
