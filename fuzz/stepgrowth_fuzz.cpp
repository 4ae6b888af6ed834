// Arbitrary step-growth reaction paragraphs through the input translation
// TRV_ZRXNSG: the fuzz bytes choose which of a set of polyester components
// exist and what the POLYMERS record holds, then one to three paragraphs
// (same or new identifiers) built with the emulated host's paragraph
// builder: repeated species and counts, group types 0 to 9, counts of 0,
// negative and huge, unknown groups, any set numbers, multipliers and
// catalysts, STOIC, RATE-CON and POWLAW-EXP with mismatched numbers and
// counts, and the message check answering 0 or 1.
//
// Under the sanitizers every byte of the work array outside a live block is
// poisoned, and `make fuzz` runs on a host that moves the library's blocks
// at every allocation.  Beyond that the target checks that the host saw no
// protocol error and that every model block keeps its invariants.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "hostsim/hostsim.h"
#include "hostsim/step_growth_set.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/stepgrowth/entry.h"
#include "kinetics/stepgrowth/model_block.h"

namespace {

using hostsim::i32;
using hostsim::Kind;

using fuzz::Bytes;

struct ComponentSpec {
  const char* id;
  double mw;
  Kind kind;
  i32 segment_type;  // 0: no segment
};
constexpr ComponentSpec kComponents[] = {
    {"TPA", 166.13, Kind::Conventional, 0}, {"EG", 62.068, Kind::Conventional, 0},
    {"W", 18.015, Kind::Conventional, 0},   {"T-E", 149.123, Kind::Segment, 2},
    {"G-E", 61.06, Kind::Segment, 2},       {"T-R", 132.116, Kind::Segment, 1},
    {"G-R", 60.052, Kind::Segment, 1},      {"PET", 2.0e4, Kind::Polymer, 0},
    {"OLI", 400.0, Kind::Oligomer, 0},      {"HA-R", 100.0, Kind::Segment, 1},
};
constexpr int kNames = static_cast<int>(std::size(kComponents));
const char* const kGroups[] = {"OH", "H", "TPA", "EG", "HA", "BOND", "ALL", "ZZ"};

std::string group(Bytes& in) {
  const std::uint8_t b = in.byte();
  if (b < 240) return kGroups[b % std::size(kGroups)];
  std::string raw(8, ' ');
  for (char& ch : raw) ch = static_cast<char>(in.byte());
  return raw;
}

// A component number: mostly one that exists, sometimes 0 or out of range.
i32 species(Bytes& in, i32 nc) {
  const std::uint8_t b = in.byte();
  if (b < 200) return nc > 0 ? 1 + b % nc : 0;
  if (b < 220) return 0;
  return in.word();
}

i32 count(Bytes& in) {
  switch (in.byte() % 8) {
    case 0: return 0;
    case 1: case 2: return 1;
    case 3: return 2;
    case 4: return -1;
    case 5: return std::numeric_limits<i32>::max();
    case 6: return std::numeric_limits<i32>::min();
    default: return in.word();
  }
}

double real(Bytes& in) {
  switch (in.byte() % 5) {
    case 0: return 0.0;
    case 1: return 1.0;
    case 2: return -1.0;
    case 3: return 1.0e35;
    default: return static_cast<double>(static_cast<std::int8_t>(in.byte())) * 0.5;
  }
}

std::map<std::string, double> row(Bytes& in, i32 nc) {
  std::map<std::string, double> r;
  const int n = in.byte() % 4;
  for (int k = 0; k < n && nc > 0; ++k) r[kComponents[in.byte() % nc].id] = real(in);
  return r;
}

hostsim::StepGrowthSet paragraph(Bytes& in, i32 nc, const std::string& name) {
  hostsim::StepGrowthSet sg(name);
  std::vector<hostsim::StepGrowthSet::Species> olig;
  for (int k = in.byte() % 4; k > 0; --k) olig.push_back(species(in, nc));
  sg.species(species(in, nc), olig);
  for (int k = in.byte() % 7; k > 0; --k) sg.reac_grp(group(in), static_cast<i32>(in.byte() % 10));
  for (int k = in.byte() % 17; k > 0; --k) {
    const i32 c = species(in, nc);
    const std::string g = group(in);
    sg.spec_grp(c, g, count(in));
  }
  for (int k = in.byte() % 4; k > 0; --k) {
    hostsim::StepGrowthSet::Pattern p;
    p.nucl_spec = in.byte() % 2 ? species(in, nc) : 0;
    p.a_elec_grp = group(in);
    p.v_elec_spec = in.byte() % 2 ? species(in, nc) : 0;
    p.v_nucl_grp = group(in);
    p.v_elec_grp = group(in);
    p.v_nucl_spec = in.byte() % 2 ? species(in, nc) : 0;
    std::vector<i32> sets;
    for (int j = in.byte() % 6; j > 0; --j) sets.push_back(in.byte() % 4 ? in.byte() % 6 : in.word());
    sg.rxn_set(p, sets);
  }
  for (int k = in.byte() % 4; k > 0; --k) {
    const i32 set = 1 + in.byte() % 4;
    const i32 cat = in.byte() % 2 ? species(in, nc) : 0;
    const std::string g = group(in);
    sg.sg_rate_con(set, {real(in), real(in), real(in), real(in)}, cat, g, in.byte());
  }
  for (int k = in.byte() % 4; k > 0; --k) sg.stoic(in.byte() % 5, row(in, nc));
  for (int k = in.byte() % 4; k > 0; --k) sg.rate_con(in.byte() % 5, {real(in), real(in), real(in), real(in)}, in.byte());
  for (int k = in.byte() % 4; k > 0; --k) sg.powlaw_exp(in.byte() % 5, row(in, nc));
  if (in.byte() % 4 == 0) sg.further(species(in, nc));
  return sg;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "stepgrowth_fuzz: %s\n", what);
  std::abort();
}

std::int64_t block_size(i32 label, bool real) {
  const auto* b = hostsim::block(label);
  if (!b) return -2;
  return real ? b->nreals : b->nints;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  hostsim::reset();
  const std::uint8_t declined = in.byte();  // message numbers the check declines, by bit
  hostsim::set_message_policy(
      [declined](const hostsim::CheckCall& c) { return (declined >> (c.number % 8)) & 1 ? 0 : 1; });
  const int nc = in.byte() % (kNames + 1);
  for (int c = 0; c < nc; ++c) hostsim::add_component(kComponents[c].id, kComponents[c].mw, kComponents[c].kind);
  const std::uint8_t record = in.byte();
  if (record % 8 != 0) {
    hostsim::PolymersInput p;
    for (int c = 1; c <= nc; ++c) {
      const auto& comp = kComponents[c - 1];
      if (comp.segment_type && (record & 2)) p.segments.push_back({c, comp.segment_type});
      if (comp.kind == Kind::Polymer && (record & 4)) p.polymers.push_back(c);
      if (comp.kind == Kind::Oligomer && (record & 8)) p.oligomers.push_back({c, {}});
    }
    hostsim::build_polymers_record(p);
    // The polymers' attributes, for the rates.
    for (const i32 c : p.polymers) {
      hostsim::add_attribute(c, "SFLOW", std::max<int>(static_cast<int>(p.segments.size()), 1));
      hostsim::add_attribute(c, "ZMOM", 1);
    }
  }
  TRV_MLCIPP();

  const int paragraphs = 1 + in.byte() % 3;
  for (int k = 0; k < paragraphs && !in.empty(); ++k) {
    const std::string name = in.byte() % 2 ? "SG-A" : "SG-B";
    auto sg = paragraph(in, nc, name);
    hostsim::PackedSet set = sg.pack();
    const auto w = hostsim::identifier_words(name);
    const i32 id[2] = {w.first, w.second};
    const i32 unused = 0;
    TRV_ZRXNSG(set.ipack_data(), set.rpack_data(), &unused, id);
    if (!hostsim::protocol_errors().empty()) fail(hostsim::protocol_errors().front().c_str());
    if (hostsim::polymers_label() > 0) {
      const i32 label = trv::stepgrowth::find_model(trv::host::Name8{{id[0], id[1]}});
      if (label < 1) fail("no model block after a translation");
      if (const char* why = trv::stepgrowth::validate_model(label, block_size)) fail(why);
    }
    // The set's rates on fuzzed states, then both hooks for every component.
    for (int n = in.byte() % 3; n > 0; --n) {
      const i32 ncc = hostsim::ncomp();
      std::vector<double> s(static_cast<std::size_t>(ncc + 9 + hostsim::attribute_values()), 0.0);
      for (auto& v : s) v = real(in);
      auto reading = [&](std::initializer_list<double> choices) {
        return *(choices.begin() + in.byte() % choices.size());
      };
      s[static_cast<std::size_t>(ncc + 1)] = reading({533.15, 0.0, -5.0, 1.0e4, 1.0e300});  // T
      s[static_cast<std::size_t>(ncc + 2)] = reading({1.0e5, 0.0, -1.0, 1.0e10});           // P
      s[static_cast<std::size_t>(ncc + 5)] = reading({1.0, 0.0, 1.0e-20, 0.5, -1.0});       // liquid
      auto call = hostsim::StepGrowthCall::of(set, s, in.byte() % 2 == 1);
      call.vm = reading({1.0e-3, 0.0, -1.0, 1.0e-30, 1.0e30});
      call.volume = reading({1.0, 0.0, -2.0, 1.0e20});
      call.reactor("B-1", in.byte() % 2 ? "RCSTR" : "RCSTRX");
      call.call(TRV_STEPG);
      if (!call.guards_intact()) fail("TRV_STEPG wrote past a work vector");
      if (!hostsim::protocol_errors().empty()) fail(hostsim::protocol_errors().front().c_str());
    }
    for (i32 c = 1; c <= hostsim::ncomp(); ++c) {
      i32 flag = 0;
      TRV_SGPACK(id, set.k(), set.r(), c, flag);
      if (flag != 0 && flag != 1) fail("TRV_SGPACK set its flag to neither 0 nor 1");
      for (i32 a = 0; a <= 3; ++a) {
        i32 f = 7;
        TRV_SGCAPK(id, unused, unused, unused, unused, c, a, f);
        if (f != 0 && f != 1 && f != 7) fail("TRV_SGCAPK set its flag to neither 0 nor 1");
      }
    }
  }
  return 0;
}
