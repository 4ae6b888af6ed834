// The emulated host's van Krevelen group record and the per-component
// arrays handed to the pure-polymer set-ups and property routines.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

// Table record word k and the group value it tables.
struct Table {
  int word;
  double VanKrevelen::*value;
};
// Words 1 and 5 of the ten have no group value here, so set_van_krevelen makes no real block for
// them and leaves those words as allocated.
constexpr Table kTables[] = {
    {2, &VanKrevelen::vw}, {3, &VanKrevelen::cp_crystal}, {4, &VanKrevelen::cp_liquid},
    {6, &VanKrevelen::a},  {7, &VanKrevelen::b},          {8, &VanKrevelen::tg},
    {9, &VanKrevelen::tm}, {10, &VanKrevelen::hmu},
};
constexpr i32 kTableWords = 10;

}  // namespace

// Rebuilds the whole group record from the values kept in the state: a component list, a real
// block per tabled value, and the record naming both. A segment given before keeps its place and
// gets the new values; a new one goes to the end, so entry m means the same segment in the list
// and in the tables.
void set_van_krevelen(i32 seg, const VanKrevelen& v) {
  auto& s = state();
  const i32 rec = polymers_label();
  if (rec < 1) throw std::logic_error("set_van_krevelen: build the POLYMERS record first");
  bool replaced = false;
  for (auto& [c, vk] : s.van_krevelen)
    if (c == seg) {
      vk = v;
      replaced = true;
    }
  if (!replaced) s.van_krevelen.emplace_back(seg, v);
  const i32 n = static_cast<i32>(s.van_krevelen.size());

  const i32 list = alloc_ints(n + 1);
  {
    const i32 L = WDL_LOCATI(list);
    host::IB(L) = n;
    for (i32 m = 1; m <= n; ++m) host::IB(L + m) = s.van_krevelen[static_cast<std::size_t>(m - 1)].first;
  }
  const i32 tables = alloc_ints(kTableWords + 1);
  host::IB(WDL_LOCATI(tables)) = kTableWords;
  for (const Table& t : kTables) {
    const i32 label = alloc_reals(n);
    const i32 L = WDL_LOCATR(label);
    for (i32 m = 1; m <= n; ++m) host::B(L + m) = s.van_krevelen[static_cast<std::size_t>(m - 1)].second.*t.value;
    // Located after alloc_reals, so no offset is carried across an allocation.
    host::IB(WDL_LOCATI(tables) + t.word) = label;
  }
  s.vkgrec = alloc_ints(3);
  const i32 V = WDL_LOCATI(s.vkgrec);
  host::IB(V) = 2;
  host::IB(V + 1) = list;
  host::IB(V + 2) = tables;
  host::IB(WDL_LOCATI(rec) + 3) = s.vkgrec;
}

i32 van_krevelen_label() { return state().vkgrec; }

// Address of the first value of a data set, the sets being stored one after another. With 4
// components, 2 values each and set 3, 2 · 4 · 2 = 16 values come before, so the pointer is to
// element 17.
double* param_array(int word, int set) {
  auto& s = state();
  auto it = s.params.find({WDL_IPOFF1, word});
  if (it == s.params.end()) throw std::logic_error("param_array: no array at word " + std::to_string(word));
  const auto& p = it->second;
  const long before = static_cast<long>(set - 1) * ncomp() * p.shape.per;
  return host::b_address(std::int64_t{param_offset(word)} + before + 1);
}

void fill_param(int word, double v, ParamShape shape) {
  for (int set = 1; set <= shape.sets; ++set)
    for (i32 c = 1; c <= ncomp(); ++c)
      for (int e = 1; e <= shape.per; ++e) {
        auto& p = state().params[{WDL_IPOFF1, word}];
        p.area = WDL_IPOFF1;
        p.word = word;
        // The shape only grows, so filling fewer sets or values keeps the larger shape of an
        // earlier call.
        p.shape.per = std::max(p.shape.per, shape.per);
        p.shape.sets = std::max(p.shape.sets, shape.sets);
        p.values[{set, c, e}] = v;
      }
  set_param(word, 1, param(word, 1, 1, 1), 1, 1, shape);  // lays the array out once
}

const i32* id_table() { return host::ib_address(std::int64_t{host::ipoff4().word(2)} + 1); }

}  // namespace hostsim
