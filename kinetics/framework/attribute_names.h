// Attribute names the kinetics hooks compare, as 8-character words.
#pragma once

#include <cstddef>

#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/wendal.h"

namespace trv::kinetics {

inline bool same_name(const host::Name8& a, const host::Name8& b) {
  return a.w[0] == b.w[0] && a.w[1] == b.w[1];
}
template <std::size_t N>
bool one_of(const host::Name8& name, const host::Name8 (&names)[N]) {
  for (const host::Name8& n : names)
    if (same_name(name, n)) return true;
  return false;
}

// The single-site polymer attributes, which give way to their per-site
// forms when the POLYMERS record declares site (or active-species) types.
inline constexpr host::Name8 kSingleSiteAttributes[] = {
    host::name8("SFLOW"), host::name8("LSFLOW"), host::name8("LEFLOW"), host::name8("SEQL"),
    host::name8("LSEQL"), host::name8("ZMOM"),   host::name8("SMOM"),   host::name8("TMOM"),
    host::name8("LCB"),   host::name8("SCB"),    host::name8("LSMOM")};

// The Ziegler-Natta model's: the same and the atactic segment flow.
inline constexpr host::Name8 kSingleSiteAttributesZN[] = {
    host::name8("SFLOW"), host::name8("LSFLOW"), host::name8("LEFLOW"), host::name8("SEQL"),
    host::name8("LSEQL"), host::name8("ZMOM"),   host::name8("SMOM"),   host::name8("TMOM"),
    host::name8("LCB"),   host::name8("SCB"),    host::name8("LSMOM"),  host::name8("ATFLOW")};

// Whether an attribute of a component is one of a model's single-site names
// that a polymer with site (or active-species) types carries per site
// instead.  Without a POLYMERS record there are no types.
template <std::size_t N>
bool carried_per_site(host::i32 component, const host::Name8& name, const host::Name8 (&names)[N]) {
  return host::is_true(CVK_ISPOLY(component)) && polymers::have_record() &&
         polymers::plmcnt().site_types() >= 1 && one_of(name, names);
}

}  // namespace trv::kinetics
