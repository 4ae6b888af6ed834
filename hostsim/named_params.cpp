// The emulated host's named parameter arrays: WDL_IFCMNC and the builders.
#include <algorithm>
#include <string>
#include <string_view>

#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

constexpr const char* kMolecularWeights = "MW";

// A pair array holds n * n elements per set, a component array n.
i32 elements_per_set(const detail::NamedArray& a, i32 n) { return a.pair ? n * n : n; }

// Element of (set, i, j) in an array laid out for n components.
i32 element(const detail::NamedArray& a, int set, i32 i, i32 j, i32 n) {
  // The first index runs fastest and j is ignored for a component array. With n = 3, pair (2, 3)
  // is element 2 * 3 + 2 = 8 of its set, and in set 2 it is 9 + 8 = 17.
  const i32 index = a.pair ? (j - 1) * n + i : i;
  return (set - 1) * elements_per_set(a, n) + index;
}

// Reads what stands in the block now (the library may have written it) back
// into the values, so that a new layout keeps it.
void read_back(detail::NamedArray& a) {
  // An array that has no block yet has nothing to read.
  if (a.label == 0 || !block(a.label)) return;
  // The sizes must be those the block was laid out with. Components or sets may have been added
  // since, and current sizes would misplace the elements.
  const i32 n = a.laid_out_ncomp;
  const i32 L = WDL_LOCATR(a.label);
  for (int set = 1; set <= a.laid_out_sets; ++set)
    for (i32 i = 1; i <= n; ++i)
      for (i32 j = a.pair ? 1 : 0; j <= (a.pair ? n : 0); ++j) {
        const double v = host::B(L + element(a, set, i, j, n));
        // A value equal to the fill is stored only if the key already exists. The map stays
        // sparse, yet an entry overwritten with the fill value is still updated.
        if (v != a.fill || a.values.count({set, i, j})) a.values[{set, i, j}] = v;
      }
}

// A fresh block for the array, filled from its values.
void lay_out(detail::NamedArray& a) {
  const i32 n = ncomp();
  const int sets = state().named_sets;
  const i32 size = std::max<i32>(1, sets * elements_per_set(a, n));
  // Each layout takes a new block and so changes the label. An offset obtained earlier from
  // WDL_IFCMNC still points into the old block and must be fetched again.
  a.label = alloc_reals(size);
  a.laid_out_ncomp = n;
  a.laid_out_sets = sets;
  const i32 L = WDL_LOCATR(a.label);
  for (i32 e = 1; e <= size; ++e) host::B(L + e) = a.fill;
  for (const auto& [key, v] : a.values) {
    const auto [set, i, j] = key;
    // Values beyond the present sizes are skipped but stay in the map, so they return if a later
    // layout has room.
    if (set <= sets && i <= n && j <= (a.pair ? n : 0)) host::B(L + element(a, set, i, j, n)) = v;
  }
}

void refresh_molecular_weights(detail::NamedArray& mw) {
  const i32 n = ncomp();
  for (int set = 1; set <= state().named_sets; ++set)
    for (i32 c = 1; c <= n; ++c) mw.values[{set, c, 0}] = component_info(c).mw;
}

detail::NamedArray& declare(const std::string& name, bool pair, double fill) {
  auto& s = state();
  // The first declaration decides shape and fill. Declaring an existing array again changes
  // neither, so the 0.0 passed by the setters does not replace a fill chosen earlier.
  auto [it, fresh] = s.named.try_emplace(name);
  if (fresh) {
    it->second.pair = pair;
    it->second.fill = fill;
    lay_out(it->second);
  } else if (it->second.pair != pair) {
    protocol_error("named array " + name + " declared both per component and per pair");
  }
  return it->second;
}

void need_sets(int set) {
  auto& s = state();
  if (set <= s.named_sets) return;
  // The new count must be stored before the relayout, because lay_out takes its size from it. The
  // number of sets only grows here.
  s.named_sets = set;
  detail::relayout_named();
}

const detail::NamedArray* find_named(std::string_view name) {
  auto& s = state();
  auto it = s.named.find(name);
  return it == s.named.end() ? nullptr : &it->second;
}

}  // namespace

namespace detail {
// The order matters: every block is read back under its old sizes, the molecular weights are then
// overwritten from the component data, and only then are new blocks filled.
void relayout_named() {
  auto& s = state();
  for (auto& [name, a] : s.named) read_back(a);
  refresh_molecular_weights(s.named[kMolecularWeights]);
  for (auto& [name, a] : s.named) lay_out(a);
}
}  // namespace detail

void declare_named_param(const std::string& name, double fill) { declare(name, false, fill); }
void declare_named_pair_param(const std::string& name, double fill) {
  declare(name, true, fill);
}

void set_named_param(const std::string& name, i32 c, double v, int set) {
  need_sets(set);
  auto& a = declare(name, false, 0.0);
  // The library may have written to the block since the last layout. Without this step the new
  // block would bring back older values from the map.
  read_back(a);
  a.values[{set, c, 0}] = v;
  lay_out(a);
}

void set_named_pair_param(const std::string& name, i32 i, i32 j, double v, int set) {
  need_sets(set);
  auto& a = declare(name, true, 0.0);
  read_back(a);
  a.values[{set, i, j}] = v;
  lay_out(a);
}

// Reads the block, not the map, so it sees what the library wrote. An unknown name, a pair array,
// or a component or set beyond the layout gives 0.0.
double named_param(const std::string& name, i32 c, int set) {
  const auto* a = find_named(name);
  if (!a || a->pair || set > a->laid_out_sets || c < 1 || c > a->laid_out_ncomp) return 0.0;
  return host::B(WDL_LOCATR(a->label) + element(*a, set, c, 0, a->laid_out_ncomp));
}

double named_pair_param(const std::string& name, i32 i, i32 j, int set) {
  const auto* a = find_named(name);
  const i32 n = a ? a->laid_out_ncomp : 0;
  if (!a || !a->pair || set > a->laid_out_sets || i < 1 || i > n || j < 1 || j > n) return 0.0;
  return host::B(WDL_LOCATR(a->label) + element(*a, set, i, j, n));
}

int named_data_sets() { return state().named_sets; }

void declare_sanchez_lacombe_arrays() {
  for (const char* name : {"SLTSTR", "SLPSTR", "SLRSTR"}) declare_named_param(name, config().rmiss);
  for (const char* name : {"TSTARL", "PSTARL", "DSTARL"}) declare_named_param(name);
  for (const char* name : {"SLKIJ", "SLETIJ"}) declare_named_pair_param(name);
}

void set_sanchez_lacombe(i32 c, double tstar, double pstar, double rhostar, int set) {
  // Declaring first fixes the config().rmiss fill. Otherwise set_named_param would create the
  // arrays with fill 0.0, and components not yet set would read as zero.
  declare_sanchez_lacombe_arrays();
  set_named_param("SLTSTR", c, tstar, set);
  set_named_param("SLPSTR", c, pstar, set);
  set_named_param("SLRSTR", c, rhostar, set);
}

}  // namespace hostsim

using hostsim::i32;

extern "C" {

// The offset O of a named array: its element i is B(O + i), the real block's
// own convention.
i32 WDL_IFCMNC(const char* name, const i32& length) {
  // A negative length counts as empty and trailing blanks are dropped, so "SLKIJ   " with length 8
  // finds "SLKIJ".
  std::string_view key(name, static_cast<std::size_t>(std::max<i32>(0, length)));
  while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
  const auto* a = hostsim::find_named(key);
  if (!a) {
    hostsim::protocol_error("WDL_IFCMNC: no named array " + std::string(key));
    return 0;
  }
  return WDL_LOCATR(a->label);
}

}  // extern "C"
