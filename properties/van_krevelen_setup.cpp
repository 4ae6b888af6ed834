#include "properties/van_krevelen_setup.h"

#include <string_view>

#include "components/missing_values.h"
#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/wendal.h"
#include "properties/pure_polymer.h"
#include "runtime/message.h"

namespace trv::vk {

namespace {

using host::i32;
using pure::PerComponent;
using Values = PerComponent<const double>;
using Params = PerComponent<double>;

// ---------------------------------------------------------------------------
// The frame every set-up shares: the POLYMERS record's lists and the van
// Krevelen group tables, located once per call (a set-up allocates nothing).

// Words of the group table record: the real table of each group property.
namespace table {
constexpr int kVw = 2;              // van der Waals volume (m3/kmol)
constexpr int kCpCrystal = 3;       // crystal heat capacity at 298.15 K
constexpr int kCpLiquid = 4;        // liquid heat capacity at 298.15 K
constexpr int kFormationA = 6;      // A of ΔGf = A + B·T (enthalpy of formation)
constexpr int kFormationB = 7;      // B, the temperature coefficient
constexpr int kGlassTransition = 8;
constexpr int kMeltTransition = 9;
constexpr int kViscosityTemperature = 10;
}  // namespace table

enum class Owner { Polymer, Oligomer };

struct Frame {
  bool record = false;
  polymers::SegmentList seg;
  polymers::ComponentList plm;
  polymers::OligomerRecord olg;
  polymers::ComponentList groups;  // components with a van Krevelen structure
  i32 tables = 0;                  // location of the table record

  static Frame locate() {
    Frame f;
    const polymers::Record r = polymers::record();
    if (!r) return f;
    f.record = true;
    f.seg = polymers::seglst(r);
    f.plm = polymers::plmlst(r);
    f.olg = polymers::olgrec(r);
    if (const i32 vkgrec = r.label(polymers::word::kVanKrevelenGroups); vkgrec >= 1) {
      const host::IntBlock v = host::locate_ints(vkgrec);
      f.groups = polymers::ComponentList(WDL_LOCATI(v(1)));
      f.tables = WDL_LOCATI(v(2));
    }
    return f;
  }

  // G_k(c): the value of group table k for segment c, when c has a van
  // Krevelen structure.
  bool group(int k, i32 c, double& g) const {
    if (tables == 0) return false;
    const i32 m = groups.position(c);
    if (m < 1) return false;
    g = host::locate_reals(host::IB(tables + k))(m);
    return true;
  }
  bool group_with_value(int k, i32 c, double& g) const { return group(k, c, g) && !is_missing(g); }
  bool group_present(int k, i32 c, double& g) const { return group(k, c, g) && is_valid(g); }

  // The segment pass, then the polymer pass, then the oligomer pass.
  template <class S, class P>
  void passes(S&& segment, P&& owner) const {
    for (i32 j = 1; j <= seg.size(); ++j) segment(seg(j));
    for (i32 k = 1; k <= plm.size(); ++k) owner(plm(k), Owner::Polymer);
    for (i32 k = 1; k <= olg.size(); ++k) owner(olg(k), Owner::Oligomer);
  }
};

// ---------------------------------------------------------------------------
// Messages: class 3, the set-up family; the identifier between two copies
// of the host's quote character.

constexpr i32 kClass = 3;

struct Ident {
  rt::Item quote;
  rt::Ident8 id;
};
Ident ident(const i32* ids, i32 c) {
  return {rt::chars(host::errtwo_area().bytes() + 4 * 15, 1), rt::Ident8{ids + 2 * (c - 1)}};
}

constexpr std::string_view kSegmentForm =
    "6X A \" IS MISSING FOR \" \"SEGMENT\" 1X A1 2A4 A1 \".\" /"
    "6X \"SPECIFY A VALUE IN PROP-DATA OR GIVE A VAN-KREVELEN\" \" STRUCTURE.\"";
constexpr std::string_view kPolymerForm =
    "6X A \" IS MISSING FOR \" A 1X A1 2A4 A1 \".\" /"
    "6X \"SPECIFY A VALUE IN PROP-DATA OR GIVE VAN-KREVELEN\" \" STRUCTURES\" /"
    "6X \"FOR ALL SEGMENT COMPONENTS.\"";
constexpr std::string_view kLiquidTaitForm =
    "6X \"NO LIQUID DENSITY (DNLVK(1)) OR TAIT COEFFICIENT \" \"(VLTAIT(1))\" /"
    "6X A A1 2A4 A1 \".\" /"
    "6X \"SPECIFY VALUES FOR ONE OF THESE PARAMETERS IN \" \" PROP-DATA OR GIVE \" /"
    "6X \"VAN-KREVELEN STRUCTURES FOR ALL SEGMENT COMPONENTS.\"";

// A missing parameter: its phrase and its message numbers for a segment, a
// polymer and an oligomer.
struct Missing {
  std::string_view phrase;
  i32 segment, polymer, oligomer;
};

void segment_message(const host::Name8& routine, const Missing& m, const i32* ids, i32 c) {
  const Ident q = ident(ids, c);
  msg::issue(routine, kClass, m.segment, msg::setup_family(), kSegmentForm, m.phrase, q.quote,
             q.id, q.quote);
}

void owner_message(const host::Name8& routine, const Missing& m, const i32* ids, i32 c, Owner o) {
  const Ident q = ident(ids, c);
  const bool polymer = o == Owner::Polymer;
  msg::issue(routine, kClass, polymer ? m.polymer : m.oligomer, msg::setup_family(), kPolymerForm,
             m.phrase, std::string_view(polymer ? "POLYMER" : "OLIGOMER"), q.quote, q.id, q.quote);
}

// ---------------------------------------------------------------------------
// Densities: p1 the molar density coefficient, p2 (and the glass's p3) the
// expansion coefficients, V = (1 + p2·T [+ p3·Tg]) / p1.  Van Krevelen's
// universal expansivities: V_l = Vw·(1.30 + 1.0e-3·T), V_c and V_g with the
// solid expansivity 0.45e-3·Vw and the glass built at Tg on the liquid line.

struct DensitySet {
  const double* mass;
  double* mole;
  int per;
  int nsecondary;             // 1 (p2) or 2 (p2, p3)
  double defaults[2];         // of p2 (and p3)
  Missing missing;
};

constexpr double kVwFactor = 1.3;

void density_setup(const host::Name8& routine, const double* mw_arg, DensitySet (&sets)[3],
                   const double* vw_arg, const double* vltait_arg, const i32* ids) {
  const Frame f = Frame::locate();
  if (!f.record) return;
  const Values mw(mw_arg, 1), vw(vw_arg, 1);
  // The missing-parameter flags live for this call only: a polymer is
  // reported when a segment lacked the set in the same call.
  bool flag[3] = {false, false, false};
  f.passes(
      [&](i32 c) {
        for (int s = 0; s < 3; ++s) {
          const DensitySet& d = sets[s];
          const Params mole(d.mole, d.per);
          if (is_valid(mole(c, 1))) {
            // A density given without its expansion coefficient is taken as
            // independent of temperature (p2 = 0), not given the default.
            for (int e = 2; e <= 1 + d.nsecondary; ++e)
              if (is_missing(mole(c, e))) mole(c, e) = 0.0;
            continue;
          }
          double g = 0.0;
          if (is_valid(vw(c))) {
            mole(c, 1) = 1.0 / (kVwFactor * vw(c));
          } else if (f.group_present(table::kVw, c, g)) {
            mole(c, 1) = 1.0 / (kVwFactor * g);
          } else {
            flag[s] = true;
            segment_message(routine, d.missing, ids, c);
          }
          for (int e = 2; e <= 1 + d.nsecondary; ++e)
            if (is_missing(mole(c, e))) mole(c, e) = d.defaults[e - 2];
        }
      },
      [&](i32 c, Owner o) {
        for (int s = 0; s < 3; ++s) {
          const DensitySet& d = sets[s];
          const Values mass(d.mass, d.per);
          const Params mole(d.mole, d.per);
          if (is_valid(mass(c, 1))) {
            mole(c, 1) = mass(c, 1) / mw(c);
            for (int e = 2; e <= 1 + d.nsecondary; ++e)
              mole(c, e) = is_missing(mass(c, e)) ? 0.0 : mass(c, e);
          } else if (is_valid(mole(c, 1))) {
            for (int e = 2; e <= 1 + d.nsecondary; ++e)
              if (is_missing(mole(c, e))) mole(c, e) = 0.0;
          } else if (s == 0 && vltait_arg != nullptr) {
            // With the Tait equation the liquid needs no density of its own.
            if (is_valid(Values(vltait_arg, pure::kTaitValues)(c, 1)) || !flag[0]) continue;
            const Ident q = ident(ids, c);
            msg::issue(routine, kClass, o == Owner::Polymer ? d.missing.polymer : d.missing.oligomer,
                       msg::setup_family(), kLiquidTaitForm,
                       std::string_view(o == Owner::Polymer ? "FOUND FOR POLYMER "
                                                            : "FOUND FOR OLIGOMER "),
                       q.quote, q.id, q.quote);
          } else if (flag[s]) {
            owner_message(routine, d.missing, ids, c, o);
          }
        }
      });
}

void density_setup(const host::Name8& routine, const double* mw, const double* dnlvkm,
                   const double* dncvkm, const double* dngvkm, double* dnlvk, double* dncvk,
                   double* dngvk, const double* vw, const double* vltait, const i32* ids) {
  DensitySet sets[3] = {
      {dnlvkm, dnlvk, pure::kDensityValues, 1, {1.0e-3 / kVwFactor, 0.0},
       {"LIQUID DENSITY (DNLVK(1))", 1, 6, 15}},
      {dncvkm, dncvk, pure::kDensityValues, 1, {0.45e-3 / kVwFactor, 0.0},
       {"CRYSTAL DENSITY (DNCVK(1))", 2, 9, 18}},
      {dngvkm, dngvk, pure::kGlassDensityValues, 2, {0.45e-3 / kVwFactor, 0.55e-3 / kVwFactor},
       {"GLASSY DENSITY (DNGVK(1))", 3, 12, 21}},
  };
  density_setup(routine, mw, sets, vw, vltait, ids);
}

// ---------------------------------------------------------------------------
// Formation energies at 298.15 K from the group contributions
// ΔGf(T) = A + B·T (Van Krevelen and Chermin): ΔHf = A, ΔGf = A − 298.15·B;
// the condensation and sublimation terms carry them to the liquid and the
// crystal.

constexpr double kDhcon = -7.0e6, kDhsub = 1.7e7;             // J/kmol
constexpr double kDgcon = -2527750.0, kDgsub = 5074000.0;     // J/kmol

// A polymer's or oligomer's formation energy: the mass form times MW wins;
// else a missing value takes the oligomer's own, else it is reported when a
// segment lacked it.
void owner_formation(const host::Name8& routine, const Missing& m, bool flag, i32 c, Owner o,
                     double mw, double mass, double& mole, const double* oligomer_value,
                     const i32* ids) {
  if (is_valid(mass)) {
    mole = mass * mw;
  } else if (is_missing(mole)) {
    if (o == Owner::Oligomer && !is_missing(oligomer_value[c - 1]))
      mole = oligomer_value[c - 1];
    else if (flag)
      owner_message(routine, m, ids, c, o);
  }
}
// A state term (condensation, sublimation) from its mass form only.
void owner_state_term(double mw, double mass, double& mole) {
  if (is_valid(mass)) mole = mass * mw;
}
void default_if_missing(double& v, double value) {
  if (is_missing(v)) v = value;
}

constexpr host::Name8 kHlp01i = host::name8("HLP01I");
constexpr host::Name8 kGlp01i = host::name8("GLP01I");
constexpr host::Name8 kEsp01i = host::name8("ESP01I");
constexpr Missing kHeatOfFormation{"HEAT OF FORMATION ( DHFVK )", 1, 3, 7};
constexpr Missing kGibbsOfFormation{"GIBBS ENERGY OF FORMATION ( DGFVK )", 1, 3, 7};

// ΔGf of segment c from its groups; both A and B must be there (a missing B
// would store about −3e37 for good).
bool gibbs_of_formation(const Frame& f, i32 c, double& a, double& dgf) {
  double b = 0.0;
  if (!f.group_with_value(table::kFormationA, c, a) ||
      !f.group_with_value(table::kFormationB, c, b))
    return false;
  dgf = a - pure::kT0 * b;
  return true;
}

// ---------------------------------------------------------------------------
// Heat capacities Cp = a1 + a2·T + a3·T² + a4·T³ from the group heat
// capacity C at 298.15 K, on Van Krevelen's linear temperature functions:
// liquid Cp(T) = C·(0.64 + 1.2e-3·T), crystal Cp(T) = C·(0.106 + 3e-3·T).

struct HeatCapacitySet {
  const double* mass;
  double* mole;
  int group_table;
  double k1, k2;
  Missing missing;
};

bool all_four_missing(const Values& v, i32 c) {
  for (int e = 1; e <= 4; ++e)
    if (!is_missing(v(c, e))) return false;
  return true;
}

// ---------------------------------------------------------------------------
// One parameter per component with a group value and no defaults: the
// transition temperatures and the melt-viscosity temperature parameter.

void single_setup(const host::Name8& routine, const Missing& m, int group_table, double* arg,
                  const i32* ids) {
  const Frame f = Frame::locate();
  if (!f.record) return;
  const Params v(arg, 1);
  bool flag = false;
  f.passes(
      [&](i32 c) {
        if (!is_missing(v(c))) return;  // a stored 0 is a value
        double g = 0.0;
        if (f.group_with_value(group_table, c, g)) {
          v(c) = g;
        } else {
          flag = true;
          segment_message(routine, m, ids, c);
        }
      },
      [&](i32 c, Owner o) {
        if (!is_missing(v(c)) || !flag) return;
        owner_message(routine, m, ids, c, o);
        v(c) = 0.0;
      });
}

}  // namespace

}  // namespace trv::vk

// ---------------------------------------------------------------------------
// The exported set-ups.

using trv::host::i32;
namespace vk = trv::vk;

void TRV_VLP01I(const double* mw, const double* dnlvkm, const double* dncvkm, const double* dngvkm,
                double* dnlvk, double* dncvk, double* dngvk, const double* vw, const i32* ids) {
  vk::density_setup(trv::host::name8("VLP01I"), mw, dnlvkm, dncvkm, dngvkm, dnlvk, dncvk, dngvk, vw,
                    nullptr, ids);
}

void TRV_VLP02I(const double* mw, const double* dnlvkm, const double* dncvkm, const double* dngvkm,
                double* dnlvk, double* dncvk, double* dngvk, const double* vw,
                const double* vltait, const i32* ids) {
  vk::density_setup(trv::host::name8("VLP02I"), mw, dnlvkm, dncvkm, dngvkm, dnlvk, dncvk, dngvk, vw,
                    vltait, ids);
}

void TRV_HLP01I(const double* mw, const double* dhfvkm, const double* dhconm, const double* dhsubm,
                double* dhfvk, double* dhcon, double* dhsub, const double* oligomer_dhf,
                const i32* ids) {
  using namespace trv;
  const vk::Frame f = vk::Frame::locate();
  if (!f.record) return;
  bool flag = false;
  f.passes(
      [&](i32 c) {
        double& h = dhfvk[c - 1];
        double a = 0.0;
        if (is_zero_or_missing(h)) {
          if (f.group_with_value(vk::table::kFormationA, c, a)) {
            h = a;
          } else {
            flag = true;
            vk::segment_message(vk::kHlp01i, vk::kHeatOfFormation, ids, c);
          }
        }
        vk::default_if_missing(dhcon[c - 1], vk::kDhcon);
        vk::default_if_missing(dhsub[c - 1], vk::kDhsub);
      },
      [&](i32 c, vk::Owner o) {
        const double m = mw[c - 1];
        vk::owner_formation(vk::kHlp01i, vk::kHeatOfFormation, flag, c, o, m, dhfvkm[c - 1],
                            dhfvk[c - 1], oligomer_dhf, ids);
        vk::owner_state_term(m, dhconm[c - 1], dhcon[c - 1]);
        vk::owner_state_term(m, dhsubm[c - 1], dhsub[c - 1]);
      });
}

namespace {
// TRV_GLP01I and TRV_ESP01I: the Gibbs energies, and for TRV_ESP01I the
// enthalpy of formation that comes with the same groups.
struct GibbsArgs {
  const double *mw, *dgfvkm, *dgconm, *dgsubm;
  double *dgfvk, *dgcon, *dgsub;
  const double* oligomer_dgf;
  const i32* ids;
  double* dhfvk = nullptr;  // TRV_ESP01I only
  const double* dhfvkm = nullptr;
  const double* oligomer_dhf = nullptr;
};

void gibbs_setup(const trv::host::Name8& routine, const GibbsArgs& g) {
  using namespace trv;
  const vk::Frame f = vk::Frame::locate();
  if (!f.record) return;
  bool flag = false;
  f.passes(
      [&](i32 c) {
        double& dgf = g.dgfvk[c - 1];
        double a = 0.0, estimate = 0.0;
        if (is_zero_or_missing(dgf)) {
          if (vk::gibbs_of_formation(f, c, a, estimate)) {
            dgf = estimate;
            // The enthalpy from the same groups replaces what it held.
            if (g.dhfvk != nullptr) g.dhfvk[c - 1] = a;
          } else {
            flag = true;
            vk::segment_message(routine, vk::kGibbsOfFormation, g.ids, c);
          }
        }
        vk::default_if_missing(g.dgcon[c - 1], vk::kDgcon);
        vk::default_if_missing(g.dgsub[c - 1], vk::kDgsub);
      },
      [&](i32 c, vk::Owner o) {
        const double m = g.mw[c - 1];
        vk::owner_formation(routine, vk::kGibbsOfFormation, flag, c, o, m, g.dgfvkm[c - 1],
                            g.dgfvk[c - 1], g.oligomer_dgf, g.ids);
        if (g.dhfvk != nullptr)
          vk::owner_formation(routine, vk::kHeatOfFormation, flag, c, o, m, g.dhfvkm[c - 1],
                              g.dhfvk[c - 1], g.oligomer_dhf, g.ids);
        vk::owner_state_term(m, g.dgconm[c - 1], g.dgcon[c - 1]);
        vk::owner_state_term(m, g.dgsubm[c - 1], g.dgsub[c - 1]);
      });
}
}  // namespace

void TRV_GLP01I(const double* mw, const double* dgfvkm, const double* dgconm, const double* dgsubm,
                double* dgfvk, double* dgcon, double* dgsub, const double* oligomer_dgf,
                const i32* ids) {
  gibbs_setup(vk::kGlp01i, {mw, dgfvkm, dgconm, dgsubm, dgfvk, dgcon, dgsub, oligomer_dgf, ids});
}

void TRV_ESP01I(const double* mw, const double* dgfvkm, const double* dgconm, const double* dgsubm,
                double* dgfvk, double* dhfvk, const double* dhfvkm, double* dgcon, double* dgsub,
                const double* oligomer_dgf, const i32* ids, const double* oligomer_dhf) {
  gibbs_setup(vk::kEsp01i, {mw, dgfvkm, dgconm, dgsubm, dgfvk, dgcon, dgsub, oligomer_dgf, ids,
                            dhfvk, dhfvkm, oligomer_dhf});
}

void TRV_CPP01I(const double* mw, const double* cplvkm, const double* cpcvkm, double* cplvk,
                double* cpcvk, const i32* ids) {
  using namespace trv;
  const vk::Frame f = vk::Frame::locate();
  if (!f.record) return;
  constexpr host::Name8 kRoutine = host::name8("CPP01I");
  const vk::HeatCapacitySet sets[2] = {
      {cplvkm, cplvk, vk::table::kCpLiquid, 0.64, 0.0012, {"LIQUID HEAT CAPACITY ( CPLVK )", 1, 4, 8}},
      {cpcvkm, cpcvk, vk::table::kCpCrystal, 0.106, 0.003, {"CRYSTAL HEAT CAPACITY ( CPCVK )", 2, 6, 10}},
  };
  bool flag[2] = {false, false};
  f.passes(
      [&](i32 c) {
        for (int s = 0; s < 2; ++s) {
          const vk::HeatCapacitySet& h = sets[s];
          const vk::Params mole(h.mole, pure::kHeatCapacityValues);
          double cg = 0.0;
          if (!vk::all_four_missing(vk::Values(h.mole, pure::kHeatCapacityValues), c)) {
            for (int e = 1; e <= 4; ++e)
              if (is_missing(mole(c, e))) mole(c, e) = 0.0;
          } else if (f.group_with_value(h.group_table, c, cg)) {
            mole(c, 1) = h.k1 * cg;
            mole(c, 2) = h.k2 * cg;
            mole(c, 3) = mole(c, 4) = 0.0;
          } else {
            flag[s] = true;
            vk::segment_message(kRoutine, h.missing, ids, c);
          }
        }
      },
      [&](i32 c, vk::Owner o) {
        for (int s = 0; s < 2; ++s) {
          const vk::HeatCapacitySet& h = sets[s];
          const vk::Values mass(h.mass, pure::kHeatCapacityValues);
          const vk::Params mole(h.mole, pure::kHeatCapacityValues);
          bool any_mass = false;
          for (int e = 1; e <= 4; ++e) any_mass = any_mass || is_valid(mass(c, e));
          if (any_mass) {
            for (int e = 1; e <= 4; ++e)
              mole(c, e) = is_missing(mass(c, e)) ? 0.0 : mass(c, e) * mw[c - 1];
          } else if (vk::all_four_missing(vk::Values(h.mole, pure::kHeatCapacityValues), c)) {
            if (flag[s]) vk::owner_message(kRoutine, h.missing, ids, c, o);
          } else {
            for (int e = 1; e <= 4; ++e)
              if (is_missing(mole(c, e))) mole(c, e) = 0.0;
          }
        }
      });
}

void TRV_TM001I(double* tmvk, const i32* ids) {
  vk::single_setup(trv::host::name8("TM001I"), {"MELT TRANSITION TEMP. ( TMVK )", 2, 4, 4},
                   vk::table::kMeltTransition, tmvk, ids);
}

void TRV_TG001I(double* tgvk, const i32* ids) {
  vk::single_setup(trv::host::name8("TG001I"), {"GLASS TRANSITION TEMP. ( TGVK )", 2, 4, 4},
                   vk::table::kGlassTransition, tgvk, ids);
}

void TRV_HMU01I(double* hmuvk, const i32* ids) {
  vk::single_setup(trv::host::name8("HMU01I"), {"VISCOSITY TEMP FUNCTION ( HMUVK )", 2, 4, 4},
                   vk::table::kViscosityTemperature, hmuvk, ids);
}
