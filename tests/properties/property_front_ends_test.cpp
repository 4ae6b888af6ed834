// The property front ends through the monitor: which routine each
// component reaches, with and without a POLYMERS record; every host call
// argument by argument; the scratch each takes; the thermodynamic identity
// G − T·dG/dT = H, the departures against the ideal gas and the heat of
// vaporisation, and the mixture volume's balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/felgra.h"
#include "host/numok.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "properties/property_front_ends.h"
#include "properties/property_monitor.h"
#include "properties/pure_polymer.h"
#include "tests/properties/nrtl_systems.h"
#include "tests/properties/pure_polymer_case.h"

namespace {

using hostsim::HostArray;
using tests::i32;
using tests::kNone;
using tests::kUnwritten;
using tests::MonitorCall;
using tests::MonitorResult;

// The temperature at which h298 holds. h_ig adds cp·(t − kT0) to it, so at t = 420 the heat
// capacity counts over 121.85 degrees.
constexpr double kT0 = 298.15;

// The array's offset word, its values per component and its number of data sets. The last two go
// to fill_param as the shape, so {364, 5, 2} fills five values per component in two data sets.
struct Shape {
  int word, per, sets;
};
// The host's own arrays its models are handed, two data sets where they are
// kept per data set.
constexpr Shape kHostArrays[] = {
    {416, 1, 1},  {326, 1, 1},  {14, 1, 1},   {364, 5, 2},  {658, 1, 2},  {99, 7, 2},
    {428, 8, 2},  {768, 6, 2},  {439, 1, 1},  {799, 12, 2}, {460, 7, 2},  {100, 7, 2},
    {663, 1, 2},  {798, 12, 2}, {42, 8, 2},   {41, 7, 2},   {80, 1, 1},   {61, 1, 1},
    {589, 1, 2},  {637, 1, 2},  {44, 10, 2},  {45, 10, 2},  {46, 10, 2},  {47, 10, 2},
    {48, 10, 2},  {49, 10, 2},  {50, 10, 2},  {802, 12, 2}, {443, 1, 2},  {661, 1, 2},
    {635, 1, 2},  {509, 1, 2},  {801, 12, 2}, {803, 19, 1}, {804, 12, 1}, {800, 12, 1},
    {89, 5, 2},   {86, 7, 1},   {414, 1, 1},  {85, 1, 1},   {608, 1, 2},  {769, 7, 2},
    {136, 1, 2},  {143, 1, 2},  {614, 1, 2}};
// The pure-polymer arrays the monitor hands over from their first element.
constexpr Shape kPolymerArrays[] = {{574, 4, 1}, {575, 4, 1}, {576, 5, 1}, {544, 1, 1},
                                    {543, 1, 1}, {595, 9, 1}, {694, 1, 1}, {577, 1, 1},
                                    {578, 1, 1}, {539, 6, 1}, {538, 6, 1}, {695, 1, 1},
                                    {541, 1, 1}, {542, 1, 1}};

// A solvent, a polymer and an oligomer, the polymers liquid above their Tg
// (no Tm, no crystallinity); every component has the host's conventional
// data so that the list can go to the host whole.
struct FrontEnds : tests::PurePolymerCase {
  hostsim::IdealGas ig{-1.0e8, 2.0e5, 1.2e5};
  hostsim::Antoine antoine{23.0, 3500.0, -50.0};
  hostsim::Virial virial{0.03, -30.0, -1.0e4};
  hostsim::Solid solid{0.09, 1.0e-5, -1.3e8, 1.5e5, 1.0e5};
  static constexpr double kVsolv = 0.1, kDVsolv = 1.2e-4;

  // The steps run from general to particular: the base class first, then whole arrays filled, then
  // single values written over the fill. Filling an array after its values were set would wipe
  // them out.
  explicit FrontEnds(bool with_record = true) : PurePolymerCase(with_record) {
    for (const Shape& a : kHostArrays) hostsim::fill_param(a.word, 0.0, {a.per, a.sets});
    // Word 455 is kept per ordered pair of components, which Shape cannot describe, so it is set
    // by hand. The entry lies in data set 2 because the argument test runs with nset = 2.
    hostsim::set_pair_param(455, solv, solv, 0.0, 1, 2, {1, 2});
    // The polymer arrays start at kNone rather than zero. Whatever the loop further down leaves
    // out, such as words 544 and 595, therefore stays absent instead of counting as a coefficient
    // of zero.
    for (const Shape& a : kPolymerArrays) hostsim::fill_param(a.word, kNone, {a.per, a.sets});
    for (i32 c : all()) {
      // The offsets by component number give each component its own enthalpy and heat capacity, so
      // a result taken from the wrong component shows. h_ig repeats the same two offsets and must
      // change together with this line.
      hostsim::set_ideal_gas(c, {ig.h298 + 1.0e6 * c, ig.s298, ig.cp + 1.0e3 * c});
      hostsim::set_vapour_pressure(c, antoine);
      hostsim::set_virial(c, virial);
      hostsim::set_solid(c, solid);
      hostsim::set_liquid_volume(c, kVsolv * c, kDVsolv);
    }
    // The energies are written per unit mass and multiplied by mw, which gives the polymer and the
    // oligomer molar values in proportion to their own molar masses.
    for (i32 c : {pol, olig}) {
      const double mw = hostsim::component_info(c).mw;
      polymer(543, c, 373.0);              // Tg
      polymer(574, c, 1.0e3 / mw, 1);      // DNLVK: V = (1 + p2·T)/p1, about 1 m3/t
      polymer(574, c, 6.0e-4, 2, 4);
      polymer(694, c, -2.0e4 * mw);        // DHFVK
      polymer(577, c, -6.0e3 * mw);        // DHCON
      polymer(695, c, 1.0e4 * mw);         // DGFVK
      polymer(541, c, -1.5e3 * mw);        // DGCON
      polymer(539, c, 1.8e3 * mw, 1, 6);   // CPLVK a1 .. a4
      polymer(539, c, 2.0 * mw, 2, 6);
      polymer(539, c, 0.0, 3, 6);
      polymer(539, c, 0.0, 4, 6);
    }
  }
  // Writes element e of component c in data set 1. The defaults e = 1 and per = 1 suit arrays that
  // hold a single value per component.
  static void polymer(int word, i32 c, double v, int e = 1, int per = 1) {
    hostsim::set_param(word, c, v, e, 1, {per, 1});
  }
  // The host's conventional liquid enthalpy H_ig − ΔHvap and its slope.
  double h_ig(i32 c, double t) const { return ig.h298 + 1.0e6 * c + (ig.cp + 1.0e3 * c) * (t - kT0); }
  // Clausius-Clapeyron on the Antoine equation: ln P = a − b/(t + c) has the slope b/u², and the
  // heat of vaporisation is R·t² times that slope. At t = 420, u is 370 and the result is about
  // 4510 times the gas constant.
  double dhvap(double t) const {
    const double u = t + antoine.c;
    return hostsim::config().gas_constant * t * t * antoine.b / (u * u);
  }
};

// One monitor call at a pressure of 1e5. An empty x gives equal fractions, 1/3 each for three
// components, and the default flags ask for values and slopes together.
MonitorResult run(i32 model, const std::vector<i32>& idx, std::vector<double> x = {},
                  std::array<i32, 2> flags = {1, 1}, double t = 450.0, i32 nset = 1,
                  i32 kdiag = 4, i32 real_scratch = -1, i32 int_scratch = -1) {
  MonitorCall call;
  call.model = model;
  call.idx = idx;
  call.x = x.empty() ? std::vector<double>(idx.size(), 1.0 / static_cast<double>(idx.size())) : x;
  call.flags = flags;
  call.t = t;
  call.p = 1.0e5;
  call.nset = nset;
  call.kdiag = kdiag;
  call.real_scratch = real_scratch;
  call.int_scratch = int_scratch;
  // The log is emptied before the call, so that afterwards it holds just this run. A test that
  // inspects the log must do so before its next run. The cast is needed because the accessor
  // returns a const reference.
  const_cast<std::vector<hostsim::HostModelCall>&>(hostsim::host_model_calls()).clear();
  return call.run();
}

// The host calls other than MRV_IDLGSF.
std::vector<hostsim::HostModelCall> host_calls() {
  std::vector<hostsim::HostModelCall> out;
  for (const auto& c : hostsim::host_model_calls())
    if (c.name != "MRV_IDLGSF") out.push_back(c);
  return out;
}

struct MemberRow {
  i32 model;
  const char* host;  // the first host routine the member's conventional path calls
  bool volume;       // called with KCAL = 0 too
};
constexpr MemberRow kMembers[] = {
    {304, "MRV_VL004", true},  {306, "MRV_VL004", true},  {315, "MRV_VS001", true},
    {305, "MRV_DHVL01", false}, {324, "MRV_DHVL01", false}, {311, "HLC_HL001", false},
    {313, "MRV_HS002", false}, {310, "MRV_PL001", false}, {314, "MRV_GS002", false}};

TEST(FrontEnds, EachComponentReachesItsRoutineWithAndWithoutARecord) {
  for (const MemberRow& m : kMembers) {
    for (bool record : {true, false}) {
      FrontEnds k(record);
      // The solvent stands between the two polymers. A front end that put its single host result
      // at the front of the result array, instead of at the solvent's place, would leave the
      // middle slot unwritten.
      const std::vector<i32> listed = {k.pol, k.solv, k.olig};
      for (auto flags : {std::array<i32, 2>{1, 0}, {0, 1}, {1, 1}}) {
        const i32 kcal = trv::monitor::calculation_code(flags[0], flags[1]);
        const MonitorResult r = run(m.model, listed, {}, flags);
        const auto calls = host_calls();
        ASSERT_FALSE(calls.empty()) << m.model;
        EXPECT_EQ(calls[0].name, m.host) << m.model;
        // The components the host's models were asked for, and how.
        std::vector<i32> asked;
        for (const auto& c : calls) {
          asked.insert(asked.end(), c.idx.begin(), c.idx.end());
          // Just the member's own routine is held to KCAL as its first code. Other host routines
          // on the same path may carry different codes, so they contribute their components and
          // nothing more.
          if (c.name == m.host) {
            EXPECT_EQ(c.codes[0], kcal) << m.model;
          }
        }
        // For models 305, 324 and 310 the named routine is merely the first on the path, so the
        // test asks that each listed component turn up in some call. The other models must hand
        // over the whole list in one call.
        const bool direct = std::string(m.host) != "MRV_DHVL01" && std::string(m.host) != "MRV_PL001";
        if (record) {
          // With a record, the polymer and the oligomer must stay out of the host's lists
          // altogether, whichever routine is called.
          for (const auto& c : calls) EXPECT_EQ(c.idx, std::vector<i32>{k.solv}) << m.model;
        } else if (direct) {
          ASSERT_EQ(calls.size(), 1u) << m.model;
          EXPECT_EQ(calls[0].idx, listed) << m.model;
        } else {
          for (i32 c : listed) EXPECT_NE(std::find(asked.begin(), asked.end(), c), asked.end());
        }
        for (std::size_t i = 0; i < 3; ++i) {
          // A slot still at kUnwritten means nothing was stored. Flags {1, 0} give KCAL 1 and must
          // fill lng alone, {0, 1} give 2 and must fill dlng alone, and {1, 1} give 3 and must
          // fill both.
          EXPECT_EQ(r.lng[i] != kUnwritten, trv::pure::wants_value(kcal)) << m.model << " " << i;
          EXPECT_EQ(r.dlng[i] != kUnwritten, trv::pure::wants_slope(kcal)) << m.model << " " << i;
        }
      }
      // KCAL = 0: the volumes still call their routines, which store
      // nothing; the others return at once.
      const MonitorResult r = run(m.model, listed, {}, {0, 0});
      const auto calls = host_calls();
      EXPECT_EQ(!calls.empty(), m.volume) << m.model;
      if (m.volume) {
        EXPECT_EQ(calls[0].codes[0], 0) << m.model;
      }
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.lng[i], kUnwritten) << m.model;
        EXPECT_EQ(r.dlng[i], kUnwritten) << m.model;
      }
    }
  }
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

TEST(FrontEnds, EveryHostCallArgumentByArgument) {
  FrontEnds k;
  // Both values differ from the defaults of run, 1 and 4, so a constant passed in place of the
  // argument is noticed. Data set 2 also separates the arrays kept per data set, listed below with
  // a 2, from those handed over from their first element.
  const i32 nset = 2, kdiag = 7;
  const i32* options = nullptr;
  // Runs one model and expects exactly one host call. The options address is read straight after
  // the run, to be compared with what that call received. If no call was made, an empty record
  // comes back, so the later comparisons fail instead of indexing an empty vector.
  auto call_of = [&](i32 model, const std::vector<i32>& idx, std::vector<double> x = {}) {
    run(model, idx, x, {1, 1}, 450.0, nset, kdiag);
    options = trv::host::ib_address(trv::host::ppsclr::options_location());
    const auto calls = host_calls();
    EXPECT_EQ(calls.size(), 1u) << model;
    return calls.empty() ? hostsim::HostModelCall{} : calls[0];
  };
  // The list names two components but the host must see n = 1 and the solvent alone, since the
  // polymer has a record.
  auto common = [&](const hostsim::HostModelCall& c, const char* name) {
    EXPECT_EQ(c.name, name);
    EXPECT_EQ(c.n, 1) << name;
    EXPECT_EQ(c.idx, std::vector<i32>{k.solv}) << name;
    EXPECT_EQ(c.nset, nset) << name;
    EXPECT_EQ(c.kdiag, kdiag) << name;
    EXPECT_DOUBLE_EQ(c.t, 450.0) << name;
  };
  const std::vector<i32> listed = {k.pol, k.solv};

  auto c = call_of(304, listed);
  common(c, "MRV_VL004");
  EXPECT_EQ(c.codes, (std::vector<i32>{3, 12}));
  EXPECT_EQ(c.arrays, (std::vector<HostArray>{{416, 1}, {326, 1}, {14, 1}, {364, 2}, {658, 2},
                                              {99, 2}, {428, 2}, {768, 2}, {439, 1}, {306, 1},
                                              {799, 2}}));
  EXPECT_TRUE(c.ids);

  c = call_of(315, listed);
  common(c, "MRV_VS001");
  EXPECT_EQ(c.codes, (std::vector<i32>{3, 12}));
  EXPECT_EQ(c.arrays, (std::vector<HostArray>{{416, 1}, {460, 2}, {100, 2}, {428, 2}, {663, 2},
                                              {798, 2}}));
  EXPECT_TRUE(c.ids);

  // An address, not a value: the host routine must receive the global area's own word, and a copy
  // holding the same number would fail the comparison.
  const void* pref = trv::host::ppglob_area().real(2).address();
  c = call_of(313, listed);
  common(c, "MRV_HS002");
  EXPECT_EQ(c.arrays, (std::vector<HostArray>{{42, 2}, {41, 2}, {428, 2}, {80, 1}, {637, 2},
                                              {589, 1}, {44, 2}, {45, 2}, {46, 2}, {47, 2},
                                              {48, 2}, {49, 2}, {50, 2}, {802, 2}}));
  EXPECT_EQ(c.options, options);
  EXPECT_EQ(c.pref, pref);
  EXPECT_TRUE(c.ids);

  c = call_of(314, listed);
  common(c, "MRV_GS002");
  EXPECT_EQ(c.arrays, (std::vector<HostArray>{{42, 2}, {41, 2}, {428, 2}, {80, 1}, {61, 1},
                                              {589, 2}, {637, 2}, {44, 2}, {45, 2}, {46, 2},
                                              {47, 2}, {48, 2}, {49, 2}, {50, 2}, {802, 2}}));
  EXPECT_EQ(c.options, options);
  EXPECT_EQ(c.pref, pref);
  EXPECT_NE(c.scratch, nullptr);
  EXPECT_TRUE(c.ids);

  // HLC_HL001: each of positions 7 to 58 holds the array of its location.
  c = call_of(311, listed);
  common(c, "HLC_HL001");
  EXPECT_EQ(c.codes, (std::vector<i32>{3, 12, 19, 12, 12}));
  EXPECT_EQ(c.arrays, (std::vector<HostArray>{{635, 2}, {509, 2}, {801, 1}, {803, 1}, {804, 1},
                                              {800, 1}}));
  EXPECT_EQ(c.markers, hostsim::hl001_locations());
  EXPECT_NE(c.scratch, nullptr);

  // MRV_VL202 for the renormalised solvents of a mixture.
  c = call_of(321, {k.pol, k.solv}, {0.4, 0.6});
  common(c, "MRV_VL202");
  EXPECT_EQ(c.codes, std::vector<i32>{3});
  // The solvent's 0.6 is divided by the solvent total of 0.6, giving 1.0. Passing the mixture
  // fraction on unchanged would show up here as 0.6.
  EXPECT_EQ(c.x, std::vector<double>{1.0});
  EXPECT_EQ(c.arrays, (std::vector<HostArray>{{416, 1}, {326, 1}, {443, 2}, {455, 2}, {661, 2},
                                              {364, 2}}));
  EXPECT_TRUE(c.ids);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

// Each front end within exactly the scratch it documents.
TEST(FrontEnds, ScratchWithinItsDocumentedSize) {
  FrontEnds k;
  const i32 nc = hostsim::ncomp();
  // Sizes in terms of the number of components set up by the fixture; with three, model 319 would
  // get 8·3 + 1 = 25 reals. Models 321 and 322 alone take integer scratch.
  const struct {
    i32 model, reals, ints;
  } rows[] = {{304, 2 * nc, 0}, {306, 2 * nc, 0}, {315, 2 * nc, 0}, {305, 4 * nc, 0},
              {324, 4 * nc, 0}, {311, 4 * nc, 0}, {313, 4 * nc, 0}, {310, 4 * nc, 0},
              {314, 4 * nc, 0}, {321, 3 * nc, nc}, {322, 3 * nc, nc}, {319, 8 * nc + 1, 0},
              {323, 8 * nc + 1, 0}};
  for (const auto& r : rows) {
    // The sizes are given explicitly in place of the default −1, and the scratch is checked before
    // the next model runs.
    run(r.model, {k.pol, k.solv, k.olig}, {}, {1, 1}, 450.0, 1, 4, r.reals, r.ints);
    EXPECT_TRUE(hostsim::property_scratch_intact()) << r.model;
  }
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

// Central difference: the second-order terms of the two sides cancel, so the error falls with dt².
// Subtracting two large, nearly equal values still costs digits, and the callers compare to 1e-6
// instead of the 1e-9 used between closed formulas.
double central(const std::function<double(double)>& f, double t, double dt = 1e-3) {
  return (f(t + dt) - f(t - dt)) / (2 * dt);
}

TEST(FrontEnds, EnthalpyIsGibbsEnergyLessTTimesItsSlope) {
  FrontEnds k;
  const std::vector<i32> listed = {k.solv, k.pol};
  // The temperatures lie above the Tg of 373, so the polymer is a liquid in all three rounds and
  // the difference quotient does not straddle a transition.
  for (double t : {400.0, 450.0, 500.0}) {
    const MonitorResult h = run(305, listed, {}, {1, 1}, t), g = run(310, listed, {}, {1, 1}, t);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(h.lng[i], g.lng[i] - t * g.dlng[i], 1e-9 * std::fabs(h.lng[i])) << t << " " << i;
      // The lambda runs the whole monitor again at a shifted temperature, asking for values only,
      // so the analytic slope is checked against independent calls.
      const double fd = central([&](double x) { return run(305, listed, {}, {1, 0}, x).lng[i]; }, t);
      EXPECT_NEAR(h.dlng[i], fd, 1e-6 * std::fabs(fd)) << t << " " << i;
    }
    // The host's liquid enthalpy (311) is the solvent's H_ig − ΔHvap, as 305's.
    const MonitorResult h311 = run(311, listed, {}, {1, 1}, t);
    EXPECT_NEAR(h311.lng[0], h.lng[0], 1e-9 * std::fabs(h.lng[0])) << t;
    EXPECT_NEAR(h311.dlng[0], h.dlng[0], 1e-9 * std::fabs(h.dlng[0])) << t;
    // Exact equality: models 305 and 311 differ in how the solvent is obtained, while the
    // polymer's value must be the same number to the last bit.
    EXPECT_EQ(h311.lng[1], h.lng[1]) << t;
  }
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

TEST(FrontEnds, DeparturesAreTheLiquidLessTheIdealGas) {
  FrontEnds k;
  const double t = 420.0;
  const std::vector<i32> listed = {k.solv, k.pol};
  const MonitorResult d1 = run(319, listed, {}, {1, 1}, t);
  const double dhv = k.dhvap(t);
  // The solvent's liquid enthalpy is H_ig − ΔHvap, so taking off H_ig leaves −ΔHvap.
  EXPECT_NEAR(d1.lng[0], -dhv, 1e-9 * dhv);
  // The ideal gas was asked for the whole list at N zero mole fractions.
  bool seen = false;
  // The log still belongs to the run of model 319; the run of model 305 further down clears it.
  // Asking for n = 2 passes over ideal-gas calls of another length.
  for (const auto& c : hostsim::host_model_calls())
    if (c.name == "MRV_IDLGAS" && c.n == 2) {
      seen = true;
      EXPECT_EQ(c.x, (std::vector<double>{0.0, 0.0}));
      EXPECT_EQ(c.codes, (std::vector<i32>{1, 3, 0, 0, 0, 0, 0}));
    }
  EXPECT_TRUE(seen);
  // The polymer's: model 305 less its ideal gas.
  const MonitorResult h = run(305, listed, {}, {1, 1}, t);
  EXPECT_NEAR(d1.lng[1], h.lng[1] - k.h_ig(k.pol, t), 1e-9 * std::fabs(h.lng[1]));
  EXPECT_NEAR(d1.dlng[1], h.dlng[1] - (k.ig.cp + 1.0e3 * k.pol), 1e-9 * std::fabs(h.dlng[1]));
  // 323: with the vapour's departure at Psat, and the mixture's fractions.
  const MonitorResult d2 = run(323, listed, {0.3, 0.7}, {1, 1}, t);
  const double psat = std::exp(k.antoine.a - k.antoine.b / (t + k.antoine.c));
  const double b = k.virial.b0 + k.virial.b1 / t + k.virial.b2 / (t * t);
  const double db = -k.virial.b1 / (t * t) - 2 * k.virial.b2 / (t * t * t);
  // The vapour's departure is P·(B − T·dB/dT). At 420, B is about −0.0981 and its slope 4.40e-4,
  // so the bracket is −0.283; with Psat near 7.6e5 this adds about −2.15e5, far above the
  // tolerance.
  EXPECT_NEAR(d2.lng[0], -dhv + psat * (b - t * db), 1e-9 * dhv);
  // Neither the vapour term nor the mole fractions may touch the polymer's departure, hence the
  // exact comparison with model 319.
  EXPECT_EQ(d2.lng[1], d1.lng[1]);
  for (const auto& c : hostsim::host_model_calls())
    if (c.name == "MRV_IDLGAS" && c.n == 2) {
      EXPECT_EQ(c.x, (std::vector<double>{0.3, 0.7}));
    }
  // KCAL = 1 forms only the values.
  const MonitorResult v = run(319, listed, {}, {1, 0}, t);
  EXPECT_EQ(v.lng, d1.lng);
  EXPECT_EQ(v.dlng[0], kUnwritten);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

TEST(FrontEnds, MixtureVolumeOfSolventsAndPolymers) {
  FrontEnds k;
  // Vp = 10 m3/kmol, Vs = 0.1: V = 0.8·0.1 + 0.2·10 = 2.08.
  FrontEnds::polymer(574, k.pol, 0.1, 1, 4);
  FrontEnds::polymer(574, k.pol, 0.0, 2, 4);
  hostsim::set_liquid_volume(k.solv, 0.1);
  MonitorResult r = run(321, {k.pol, k.solv}, {0.2, 0.8});
  EXPECT_NEAR(r.lng[0], 2.08, 1e-12);
  EXPECT_NEAR(r.dlng[0], 0.0, 1e-15);
  // Solvents listed at zero fraction: no host call, V = Σ x·Vp.
  r = run(321, {k.solv, k.pol}, {0.0, 1.0});
  EXPECT_EQ(r.lng[0], 10.0);
  EXPECT_TRUE(host_calls().empty());
  // Polymers only: linear in composition, the slopes too.
  auto v = [&](double x, double t) { return run(321, {k.pol, k.olig}, {x, 1 - x}, {1, 1}, t); };
  const MonitorResult a = v(0.0, 450.0), b = v(1.0, 450.0), m = v(0.3, 450.0);
  EXPECT_NEAR(m.lng[0], 0.3 * b.lng[0] + 0.7 * a.lng[0], 1e-12 * a.lng[0]);
  EXPECT_NEAR(m.dlng[0], 0.3 * b.dlng[0] + 0.7 * a.dlng[0], 1e-12 * std::fabs(a.dlng[0]));
  EXPECT_NEAR(m.dlng[0], central([&](double t) { return v(0.3, t).lng[0]; }, 450.0),
              1e-6 * std::fabs(m.dlng[0]));
  EXPECT_TRUE(host_calls().empty());

  // 322: the polystyrene melt by its Tait fit (Danner and High, 1993):
  // 1.01921 cm3/g at 453.15 K and 0.1 MPa.
  const double tait[9] = {9.3805e-4, 3.3086e-7, 6.6910e-10, 2.5001e8, 4.1815e-3,
                          -1.0e6,    2.0e8,     300.0,      600.0};
  for (int e = 1; e <= 9; ++e) FrontEnds::polymer(595, k.pol, tait[e - 1], e, 9);
  // Takes back the first coefficient set at the start of this test, so that the Tait array is what
  // remains to give the polymer's volume.
  FrontEnds::polymer(574, k.pol, kNone, 1, 4);
  // 1.01921 cm3/g is 1.01921e-3 m3/kg, and multiplying by the molar mass in kg/kmol gives m3/kmol,
  // the unit of the solvent's 0.1.
  const double vp = hostsim::component_info(k.pol).mw * 1.01921e-3;
  r = run(322, {k.pol, k.solv}, {0.25, 0.75}, {1, 1}, 453.15);
  // The pressure of 0.1 MPa comes from the fixed 1e5 in run. The reference volume has six digits,
  // a rounding of up to 5e-6 relative, so the tolerance is 1e-5 of the polymer's share.
  EXPECT_NEAR(r.lng[0], 0.75 * 0.1 + 0.25 * vp, 1e-5 * 0.25 * vp);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

}  // namespace
