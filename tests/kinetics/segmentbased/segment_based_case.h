// Cases of the segment-based tests: two polymer chemistries, a fixture that
// resets the host and the model's kept values, and the rate law written out
// independently of the model.
//
//  - Methanolysis of poly(vinyl acetate): a vinyl acetate segment and
//    methanol give a vinyl alcohol segment and methyl acetate,
//        VAc-seg (86.09) + MeOH (32.04) -> VOH-seg (44.05) + MeOAc (74.08).
//  - Nylon 6 in water: hydrolytic scission of the chain between two repeat
//    segments gives an acid end and an amine end, and an acid end esterified
//    by methanol stays an end,
//        2 R (113.16) + H2O (18.015) -> COOH-end (130.167) + NH2-end (114.168),
//        COOH-end + MeOH -> COOMe-end (144.192) + H2O.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "hostsim/segment_based.h"
#include "kinetics/segmentbased/driver.h"
#include "kinetics/segmentbased/entry.h"

namespace sbtest {

using i32 = std::int32_t;
constexpr double kR = 8314.46;  // the emulated host's gas constant
constexpr double kMarker = -123.25;

// k0·(T/Tref)^n·exp(-E/R·(1/T - 1/Tref)); without Tref k0·T^n·exp(-E/(R·T)).
inline double rate_constant(double k0, double e, double n, double t, double tref, double r = kR) {
  if (tref <= 0.0) return k0 * std::pow(t, n) * std::exp(-e / (r * t));
  return k0 * std::pow(t / tref, n) * std::exp(-e / r * (1.0 / t - 1.0 / tref));
}

class SegmentBasedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::Config cfg;
    cfg.gas_constant = kR;
    hostsim::reset(cfg);
    trv::segmentbased::sbpowl_state = {};
    trv::segmentbased::zrxnsb_state = {};
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  static double mw(const char* c) { return hostsim::component_info(hostsim::component(c)).mw; }
  // The POLYMERS record: (segment, type code) pairs and the polymers.
  static void polymers_record(const std::vector<std::pair<i32, int>>& segments,
                              const std::vector<i32>& polymers) {
    hostsim::PolymersInput in;
    in.segments = segments;
    in.polymers = polymers;
    hostsim::build_polymers_record(in);
  }

  // PVAc in methanol: the polymer's SFRAC over (VAC-SEG, VOH-SEG).
  void methanolysis(double polymer_mw = 43045.0) {
    hostsim::add_component("MEOH", 32.04);
    hostsim::add_component("MEOAC", 74.08);
    hostsim::add_component("PVAC", polymer_mw, hostsim::Kind::Polymer);
    hostsim::add_component("VAC-SEG", 86.09, hostsim::Kind::Segment);
    hostsim::add_component("VOH-SEG", 44.05, hostsim::Kind::Segment);
    polymers_record({{hostsim::component("VAC-SEG"), 1},
                     {hostsim::component("VOH-SEG"), 1}},
                    {hostsim::component("PVAC")});
  }
  // Nylon 6 in water and methanol: SFRAC over (R-SEG, COOH-END, NH2-END, OME-END).
  void nylon() {
    hostsim::add_component("WATER", 18.015);
    hostsim::add_component("MEOH", 32.04);
    hostsim::add_component("PA6", 20000.0, hostsim::Kind::Polymer);
    hostsim::add_component("R-SEG", 113.16, hostsim::Kind::Segment);
    hostsim::add_component("COOH-END", 130.167, hostsim::Kind::Segment);
    hostsim::add_component("NH2-END", 114.168, hostsim::Kind::Segment);
    hostsim::add_component("OME-END", 144.192, hostsim::Kind::Segment);
    polymers_record({{hostsim::component("R-SEG"), 1},
                                     {hostsim::component("COOH-END"), 2},
                                     {hostsim::component("NH2-END"), 2},
                     {hostsim::component("OME-END"), 2}},
                    {hostsim::component("PA6")});
  }

  // A liquid-basis call: amount 1 kmol/s, molar volume vm, liquid volume v.
  static hostsim::SegmentBasedCall liquid_call(const hostsim::PackedSet& set,
                                               const std::vector<double>& s,
                                               const std::vector<std::pair<std::string, double>>& x,
                                               double vm = 0.05, double v = 2.0) {
    auto call = hostsim::SegmentBasedCall::of(set, s);
    call.composition(x);
    call.liquid.amount = 1.0;
    call.liquid.molar_volume = vm;
    call.liquid_volume = v;
    return call;
  }
};

}  // namespace sbtest
