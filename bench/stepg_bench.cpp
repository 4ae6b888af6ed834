// TRV_STEPG per rate evaluation: poly(ethylene terephthalate) from
// terephthalic acid and ethylene glycol (7 species, 12 generated
// reactions), and a copolyester of terephthalic and isophthalic acid with
// ethylene and diethylene glycol (13 species, the generated reactions among
// them, two oligomers and one power-law reaction, the glycol's
// etherification to diethylene glycol).  The host clears the rate arrays
// before each call, and so does the loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/step_growth_set.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/stepgrowth/entry.h"

namespace {

using hostsim::i32;
// A list of acids and glycols drives the whole setup: it defines the host's components, the
// functional groups from which the reactions are generated, and the stream that feeds them. The
// set is packed and translated once, then a call object built on it is evaluated in the timed
// loop. Components must exist before the groups are packed, and translation must precede the call,
// whose work table gives the number of generated reactions. Time is reported per call and per
// reaction, so the two recipes can be compared.
constexpr double kOH = 17.007, kH = 1.008, kTPA = 166.13, kEG = 62.068;
// Two glycols joined with loss of one water: 2 × 62.068 - 18.015 = 106.121, which keeps the
// etherification in mass balance.
constexpr double kW = kOH + kH, kDEG = 2 * kEG - kW;

// Glycols use the same structure. Only the monomer's molecular weight is stored; those of the
// segments are derived from it.
struct Acid {
  const char* id;  // the monomer, its core group, its end and repeat segments
  const char* end;
  const char* repeat;
  double mw;
};

// The set is an output that the caller must keep: packing fills it, and the translation routine
// then receives its integer and real arrays directly. The set's name goes along as a pair of
// identifier words, so it has to be taken from the same paragraph.
void translate(hostsim::StepGrowthSet& sg, hostsim::PackedSet& set) {
  TRV_MLCIPP();
  set = sg.pack();
  const auto w = hostsim::identifier_words(sg.name());
  const i32 id[2] = {w.first, w.second}, unused = 0;
  TRV_ZRXNSG(set.ipack_data(), set.rpack_data(), &unused, id);
}

// Monomers with end and repeat segments of each; the polymer carries them.
void components(const std::vector<Acid>& acids, const std::vector<Acid>& glycols,
                const std::vector<std::pair<std::string, std::vector<std::pair<std::string, double>>>>& oligomers) {
  hostsim::reset();
  std::vector<std::pair<i32, int>> segs;
  for (const auto& a : acids) hostsim::add_component(a.id, a.mw);
  for (const auto& g : glycols) hostsim::add_component(g.id, g.mw);
  hostsim::add_component("W", kW);
  for (const auto& a : acids) {
    // An acid loses one OH for each bond it forms, so its end segment is 166.13 - 17.007 = 149.123
    // and its repeat segment 132.116. Glycols lose H instead, giving 61.060 and 60.052. Each ester
    // bond thus accounts for exactly one water.
    segs.push_back({hostsim::add_component(a.end, a.mw - kOH, hostsim::Kind::Segment), 2});
    segs.push_back({hostsim::add_component(a.repeat, a.mw - 2 * kOH, hostsim::Kind::Segment), 1});
  }
  for (const auto& g : glycols) {
    segs.push_back({hostsim::add_component(g.end, g.mw - kH, hostsim::Kind::Segment), 2});
    segs.push_back({hostsim::add_component(g.repeat, g.mw - 2 * kH, hostsim::Kind::Segment), 1});
  }
  const i32 pet = hostsim::add_component("PET", 2.0e4, hostsim::Kind::Polymer);
  hostsim::PolymersInput p;
  // Ascending component index is the order in which liquid gathers the segment flows, so the
  // record and the SFLOW values line up.
  std::sort(segs.begin(), segs.end());
  p.segments = segs;
  p.polymers = {pet};
  for (const auto& [id, counts] : oligomers) {
    double mw = 0.0;
    hostsim::OligomerInput o{0, {}};
    for (const auto& [s, n] : counts) {
      o.counts[hostsim::component(s)] = n;
      // An oligomer's mass is the sum of its segments and is needed before the component can be
      // added: T-E and G-E give 149.123 + 61.060 = 210.183, the same as acid plus glycol less one
      // water. The lookup by name requires the segments to have been added already.
      mw += n * hostsim::component_info(hostsim::component(s)).mw;
    }
    o.component = hostsim::add_component(id, mw, hostsim::Kind::Oligomer);
    p.oligomers.push_back(o);
  }
  hostsim::build_polymers_record(p);
  // SFLOW needs one place per segment, four for the polyester and eight for the copolyester;
  // liquid supplies exactly that many.
  hostsim::add_attribute(pet, "SFLOW", static_cast<int>(segs.size()));
  hostsim::add_attribute(pet, "ZMOM", 1);
}

hostsim::StepGrowthSet paragraph(const std::vector<Acid>& acids, const std::vector<Acid>& glycols,
                                 const std::vector<std::string>& oligomers) {
  hostsim::StepGrowthSet sg("POLYESTER");
  std::vector<hostsim::StepGrowthSet::Species> olg(oligomers.begin(), oligomers.end());
  sg.species("PET", olg).reac_grp("OH", "N-GRP").reac_grp("H", "E-GRP");
  for (const auto& a : acids) sg.reac_grp(a.id, "EE-GRP");
  for (const auto& g : glycols) sg.reac_grp(g.id, "NN-GRP");
  for (const auto& a : acids)
    sg.spec_grp(a.id, a.id, 1).spec_grp(a.id, "OH", 2).spec_grp(a.end, a.id, 1).spec_grp(a.end, "OH", 1)
        .spec_grp(a.repeat, a.id, 1);
  for (const auto& g : glycols)
    sg.spec_grp(g.id, g.id, 1).spec_grp(g.id, "H", 2).spec_grp(g.end, g.id, 1).spec_grp(g.end, "H", 1)
        .spec_grp(g.repeat, g.id, 1);
  sg.spec_grp("W", "OH", 1).spec_grp("W", "H", 1);
  // Esterification, hydrolysis, ester interchange.
  sg.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1}).rxn_set({.nucl_spec = "W"}, {2}).rxn_set({}, {3});
  sg.sg_rate_con(1, {4.3e-3, 7.7e7, 0.0, 533.15}).sg_rate_con(2, {1.0e-3, 7.7e7, 0.0, 533.15});
  sg.sg_rate_con(3, {2.0e-4, 1.2e8, 0.0, 533.15});
  return sg;
}

// Half of each monomer reacted: every species, the water and the polymer present.
hostsim::StepGrowthCall liquid(const hostsim::PackedSet& set) {
  auto b = hostsim::stream().temperature(533.15).pressure(1.0e5);
  std::vector<double> sflow;
  double mass = 0.0;
  // Components are walked in index order. Segments contribute to SFLOW and to the mass, monomers
  // and oligomers get a flow of their own, and the polymer is passed over because its flow depends
  // on the finished mass.
  for (i32 c = 1; c <= hostsim::ncomp(); ++c) {
    const auto& info = hostsim::component_info(c);
    if (info.kind == hostsim::Kind::Segment) {
      sflow.push_back(0.5);
      mass += 0.5 * info.mw;
    } else if (info.kind != hostsim::Kind::Polymer) {
      b.flow(info.id, info.kind == hostsim::Kind::Oligomer ? 0.01 : 1.0);
    }
  }
  // The polymer's flow is its segments' total mass over its molecular weight. For the polyester,
  // half of 149.123 + 132.116 + 61.060 + 60.052 is about 201.2, which over 20 000 gives 0.0101.
  b.flow("PET", mass / hostsim::component_info(hostsim::component("PET")).mw);
  b.attribute("PET", "SFLOW", sflow).attribute("PET", "ZMOM", {0.1});
  auto call = hostsim::StepGrowthCall::of(set, b.build());
  call.volume = 2.0;
  return call;
}

void run(benchmark::State& state, hostsim::StepGrowthCall& call, i32 reactions) {
  for (auto _ : state) {
    std::fill(call.component_rates.begin(), call.component_rates.end(), 0.0);
    std::fill(call.attribute_rates.begin(), call.attribute_rates.end(), 0.0);
    call.call(TRV_STEPG);
    benchmark::DoNotOptimize(call.component_rates.data());
    benchmark::ClobberMemory();
  }
  state.counters["reactions"] = reactions;
  // Inverting the iteration-invariant rate gives time per reaction: with 12 reactions it is a
  // twelfth of the time of one call.
  state.counters["per_reaction"] =
      benchmark::Counter(static_cast<double>(reactions), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
  if (!hostsim::protocol_errors().empty()) state.SkipWithError("host protocol error");
  if (!hostsim::printed_messages().empty()) state.SkipWithError("unexpected message");
  // The guards are tested once after the loop, so a write past a work vector in an earlier
  // iteration is still found as long as the guard stays changed.
  if (!call.guards_intact()) state.SkipWithError("a work vector overrun");
}

i32 generated(const hostsim::PackedSet& set) {
  // NGEN is W(5)'s length in the laid-out work table.
  return hostsim::StepGrowthCall::of(set, std::vector<double>(static_cast<std::size_t>(hostsim::ncomp() + 9 +
                                                                                    hostsim::attribute_values()),
                                                              0.0))
      .lengths[4];
}

void BM_StepgPolyester(benchmark::State& state) {
  const std::vector<Acid> acids = {{"TPA", "T-E", "T-R", kTPA}};
  const std::vector<Acid> glycols = {{"EG", "G-E", "G-R", kEG}};
  components(acids, glycols, {});
  auto sg = paragraph(acids, glycols, {});
  hostsim::PackedSet set;
  translate(sg, set);
  hostsim::clear_captures();
  auto call = liquid(set);
  run(state, call, generated(set));
}
BENCHMARK(BM_StepgPolyester);

void BM_StepgCopolyester(benchmark::State& state) {
  // Isophthalic acid is an isomer of terephthalic acid, so both take the same molecular weight.
  const std::vector<Acid> acids = {{"TPA", "T-E", "T-R", kTPA}, {"IPA", "I-E", "I-R", kTPA}};
  const std::vector<Acid> glycols = {{"EG", "G-E", "G-R", kEG}, {"DEG", "D-E", "D-R", kDEG}};
  // An oligomer is one acid end joined to one ethylene glycol end. The identifiers must be the
  // same as those handed to paragraph below.
  components(acids, glycols, {{"TG", {{"T-E", 1}, {"G-E", 1}}}, {"IG", {{"I-E", 1}, {"G-E", 1}}}});
  auto sg = paragraph(acids, glycols, {"TG", "IG"});
  // Etherification of the glycol: 2 EG -> DEG + W.
  sg.stoic(1, {{"EG", -2}, {"DEG", 1}, {"W", 1}}).rate_con(1, {1.0e-6, 1.0e8, 0.0, 533.15})
      .powlaw_exp(1, {{"EG", 2}});
  hostsim::PackedSet set;
  translate(sg, set);
  hostsim::clear_captures();
  auto call = liquid(set);
  // The count from the work table covers generated reactions, so the etherification written out
  // above is added by hand. Adding another such reaction means raising this number too.
  run(state, call, generated(set) + 1);
}
BENCHMARK(BM_StepgCopolyester);

}  // namespace
