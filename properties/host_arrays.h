// The host's own parameter arrays, as the property routines hand them to the
// host's models: located from the WDL_IPOFF1 word that holds their offset at
// each use, from the start of data set NSET when the array is stored per
// component (or per ordered pair) and data set, else from its first element.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "host/wendal.h"

namespace trv::host_arrays {

using host::i32;

enum class Sets { One, PerSet };

// n values per component.
inline const double* per_component(int word, int per, Sets sets, i32 nset) {
  const std::int64_t o = host::ipoff1().word(word);
  const std::int64_t before =
      sets == Sets::PerSet ? (std::int64_t{nset} - 1) * host::ncomp() * per : 0;
  return host::b_address(o + before + 1);
}
inline const double* first(int word) { return per_component(word, 1, Sets::One, 1); }
inline const double* of_set(int word, int per, i32 nset) {
  return per_component(word, per, Sets::PerSet, nset);
}
// n values per ordered pair, from the start of data set NSET.
inline const double* pairs_of_set(int word, int per, i32 nset) {
  const std::int64_t o = host::ipoff1().word(word), nc = host::ncomp();
  return host::b_address(o + (std::int64_t{nset} - 1) * nc * nc * per + 1);
}
// `size` values per data set (the host's UNIFAC arrays, by group or by
// group pair), from the start of data set NSET.
inline const double* of_set_sized(int word, std::int64_t size, i32 nset) {
  return host::b_address(std::int64_t{host::ipoff1().word(word)} + (std::int64_t{nset} - 1) * size + 1);
}
// The component-identifier table (WDL_IPOFF4 word 2).
inline const i32* id_table() { return host::ib_address(std::int64_t{host::ipoff4().word(2)} + 1); }

}  // namespace trv::host_arrays
