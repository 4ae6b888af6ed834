// Polymer UNIFAC (309) and UNIFAC with free volume (303) through the
// property monitor, values and temperature derivatives: polystyrene in
// toluene (4 groups, 2 components) and a styrene/methyl methacrylate
// copolymer in toluene and ethyl acetate (7 groups, 3 components).  The
// host's share is the emulated host UNIFAC alone (MRV_GM11 and MRV_GM12 with
// the same arguments), timed beside the whole call.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/morvath.h"
#include "host/wendal.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "properties/polymer_unifac.h"
#include "properties/property_monitor.h"

namespace {

using i32 = std::int32_t;

// Two mixtures are written into the emulated host, and each is timed three ways: through the
// monitor as model 309, as model 303, and as the bare host UNIFAC pair. A builder resets the host,
// adds components, attributes, groups and volumes, and returns indices and mole fractions in the
// same order. The call layout is set up after that, since it needs the component count and the
// reset must come first. Benchmark runs may be repeated with other iteration counts, and each
// repeat rebuilds the host state before its loop.
struct System {
  std::vector<i32> idx;
  std::vector<double> x;
};

// Published original-UNIFAC parameters (Hansen et al., Ind. Eng. Chem. Res.
// 30 (1991) 2352): CH3, CH2, C, ACH, ACCH3, ACCH, CH3COO and the a_mn of
// their main groups 1, 3, 4 and 11.
void groups(bool with_esters) {
  // An entry is the group's number, its main group, then its volume and surface parameters;
  // interactions are given between main groups, so ACCH3 and ACCH, both in main group 4, share
  // theirs.
  std::vector<hostsim::UnifacGroup> g = {{2, 1, 0.6744, 0.540}, {9, 3, 0.5313, 0.400},
                                         {11, 4, 1.2663, 0.968}, {13, 4, 0.8121, 0.348}};
  if (with_esters) {
    g.push_back({1, 1, 0.9011, 0.848});
    g.push_back({4, 1, 0.2195, 0.0});
    g.push_back({21, 11, 1.9031, 1.728});
  }
  hostsim::set_unifac_groups(g);
  // The table is directional: a(1,3) is 61.13 but a(3,1) is -11.12, so both orders of a pair are
  // listed. With four main groups that makes 4 × 3 = 12 entries. Those of main group 11 are also
  // set for the mixture without esters.
  const struct {
    i32 m, n;
    double a;
  } a[] = {{1, 3, 61.13},  {3, 1, -11.12},  {1, 4, 76.50},  {4, 1, -69.70},
           {3, 4, 167.0},  {4, 3, -146.8},  {1, 11, 232.1}, {11, 1, 114.8},
           {3, 11, 5.994}, {11, 3, 85.84},  {4, 11, 5688.0}, {11, 4, -170.0}};
  for (const auto& k : a) hostsim::set_unifac_interaction(k.m, k.n, k.a);
}

// Volumes of the free-volume term: the solvents' from the host, the
// polymer's by polystyrene's Tait fit.
void volumes(const std::vector<i32>& solvents, i32 pol) {
  // The tables are first filled with kNone over their full dimensions, and the polymer's and
  // solvents' values are written afterwards. Filling later would overwrite them.
  for (int w : {574, 575, 576, 544, 543}) hostsim::fill_param(w, hostsim::kNone, {5, 1});
  hostsim::fill_param(595, hostsim::kNone, {9, 1});
  const double tait[9] = {9.3805e-4, 3.3086e-7, 6.6910e-10, 2.5001e8, 4.1815e-3,
                          -1.0e6,    2.0e8,     273.15,     600.0};
  // The host's element numbers start at 1 and the C array at 0, hence tait[e - 1].
  for (int e = 1; e <= 9; ++e) hostsim::set_param(595, pol, tait[e - 1], e, 1, {9, 1});
  for (i32 s : solvents) hostsim::set_liquid_volume(s, 0.1, 1.2e-4);
}

System polystyrene_in_toluene() {
  using hostsim::Kind;
  hostsim::reset();
  const i32 tol = hostsim::add_component("TOLUENE", 92.14);
  const i32 seg = hostsim::add_component("STY-SEG", 104.15, Kind::Segment);
  const i32 ps = hostsim::add_component("PS", 104150.0, Kind::Polymer);
  hostsim::build_polymers_record({{{seg, 1}}, {ps}, {}, {}, 0});
  hostsim::set_attribute(ps, "ZMOM", {1.0e-4});
  // SFLOW over ZMOM is 0.1 / 1.0e-4 = 1000 segments per chain, which agrees with the polymer's
  // molecular weight of 1000 × 104.15 = 104 150.
  hostsim::set_attribute(ps, "SFLOW", {0.1});
  groups(false);
  hostsim::set_group_assignment(tol, {{9, 5}, {11, 1}});
  // Groups are assigned to the repeat segment and not to the polymer: five ACH, one ACCH and one
  // CH2 make one styrene unit. With toluene's ACH and ACCH3 the mixture has four distinct groups.
  hostsim::set_group_assignment(seg, {{9, 5}, {13, 1}, {2, 1}});
  hostsim::set_unifac_directory(1);
  volumes({tol}, ps);
  return {{tol, ps}, {0.9, 0.1}};
}

System copolymer_in_two_solvents() {
  using hostsim::Kind;
  hostsim::reset();
  const i32 tol = hostsim::add_component("TOLUENE", 92.14);
  const i32 ea = hostsim::add_component("ETACET", 88.11);
  const i32 sty = hostsim::add_component("STY-SEG", 104.15, Kind::Segment);
  const i32 mma = hostsim::add_component("MMA-SEG", 100.12, Kind::Segment);
  const i32 pol = hostsim::add_component("SMMA", 60000.0, Kind::Polymer);
  hostsim::build_polymers_record({{{sty, 1}, {mma, 1}}, {pol}, {}, {}, 0});
  hostsim::set_attribute(pol, "ZMOM", {1.0e-4});
  // Equal segment flows give 0.03 / 1.0e-4 = 300 units of each monomer per chain.
  hostsim::set_attribute(pol, "SFLOW", {0.03, 0.03});
  groups(true);
  hostsim::set_group_assignment(tol, {{9, 5}, {11, 1}});
  hostsim::set_group_assignment(ea, {{1, 1}, {2, 1}, {21, 1}});
  hostsim::set_group_assignment(sty, {{9, 5}, {13, 1}, {2, 1}});
  // The methacrylate unit splits into CH2, C, CH3 and CH3COO. This brings in C, which neither
  // solvent nor the styrene unit has, and completes the seven groups.
  hostsim::set_group_assignment(mma, {{2, 1}, {4, 1}, {1, 1}, {21, 1}});
  hostsim::set_unifac_directory(1);
  volumes({tol, ea}, pol);
  return {{tol, ea, pol}, {0.5, 0.45, 0.05}};
}

constexpr i32 kRwk = 3;
constexpr double kT = 320.0;

void lay_out_call(const System& sys) {
  const i32 n = static_cast<i32>(sys.idx.size());
  hostsim::PropertyCallInput in;
  in.n = n;
  in.rwk = kRwk;
  std::vector<i32> all;
  // The list holds one-based positions within the call's own component vector, not the host's
  // component indices; for three components it is 1, 2, 3. The second list stays empty.
  for (i32 i = 1; i <= n; ++i) all.push_back(i);
  in.lists = {all, {}};
  in.second_derivative_after = n;
  in.real_scratch = hostsim::unifac_real_scratch(n);
  in.w10 = hostsim::unifac_w10(n, kRwk);
  hostsim::set_property_call(in);
  hostsim::record_host_model_calls(false);
  hostsim::record_unifac_calls(false);
}

void model(benchmark::State& state, const System& sys, i32 number) {
  lay_out_call(sys);
  const std::size_t n = sys.idx.size();
  // Results take 2n places, room for values and temperature derivatives of the n components, which
  // the two flags request together.
  std::vector<double> res(2 * n), res2(2 * n), w11(4);
  const std::array<i32, 2> flags = {1, 1};
  const double p = 1.0e5, unused = 0.0;
  double a14 = 0.0;
  for (auto _ : state) {
    TRV_MDMON7(number, sys.idx.data(), kT, p, &unused, sys.x.data(), &unused, flags.data(), 1,
               hostsim::property_w10(), w11.data(), res.data(), res2.data(), &a14);
    benchmark::DoNotOptimize(res.data());
    benchmark::ClobberMemory();
  }
  // The checks follow the loop to keep them out of the timing, so the status examined is the one
  // left after the last call.
  if (hostsim::property_status() != 0) state.SkipWithError("KER");
  if (!hostsim::printed_messages().empty()) state.SkipWithError("a message was issued");
  if (!hostsim::protocol_errors().empty()) state.SkipWithError("protocol error");
}

// The host UNIFAC alone, handed what the models hand it.
void host_unifac(benchmark::State& state, const System& sys) {
  lay_out_call(sys);
  const i32 n = static_cast<i32>(sys.idx.size()), nc = hostsim::ncomp();
  std::vector<double> res(2 * sys.idx.size()), res2(2 * sys.idx.size()), w11(4);
  // One monitor call first: it packs the groups per chain.
  const std::array<i32, 2> flags = {1, 1};
  const double p = 1.0e5, unused = 0.0;
  double a14 = 0.0;
  TRV_MDMON7(309, sys.idx.data(), kT, p, &unused, sys.x.data(), &unused, flags.data(), 1,
             hostsim::property_w10(), w11.data(), res.data(), res2.data(), &a14);
  // The group count is read after the monitor call, because the slice offsets below depend on it.
  const i32 ng = trv::host::ncomp_area().word(13);
  // The stored offsets are one lower than the address expected, hence the + 1. The lambda is
  // called within the argument list, so these lookups are timed along with the host routine.
  const auto arr = [](int w) { return trv::host::b_address(std::int64_t{trv::host::ipoff1().word(w)} + 1); };
  double* w10 = hostsim::property_w10() + trv::polymer_unifac::slices_at(kRwk, n, nc);
  double* s[13];
  // Thirteen work slices are laid end to end. Eight of length ng come first, the ninth is an ng ×
  // ng matrix, and four more of length ng follow. With ng = 4 the matrix starts at 32, s[9] at 32
  // + 16 = 48 and s[12] at 60, and the last slice ends at 64.
  for (int k = 0; k < 13; ++k) s[k] = w10 + (k < 9 ? k * ng : 8 * ng + ng * ng + (k - 9) * ng);
  const i32 one = 1, kcal = 3, nset = 1, kdiag = 4, zero = 0;
  i32 ker = 0;
  for (auto _ : state) {
    // MRV_GM11 is repeated ahead of each MRV_GM12, so both are in the host's share. The latter is
    // given the two halves of res and res2, the second starting at n.
    MRV_GM11(nset);
    MRV_GM12(kT, sys.x.data(), n, zero, zero, sys.idx.data(), sys.idx.data(), sys.idx.data(),
             arr(222), arr(220), arr(223), arr(221), arr(225), arr(224), arr(233), arr(219),
             arr(217), arr(218), arr(630), ng, hostsim::id_table(), s[0], s[1], s[2], s[3], s[4],
             s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], kcal, nset, kdiag, res.data(),
             res2.data(), res.data() + n, res2.data() + n, one, ker);
    benchmark::DoNotOptimize(res.data());
    benchmark::ClobberMemory();
  }
  if (ker != 0 || !hostsim::protocol_errors().empty()) state.SkipWithError("host UNIFAC failed");
}

void BM_309_Polystyrene(benchmark::State& s) { model(s, polystyrene_in_toluene(), 309); }
void BM_303_Polystyrene(benchmark::State& s) { model(s, polystyrene_in_toluene(), 303); }
void BM_HostUnifac_Polystyrene(benchmark::State& s) { host_unifac(s, polystyrene_in_toluene()); }
void BM_309_Copolymer(benchmark::State& s) { model(s, copolymer_in_two_solvents(), 309); }
void BM_303_Copolymer(benchmark::State& s) { model(s, copolymer_in_two_solvents(), 303); }
void BM_HostUnifac_Copolymer(benchmark::State& s) { host_unifac(s, copolymer_in_two_solvents()); }
BENCHMARK(BM_309_Polystyrene);
BENCHMARK(BM_303_Polystyrene);
BENCHMARK(BM_HostUnifac_Polystyrene);
BENCHMARK(BM_309_Copolymer);
BENCHMARK(BM_303_Copolymer);
BENCHMARK(BM_HostUnifac_Copolymer);

}  // namespace
