// Component attributes and where their elements lie.
//
// An attribute is named by an 8-character blank-padded name; CVK_LCATT gives
// its position POS for a component (0 or less: the component lacks it).
// Element k of the attribute -- the scalar (k = 1), the segment at SEGLST
// position k, the site type k, or (site type - 1)·nseg + segment position for
// an attribute per site and segment -- lies
//   in a stream vector S:              S(POS + k)
//   in an attribute-rate vector R:     R(POS + k - NCC9), NCC9 = WDL_NCOMP word 6
//   in the current stream's attribute area during a property evaluation:
//                                      B(A + POS + k - 1),
//     A = WDL_GLOBAL word 17 + WDL_NCOMP word 6 + WDL_NCOMP word 8.
// These three accessors are the only code that knows the rule.
#pragma once

#include <cstdint>

#include "host/corvik.h"
#include "host/plex.h"
#include "host/wendal.h"

namespace trv::attr {

using host::i32;
using host::Name8;

// Attribute names.
inline constexpr Name8 kZmom = host::name8("ZMOM");    // zeroth moment: moles of chains
inline constexpr Name8 kFmom = host::name8("FMOM");    // first moment: moles of segments
inline constexpr Name8 kSmom = host::name8("SMOM");    // second moment
inline constexpr Name8 kTmom = host::name8("TMOM");    // third moment
inline constexpr Name8 kSflow = host::name8("SFLOW");  // segment flows, per SEGLST position
inline constexpr Name8 kSfrac = host::name8("SFRAC");  // segment mole fractions
inline constexpr Name8 kDpn = host::name8("DPN");      // number-average degree of polymerization
inline constexpr Name8 kMwseg = host::name8("MWSEG");  // mean segment molecular weight
inline constexpr Name8 kCfrac = host::name8("CFRAC");  // crystalline fraction

// Base A of the current stream's attribute area: element k of an attribute
// at POS is B(A + POS + k - 1).  Read at each use: TRV_CALOAD re-points
// WDL_GLOBAL word 17.
inline std::int64_t property_area_base() {
  return std::int64_t{host::global_area().word(17)} + host::ncomp_area().word(6) +
         host::ncomp_area().word(8);
}

// One component's attribute, located now.
struct Attribute {
  i32 pos = 0;  // CVK_LCATT result; 0 or less when absent
  bool present() const { return pos > 0; }
  explicit operator bool() const { return present(); }

  // Element k in a stream vector S (1-based view).
  template <class T>
  T& in_stream(host::Vec<T> s, i32 k) const { return s(std::int64_t{pos} + k); }
  // Element k in an attribute-rate vector (1-based view).
  template <class T>
  T& in_rates(host::Vec<T> rates, i32 k) const {
    return rates(std::int64_t{pos} + k - host::ncomp_area().word(6));
  }
  // Element k in the current stream's attribute area.
  host::RealRef current(i32 k = 1) const { return host::B(property_area_base() + pos + k - 1); }
  // Element k in the attribute area, 0 when the component lacks the
  // attribute (the getters' fallbacks then take over).
  double value(i32 k = 1) const { return present() ? static_cast<double>(current(k)) : 0.0; }
};

// Attribute `name` of component c; isub is CVK_LCATT's first argument.
inline Attribute locate(i32 c, const Name8& name, i32 isub = 1) {
  return Attribute{CVK_LCATT(isub, c, name.w)};
}

}  // namespace trv::attr
