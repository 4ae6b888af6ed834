// The emulated host's UNIFAC: its group list, parameter arrays, group
// assignments and parameter directory, and original UNIFAC itself (MRV_GM11,
// MRV_GM12) after Fredenslund, Jones and Prausnitz, AIChE J. 21 (1975) 1086.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/morvath.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

// Root record words and WDL_IPOFF1 words of the host's UNIFAC.
constexpr i32 kDirectoryRootWord = 22;
constexpr i32 kGroupListRootWord = 131;
// These WDL_IPOFF1 words hold locations in the real storage, whereas the root words above hold
// block labels that must still go through WDL_LOCATI.
constexpr int kGroupR = 222, kGroupQ = 220, kInteraction = 218;
constexpr int kVolumeR = 223, kAreaQ = 221, kPureTheta = 225, kCounts = 233;
constexpr int kAssignments = 435;
// MRV_GM12 is handed these arrays as well but computes nothing from them; they are laid out with
// one value per component so that the arguments point at real storage.
constexpr int kOtherComponentArrays[] = {224, 219, 217, 630};
constexpr int kAssignmentValues = 24;
constexpr int kNgWord = 13;  // WDL_NCOMP
constexpr double kCoordination = 10.0;

auto& uf() { return state().unifac; }
i32 ng() { return static_cast<i32>(uf().groups.size()); }

// Lays out a per-component array for `per` values and `sets` data sets,
// keeping what it holds.
void ensure_param(int word, int per, int sets) {
  // An array that is already large enough stays where it is. Otherwise element 1 of component 1 is
  // written back with its own value, purely so that set_param receives the larger shape.
  auto it = state().params.find({WDL_IPOFF1, word});
  if (it != state().params.end() && it->second.shape.per >= per && it->second.shape.sets >= sets)
    return;
  set_param(word, 1, param(word, 1, 1, 1), 1, 1, ParamShape{per, sets});
}

// A real block of n values at a WDL_IPOFF1 word (element i at B(O + i)).
i32 real_array(int word, i32 n, i32& label) {
  // WDL_LOCATR gives the index just before a real block's first element, hence B(O + 1) is element
  // 1. At least one element is requested even when n is 0.
  label = alloc_reals(std::max<i32>(n, 1));
  const i32 o = WDL_LOCATR(label);
  host::ipoff1().word(word) = o;
  return o;
}

// Writes a(k, h) with k running fastest, set after set: with 3 groups, a(1, 2) of set 2 is element
// 9 + 3 + 1 = 13. The values are looked up by main group, so subgroups of one main group share
// them.
void write_interactions() {
  auto& u = uf();
  const i32 g = ng();
  const i32 o = real_array(kInteraction, g * g * u.sets, u.a_label);
  for (int s = 1; s <= u.sets; ++s)
    for (i32 h = 1; h <= g; ++h)
      for (i32 k = 1; k <= g; ++k) {
        // A pair that was not given gets 0, which MRV_GM12 turns into exp(0) = 1, that is, no
        // interaction. This also covers a set for which no interactions were given.
        auto it = u.interactions.find({s, u.groups[k - 1].main, u.groups[h - 1].main});
        host::B(std::int64_t{o} + (s - 1) * g * g + (h - 1) * g + k) =
            it == u.interactions.end() ? 0.0 : it->second;
      }
}

// Everything laid out by group or by set: the group list, R and Q, the
// interactions, and the per-component arrays for as many data sets.
void write_groups() {
  // Each run allocates new blocks for the list, R, Q and the interactions and repoints their
  // words, so a location read earlier does not follow the change and has to be read again.
  auto& u = uf();
  const i32 g = ng();
  const i32 list = alloc_ints(1 + 6 * g);
  const i32 L = WDL_LOCATI(list);
  host::IB(L) = g;
  for (i32 k = 1; k <= g; ++k) {
    // Each group takes six words, of which two are filled: for group 2 the number goes to L + 10
    // and the main group to L + 11. The other words keep the zeros of the new block.
    host::IB(std::int64_t{L} + 4 + 6 * (k - 1)) = u.groups[k - 1].number;
    host::IB(std::int64_t{L} + 5 + 6 * (k - 1)) = u.groups[k - 1].main;
  }
  set_root_word(kGroupListRootWord, list);
  set_ncomp_word(kNgWord, g);
  const i32 orr = real_array(kGroupR, g * u.sets, u.r_label);
  const i32 oq = real_array(kGroupQ, g * u.sets, u.q_label);
  for (int s = 1; s <= u.sets; ++s) {
    auto it = u.by_set.find(s);
    // A set without groups of its own takes the R and Q given most recently. If set 1 alone was
    // given and use_sets raises the count to 3, sets 2 and 3 repeat the values of set 1.
    const auto& groups = it == u.by_set.end() ? u.groups : it->second;
    for (i32 k = 1; k <= g; ++k) {
      host::B(std::int64_t{orr} + (s - 1) * g + k) = groups[k - 1].r;
      host::B(std::int64_t{oq} + (s - 1) * g + k) = groups[k - 1].q;
    }
  }
  write_interactions();
  ensure_param(kCounts, std::max<i32>(g, 1), u.sets);
  ensure_param(kPureTheta, std::max<i32>(g, 1), u.sets);
  ensure_param(kVolumeR, 1, u.sets);
  ensure_param(kAreaQ, 1, u.sets);
  for (int w : kOtherComponentArrays) ensure_param(w, 1, u.sets);
  ensure_param(kAssignments, kAssignmentValues, u.sets);
}

void use_sets(int set) {
  if (set < 1) throw std::invalid_argument("UNIFAC data sets start at 1");
  // The number of sets grows but does not shrink here. While no groups are known just the count is
  // kept, and the later write_groups call lays everything out for that many sets.
  if (set <= uf().sets) return;
  uf().sets = set;
  if (!uf().groups.empty()) write_groups();
}

void write_directory() {
  auto& u = uf();
  const i32 label = root_word(kDirectoryRootWord);
  // This also runs through unifac_assignments_moved, possibly before a directory exists or after
  // it was removed; there is then nothing to update.
  if (!u.directory || label < 1) return;
  const i32 D = WDL_LOCATI(label);
  auto name = [&](std::int64_t w, const char* s) {
    std::memcpy(host::ib_address(D + w), s, 8);
  };
  host::IB(D) = 2;
  host::IB(D + 1) = 0;
  // The directory names the assignment block by label, so it has to be rewritten when the array is
  // laid out anew. The array must exist by now, which set_unifac_directory ensures.
  host::IB(D + 2) = state().params[{WDL_IPOFF1, kAssignments}].label;
  // Entry 1: another parameter of the host's; entry 2: the assignments.
  name(3, "UFQPAR  ");
  host::IB(D + 5) = 1;
  host::IB(D + 9) = 1;
  host::IB(D + 10) = 0;
  // An entry takes 11 words after the three header words, so entry 1 covers words 3 to 13 and
  // entry 2 words 14 to 24. That is why the name of entry 2 goes to e + 1 = 14.
  const std::int64_t e = 2 + 11;
  name(e + 1, "UFGRP   ");
  host::IB(D + e + 3) = u.per;
  host::IB(D + e + 7) = u.pack_set;
  // The offset of the chosen set inside the assignment array, counted in values: with 5
  // components, set 2 starts after 1 * 5 * 24 = 120. It depends on the number of components and is
  // stale once that changes.
  host::IB(D + e + 8) = (u.pack_set - 1) * ncomp() * kAssignmentValues;
}

bool wants_values(i32 kcal) { return kcal == 1 || kcal == 3; }
bool wants_slopes(i32 kcal) { return kcal == 2 || kcal == 3; }

// The per-set size of each of GM12's eleven arrays, by word.
std::int64_t set_size(int word) {
  // These sizes must agree with the layouts in write_groups, because which_array steps from set to
  // set with them. With 4 components and 3 groups, set 2 of the counts starts 12 elements after
  // set 1.
  const std::int64_t g = ng(), nc = ncomp();
  switch (word) {
    case kGroupR: case kGroupQ: return g;
    case kPureTheta: case kCounts: return nc * g;
    case kInteraction: return g * g;
    default: return nc;
  }
}
HostArray which_array(int word, const double* p) {
  const i32 o = host::ipoff1().word(word);
  if (o == 0) return {};
  // The argument matches only if it points at the first element of a set; an address inside a set,
  // or in other storage, gives the empty HostArray.
  for (int s = 1; s <= uf().sets; ++s)
    if (p == host::b_address(std::int64_t{o} + (s - 1) * set_size(word) + 1)) return {word, s};
  return {};
}

}  // namespace

namespace detail {
void unifac_assignments_moved() { write_directory(); }
}  // namespace detail

void set_unifac_groups(const std::vector<UnifacGroup>& groups, int set) {
  auto& u = uf();
  // write_groups indexes every set's groups with the one common count, so a set of another length
  // would be read out of step. The check comes before any change, so a refused call leaves the
  // state as it was.
  if (!u.groups.empty() && u.groups.size() != groups.size())
    throw std::invalid_argument("set_unifac_groups: every data set has the same groups");
  u.groups = groups;
  u.by_set[set] = groups;
  u.sets = std::max(u.sets, set);
  write_groups();
}

void set_unifac_interaction(i32 main_m, i32 main_n, double a, int set) {
  // The value is stored by main group and set before anything is laid out, so interactions may be
  // given before the groups; write_groups then picks them up.
  uf().interactions[{set, main_m, main_n}] = a;
  use_sets(set);
  if (!uf().groups.empty()) write_interactions();
}

void set_group_assignment(i32 c, const std::vector<std::pair<double, double>>& pairs, int set,
                          const std::vector<std::pair<double, double>>& after_marker) {
  std::vector<std::pair<double, double>> all = pairs;
  if (!after_marker.empty()) {
    // The marker takes up a pair of its own: 6 pairs before it and 6 after it make 13 and are
    // refused, while 6 and 5 fill the 12 pairs exactly.
    all.push_back({-1.0, 0.0});
    all.insert(all.end(), after_marker.begin(), after_marker.end());
  }
  if (all.size() > kAssignmentValues / 2)
    throw std::invalid_argument("set_group_assignment: at most 12 pairs");
  use_sets(set);
  const int sets = std::max(uf().sets, set);
  for (int e = 1; e <= kAssignmentValues; ++e) {
    // Pairs are flattened, first member at odd e and second at even e: e = 3 and 4 are both pair
    // 1, counted from 0. Positions past the last pair are set to 0, which clears what a longer
    // earlier assignment left there.
    const std::size_t p = static_cast<std::size_t>((e - 1) / 2);
    const double v = p < all.size() ? (e % 2 == 1 ? all[p].first : all[p].second) : 0.0;
    set_param(kAssignments, c, v, e, set, ParamShape{kAssignmentValues, sets});
  }
}

std::vector<double> group_assignment(i32 c, int set) {
  std::vector<double> v;
  // Rows of 24 values run over the components within a set: with 5 components, the row of
  // component 3 in set 2 starts at element 24 * (5 + 2) + 1 = 169.
  const i32 o = param_offset(kAssignments);
  for (int k = 1; k <= kAssignmentValues; ++k)
    v.push_back(host::B(std::int64_t{o} + kAssignmentValues * ((set - 1) * std::int64_t{ncomp()} + c - 1) + k));
  return v;
}

void set_unifac_directory(int pack_set, i32 per) {
  auto& u = uf();
  use_sets(pack_set);
  // The assignment array must exist before write_directory reads its label, and the flag, set and
  // count must be stored before it as well, since it takes them from the state.
  ensure_param(kAssignments, kAssignmentValues, std::max(u.sets, pack_set));
  u.directory = true;
  u.pack_set = pack_set;
  u.per = per;
  set_root_word(kDirectoryRootWord, alloc_ints(3 + 2 * 11));
  write_directory();
}

void remove_unifac_directory() {
  uf().directory = false;
  // The replacement record is new and therefore zero, so its entry count reads 0. Clearing the
  // flag keeps write_directory from writing two entries into these three words.
  set_root_word(kDirectoryRootWord, alloc_ints(3));
}

double group_count(i32 g, i32 c, int set) {
  const i32 o = param_offset(kCounts);
  return host::B(std::int64_t{o} + (set - 1) * std::int64_t{ncomp()} * ng() +
                 (std::int64_t{c} - 1) * ng() + g);
}

i32 unifac_real_scratch(i32 n) { return 7 * n + 17 * ncomp() + 12; }
// The last two terms are the room for the 13 slices checked in MRV_GM12, twelve of NG values and
// one of NG * NG: with 4 groups, 48 + 16 = 64.
i32 unifac_w10(i32 n, i32 rwk) { return rwk + n + 15 * ncomp() + 12 + 12 * ng() + ng() * ng(); }

void script_unifac(const std::vector<double>& values, i32 ker, const std::vector<double>& slopes) {
  // Scripting stays on for the following MRV_GM12 calls until the state is replaced by reset().
  // MRV_GM11 is not affected.
  auto& u = uf();
  u.scripted = true;
  u.script_values = values;
  u.script_slopes = slopes;
  u.script_ker = ker;
}

const std::vector<UnifacCall>& unifac_calls() { return uf().calls; }
void record_unifac_calls(bool on) { uf().recording = on; }

}  // namespace hostsim

using hostsim::i32;
namespace host = trv::host;

extern "C" {

void MRV_GM11(const i32& nset) {
  using namespace hostsim;
  auto& u = state().unifac;
  // Recording comes before the checks, so a call that is refused below still appears in the list.
  if (u.recording) {
    UnifacCall c;
    c.routine = "MRV_GM11";
    c.nset = nset;
    u.calls.push_back(std::move(c));
  }
  const std::int64_t g = static_cast<std::int64_t>(u.groups.size()), nc = ncomp();
  if (g == 0 || nset < 1 || nset > u.sets)
    return protocol_error("MRV_GM11: no UNIFAC groups for data set " + std::to_string(nset));
  const auto at = [&](int word) { return std::int64_t{host::ipoff1().word(word)}; };
  const std::int64_t counts = at(kCounts) + (nset - 1) * nc * g, theta = at(kPureTheta) + (nset - 1) * nc * g;
  const std::int64_t rk = at(kGroupR) + (nset - 1) * g, qk = at(kGroupQ) + (nset - 1) * g;
  // Derives the pure-component values that MRV_GM12 later reads, so it must run again after
  // counts, R or Q change. With counts 2 and 1, R 0.9 and 0.7, and Q 0.8 and 0.5, r is 2.5, q is
  // 2.1 and the first area fraction is 1.6 / 2.1 = 0.76.
  for (std::int64_t j = 1; j <= nc; ++j) {
    double r = 0.0, q = 0.0;
    bool any = false;
    for (std::int64_t k = 1; k <= g; ++k) {
      const double nu = host::B(counts + (j - 1) * g + k);
      if (nu == 0.0) continue;
      any = true;
      r += nu * host::B(rk + k);
      q += nu * host::B(qk + k);
    }
    // A component without groups keeps whatever r, q and area fractions its places already hold.
    if (!any) continue;
    host::B(at(kVolumeR) + (nset - 1) * nc + j) = r;
    host::B(at(kAreaQ) + (nset - 1) * nc + j) = q;
    for (std::int64_t k = 1; k <= g; ++k)
      host::B(theta + (j - 1) * g + k) = q > 0.0 ? host::B(qk + k) * host::B(counts + (j - 1) * g + k) / q : 0.0;
  }
}

void MRV_GM12(const double& t, const double* x, const i32& n, const i32& /*c1*/, const i32& /*c2*/,
              const i32* idx, const i32* /*l1*/, const i32* /*l2*/, const double* a222,
              const double* a220, const double* a223, const double* a221, const double* a225,
              const double* a224, const double* a233, const double* a219, const double* a217,
              const double* a218, const double* a630, const i32& ng, const i32* ids, double* s1,
              double* s2, double* s3, double* s4, double* s5, double* s6, double* s7, double* s8,
              double* s9, double* s10, double* s11, double* s12, double* s13, const i32& kcal,
              const i32& nset, const i32& /*kdiag*/, double* res, double* res2, double* dres,
              double* dres2, const i32& one, i32& ker) {
  using namespace hostsim;
  auto& u = state().unifac;
  if (u.recording) {
    UnifacCall c;
    c.routine = "MRV_GM12";
    c.nset = nset;
    c.n = n;
    c.kcal = kcal;
    c.ng = ng;
    c.one = one;
    for (i32 i = 0; i < n; ++i) {
      c.idx.push_back(idx[i]);
      c.x.push_back(x[i]);
    }
    const std::pair<int, const double*> arrays[] = {
        {kGroupR, a222}, {kGroupQ, a220}, {kVolumeR, a223}, {kAreaQ, a221},
        {kPureTheta, a225}, {224, a224}, {kCounts, a233}, {219, a219},
        {217, a217}, {kInteraction, a218}, {630, a630}};
    // Recording the array and set behind each pointer lets a test see whether the caller passed
    // the start of the right data set, which the numbers alone might not show.
    for (const auto& [w, p] : arrays) c.arrays.push_back(which_array(w, p));
    c.ids = ids == id_table();
    u.calls.push_back(std::move(c));
  }
  // A scripted answer skips the scratch checks and ignores kcal. Values missing from the script
  // count as 0, and with no slopes scripted dres is left untouched.
  if (u.scripted) {
    for (i32 i = 0; i < n; ++i) {
      res[i] = i < static_cast<i32>(u.script_values.size()) ? u.script_values[static_cast<std::size_t>(i)] : 0.0;
      if (!u.script_slopes.empty()) dres[i] = u.script_slopes[static_cast<std::size_t>(i)];
      res2[i] = dres2[i] = 0.0;
    }
    ker = u.script_ker;
    return;
  }

  // The scratch slices must lie in W10, apart.
  const std::int64_t G = ng;
  double* const slices[13] = {s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13};
  const auto& pc = state().property_call;
  const double* w10 = pc.w10_label ? host::b_address(std::int64_t{WDL_LOCATR(pc.w10_label)} + 1) : nullptr;
  bool sound = w10 != nullptr;
  // Each slice must lie within W10 and is compared with the ones before it. Touching ends are
  // allowed, so slices may be packed without gaps. The ninth is the G by G matrix, the others hold
  // G values.
  for (int k = 0; k < 13 && sound; ++k) {
    const std::int64_t len = k == 8 ? G * G : G;
    sound = slices[k] >= w10 && slices[k] + len <= w10 + pc.w10_size;
    for (int l = 0; l < k && sound; ++l) {
      const std::int64_t ll = l == 8 ? G * G : G;
      sound = slices[k] + len <= slices[l] || slices[l] + ll <= slices[k];
    }
  }
  // The group count must also match, because G is the stride for every array below. On failure ker
  // is 1 and no result is written.
  if (!sound || G != static_cast<std::int64_t>(u.groups.size())) {
    protocol_error("MRV_GM12: scratch slices outside W10 or overlapping, or NG not the host's");
    ker = 1;
    return;
  }
  (void)a224, (void)a219, (void)a217, (void)a630, (void)s13;

  // Views of what it is handed (1-based): ν(k, j), Θ(k, j) of pure j,
  // a(m, n), Ψ(m, n) in s9.
  const auto nu = [&](std::int64_t k, i32 j) { return a233[(j - 1) * G + k - 1]; };
  const auto pure_theta = [&](std::int64_t k, i32 j) { return a225[(j - 1) * G + k - 1]; };
  const auto a = [&](std::int64_t m, std::int64_t nn) { return a218[(nn - 1) * G + m - 1]; };
  double* psi = s9;
  const auto Psi = [&](std::int64_t m, std::int64_t nn) { return psi[(nn - 1) * G + m - 1]; };
  // dΨ_mn/dT = Ψ_mn·a_mn/T².
  const auto dPsi = [&](std::int64_t m, std::int64_t nn) { return Psi(m, nn) * a(m, nn) / (t * t); };
  // Ψ depends on temperature alone, so it is filled once and serves the mixture and every pure
  // component. It must be complete before group_residuals runs. For a = 300 and t = 300 the
  // element is exp(-1) = 0.368.
  for (std::int64_t nn = 1; nn <= G; ++nn)
    for (std::int64_t m = 1; m <= G; ++m) psi[(nn - 1) * G + m - 1] = std::exp(-a(m, nn) / t);

  // ln Γ_k and d ln Γ_k/dT of a group mixture of area fractions th:
  //   ln Γ_k = Q_k [1 − ln S_k − Σ_m θ_m Ψ_km / S_m],  S_m = Σ_n θ_n Ψ_nm.
  const auto group_residuals = [&](const double* th, double* S, double* dS, double* lng, double* dlng) {
    // All S must be known before the second loop, since each ln Γ sums over every m. Note the
    // swapped indices: S_m sums Ψ(n, m) over its first index, the later sum uses Ψ(k, m).
    for (std::int64_t m = 1; m <= G; ++m) {
      double s = 0.0, ds = 0.0;
      for (std::int64_t nn = 1; nn <= G; ++nn) {
        s += th[nn - 1] * Psi(nn, m);
        ds += th[nn - 1] * dPsi(nn, m);
      }
      S[m - 1] = s;
      dS[m - 1] = ds;
    }
    for (std::int64_t k = 1; k <= G; ++k) {
      double sum = 0.0, dsum = 0.0;
      for (std::int64_t m = 1; m <= G; ++m) {
        if (th[m - 1] == 0.0) continue;
        const double sm = S[m - 1];
        sum += th[m - 1] * Psi(k, m) / sm;
        dsum += th[m - 1] * (dPsi(k, m) * sm - Psi(k, m) * dS[m - 1]) / (sm * sm);
      }
      const double q = a220[k - 1];
      // For a single group with θ = 1 and Ψ = 1, S is 1 and the sum is 1, so ln Γ = Q * (1 - 0 -
      // 1) = 0.
      lng[k - 1] = q * (1.0 - std::log(S[k - 1]) - sum);
      dlng[k - 1] = q * (-dS[k - 1] / S[k - 1] - dsum);
    }
  };

  // The mixture's group mole fractions X (s1) and area fractions Θ (s2).
  double total = 0.0, area = 0.0;
  for (std::int64_t k = 1; k <= G; ++k) {
    double xk = 0.0;
    // The counts are stored by component, so idx translates the list position, while x follows the
    // list itself.
    for (i32 i = 0; i < n; ++i) xk += nu(k, idx[i]) * x[i];
    s1[k - 1] = xk;
    total += xk;
  }
  for (std::int64_t k = 1; k <= G; ++k) {
    s1[k - 1] = total > 0.0 ? s1[k - 1] / total : 0.0;
    area += a220[k - 1] * s1[k - 1];
  }
  for (std::int64_t k = 1; k <= G; ++k) s2[k - 1] = area > 0.0 ? a220[k - 1] * s1[k - 1] / area : 0.0;
  // s5 and s6 keep the mixture's results throughout the component loop, so the pure components
  // must work in other slices.
  group_residuals(s2, s3, s4, s5, s6);

  // The combinatorial part, ln(φ/x) + 1 − φ/x − (z/2)·q·[ln(φ/θ) + 1 − φ/θ],
  // from the ratios φ/x = r/Σrx and θ/x = q/Σqx (finite at x = 0).
  double sum_rx = 0.0, sum_qx = 0.0;
  for (i32 i = 0; i < n; ++i) {
    // x must be mole fractions that sum to 1: the group fractions are normalized above, but these
    // sums are used as they are, and doubling x would halve φ/x.
    sum_rx += a223[idx[i] - 1] * x[i];
    sum_qx += a221[idx[i] - 1] * x[i];
  }
  for (i32 i = 0; i < n; ++i) {
    const i32 j = idx[i];
    const double r = a223[j - 1], q = a221[j - 1];
    const double phi_x = r / sum_rx, phi_theta = phi_x / (q / sum_qx);
    // For r = 1 in an equimolar pair with r = 3, φ/x is 0.5; if q is proportional to r, φ/θ is 1,
    // the second term vanishes and the result is ln 0.5 + 0.5 = -0.193.
    const double comb = std::log(phi_x) + 1.0 - phi_x -
                        0.5 * kCoordination * q * (std::log(phi_theta) + 1.0 - phi_theta);
    // The residual part: Σ_k ν_k [ln Γ_k − ln Γ_k^(j)], Γ^(j) of pure j.
    double* pure = s12;
    for (std::int64_t k = 1; k <= G; ++k) pure[k - 1] = pure_theta(k, j);
    group_residuals(pure, s7, s8, s10, s11);
    double resid = 0.0, dresid = 0.0;
    for (std::int64_t k = 1; k <= G; ++k) {
      const double v = nu(k, j);
      // The skip is more than a shortcut: for a component without groups every S is 0 and the
      // logarithms are not finite, and multiplying them by a count of 0 would give NaN.
      if (v == 0.0) continue;
      resid += v * (s5[k - 1] - s10[k - 1]);
      dresid += v * (s6[k - 1] - s11[k - 1]);
    }
    if (wants_values(kcal)) {
      res[i] = comb + resid;
      res2[i] = comb;
    }
    if (wants_slopes(kcal)) {
      dres[i] = dresid;
      // The combinatorial part contains no temperature, so its slope is exactly 0 and dres holds
      // the residual slope alone.
      dres2[i] = 0.0;
    }
  }
  ker = 0;
}

}  // extern "C"
