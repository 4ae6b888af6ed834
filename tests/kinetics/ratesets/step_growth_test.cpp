// The rates of named step-growth sets: per m3 of liquid they are those of
// TRV_STEPG with V = 1 m3 and the liquid's molar volume, in the one storage
// the driver hands the entry; a vapour is by-passed by the liquid check;
// two sets add up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/corvik.h"
#include "host/dorvex.h"
#include "kinetics/framework/attribute_flash.h"
#include "hostsim/flash_state.h"
#include "hostsim/named_sets.h"
#include "kinetics/ratesets/entry.h"
#include "tests/kinetics/stepgrowth/stepg_case.h"

namespace {

using hostsim::i32;
using hostsim::NamedSetsCall;

// Mole fractions of the liquid, and PET's segments and chains per unit mass.
const std::vector<std::pair<std::string, double>> kLiquid = {{"TPA", 0.2}, {"EG", 0.45}, {"W", 0.3}, {"PET", 0.05}};
const std::vector<double> kSflow = {1.1e-3, 1.4e-3, 2.2e-3, 1.9e-3};  // T-E, G-E, T-R, G-R per kg
constexpr double kZmom = 1.3e-4;
constexpr double kT = 533.15, kP = 2.0e5;

class StepGrowthSets : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    sgcase::polyester_components();
    stepg::pet_attributes();
    const double v[] = {0.135, 0.056, 0.018, 0.17};  // m3/kmol
    for (std::size_t k = 0; k < kLiquid.size(); ++k) hostsim::set_liquid_volume(hostsim::component(kLiquid[k].first), v[k]);
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  static sgcase::Translated translated(const std::string& name, double k0) {
    auto para = sgcase::polyester(name);
    para.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1}).sg_rate_con(1, {k0, 4.0e7, 0.0, 523.15});
    return sgcase::translate(para);
  }
  static double mass_flow() {
    for (const auto& [id, x] : kLiquid)
      if (id == "PET") return x * hostsim::component_info(hostsim::component("PET")).mw;
    return 0.0;
  }
  static double molar_volume() {
    double v = 0.0;
    const double vs[] = {0.135, 0.056, 0.018, 0.17};
    for (std::size_t k = 0; k < kLiquid.size(); ++k) v += kLiquid[k].second * vs[k];
    return v;
  }

  static NamedSetsCall named(const std::vector<sgcase::Translated*>& sets, const std::string& phase = "L") {
    NamedSetsCall n;
    n.phase = phase;
    for (const auto* s : sets) {
      n.sets.push_back(hostsim::set_name(s->set));
      hostsim::lay_out_rate_driver_work(s->set);
    }
    n.t = kT;
    n.p = kP;
    for (const auto& [id, x] : kLiquid) n.component(id, x);
    n.polymer = hostsim::component("PET");
    for (const auto& s : stepg::kSegments) n.segments.push_back(hostsim::component(s));
    n.attribute("ZMOM", {kZmom}).segment_attribute("SFLOW", kSflow);
    n.call(TRV_SRXINI);
    return n;
  }

  // TRV_STEPG on the same stream with V = 1 m3 and the liquid's Vm.
  static hostsim::StepGrowthCall direct(const sgcase::Translated& t) {
    auto sb = hostsim::stream().temperature(kT).pressure(kP).total_flow(1.0);
    for (const auto& [id, x] : kLiquid) sb.flow(id, x);
    std::vector<double> sflow;
    for (double v : kSflow) sflow.push_back(v * mass_flow());
    sb.attribute("PET", "SFLOW", sflow).attribute("PET", "ZMOM", {kZmom * mass_flow()});
    auto call = hostsim::StepGrowthCall::of(t.set, sb.build());
    call.vm = molar_volume();
    call.volume = 1.0;
    call.call(TRV_STEPG);
    return call;
  }

  static void expect_rates(const NamedSetsCall& n, const std::vector<const hostsim::StepGrowthCall*>& sum) {
    for (const auto& [id, x] : kLiquid) {
      double ref = 0.0;
      for (const auto* d : sum) ref += d->component_rates[static_cast<std::size_t>(hostsim::component(id) - 1)];
      EXPECT_NEAR(n.rate_of(id), ref, 1e-12 * std::fabs(ref)) << id;
    }
    for (int k = 1; k <= 4; ++k) {
      double ref = 0.0;
      for (const auto* d : sum) ref += hostsim::attribute_rate(d->attribute_rates, "PET", "SFLOW", k);
      EXPECT_NEAR(n.segment_rate("SFLOW", k), ref, 1e-12 * std::fabs(ref)) << k;
    }
    double ref = 0.0;
    for (const auto* d : sum) ref += hostsim::attribute_rate(d->attribute_rates, "PET", "ZMOM");
    EXPECT_NEAR(n.attribute_rate("ZMOM"), ref, 1e-12 * std::fabs(ref));
  }
};

TEST_F(StepGrowthSets, PerCubicMetreOfLiquidTheRatesAreTheEntrysOwn) {
  auto t = translated("PET-SG", 2.0e-3);
  const NamedSetsCall n = named({&t});
  EXPECT_EQ(n.ierr, 0);
  EXPECT_NEAR(hostsim::area_real(CVK_STWORK, 33), molar_volume(), 1e-15);
  const auto d = direct(t);
  expect_rates(n, {&d});
  EXPECT_LT(n.rate_of("TPA"), 0.0);
  EXPECT_GT(n.rate_of("W"), 0.0);
  // Water formed is acid consumed: every condensation frees one water.
  EXPECT_NEAR(n.rate_of("W"), -stepg::acid_rate(d), 1e-12 * n.rate_of("W"));
}

TEST_F(StepGrowthSets, AVapourIsByPassedByTheLiquidCheck) {
  auto t = translated("PET-SG", 2.0e-3);
  const NamedSetsCall n = named({&t}, "V");
  EXPECT_EQ(n.ierr, 0);
  for (double r : n.rate) EXPECT_EQ(r, 0.0);
  for (double r : n.srate) EXPECT_EQ(r, 0.0);
  EXPECT_EQ(n.arate[0], 0.0);
  ASSERT_FALSE(hostsim::printed_messages().empty());
  EXPECT_EQ(hostsim::printed_messages().back().call.number, 30);
}

TEST_F(StepGrowthSets, TwoSetsShareTheirWorkBlockAndAddUp) {
  auto a = translated("PET-SG", 2.0e-3);
  auto b = translated("PET-SG2", 5.0e-3);
  const NamedSetsCall both = named({&a, &b});
  const auto da = direct(a), db = direct(b);
  expect_rates(both, {&da, &db});
  // Alone, each is its own.
  const NamedSetsCall alone = named({&b});
  expect_rates(alone, {&db});
}

// CVK_STWORK is one byte map: the volumes the driver leaves at reals 32
// and 33 lie among the 16 phase reals a flash leaves at bytes 184 to 304,
// which TRV_CAFLSH copies right after its flash.  Each reader reads right
// after its writer, so a flash between two rate calls, or rates between two
// flashes, disturb neither.
TEST_F(StepGrowthSets, FlashAndVolumesShareTheAreaWithoutDisturbingEachOther) {
  auto t = translated("PET-SG", 2.0e-3);
  const auto reference = direct(t);
  std::vector<double> reals;
  for (int e = 1; e <= 16; ++e) reals.push_back(10.0 + e);
  hostsim::set_flash_phase_reals(reals);
  const hostsim::EquilibriumWeights w[] = {{0.2, 1.0, 0.0, 0.0}, {0.5, 1.0, 0.0, 0.0}, {3.0, 1.0, 0.0, 0.0},
                                           {1.0e-6, 1.0, 0.0, 0.0}};
  std::vector<i32> components;
  std::vector<double> flows;
  for (std::size_t k = 0; k < kLiquid.size(); ++k) {
    components.push_back(hostsim::component(kLiquid[k].first));
    flows.push_back(kLiquid[k].second);
    hostsim::set_equilibrium(components.back(), w[k]);
  }
  auto flash = [&] {
    const i32 n = static_cast<i32>(components.size()), pet = hostsim::component("PET");
    std::vector<double> x(4), x1(4), x2(4), y(4), k1(4), k2(4), rwork(8);
    std::vector<i32> iwork(8);
    double tt = 0, pp = 0, state = 0, vapour = 0, first = 0;
    i32 status = -1;
    TRV_CAFLSH(2, 420.0, 1.0e5, flows.data(), n, components.data(), 2, 1, 50, 1e-10, 0, 4, 3, 2, tt, pp, state,
               vapour, first, x.data(), x1.data(), x2.data(), y.data(), k1.data(), k2.data(), 6, rwork.data(),
               iwork.data(), status, pet, 4, kZmom, kSflow.data(), 0.0, 0.0);
    EXPECT_EQ(status, 0);
    EXPECT_GT(vapour, 0.0);
    for (int e = 1; e <= 16; ++e) EXPECT_EQ(trv::host::prkald_area().real(e), 10.0 + e) << e;
  };
  // Flash, then rates; rates, then a flash.
  flash();
  expect_rates(named({&t}), {&reference});
  expect_rates(named({&t}), {&reference});
  flash();
}

}  // namespace
