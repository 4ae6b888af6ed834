// corvik: the host's component-attribute library.  Component kinds, the
// POLYMERS record's label, component attributes and their packing into
// stream vectors.  Logical results are true when bit 0 is set.
#pragma once

#include "host/plex.h"
#include "host/wendal.h"

extern "C" {
using trv_i32 = std::int32_t;

void TRV_CALL CVK_FIPOLM(trv_i32& label);
trv_i32 TRV_CALL CVK_ISPOLY(const trv_i32& component);
trv_i32 TRV_CALL CVK_ISOLIG(const trv_i32& component);
// Position 1..n of the first of the n integers from list on equal to item, 0 when absent.
trv_i32 TRV_CALL CVK_INDX(const trv_i32* list, const trv_i32& n, const trv_i32& item);
// Position POS of the attribute `name` (two 4-byte words) of a component;
// 0 or less when the component lacks it.
trv_i32 TRV_CALL CVK_LCATT(const trv_i32& one, const trv_i32& component, const trv_i32* name);
void TRV_CALL CVK_CAID(const trv_i32& a, const trv_i32& component, const trv_i32& k, trv_i32* name);
void TRV_CALL CVK_CAUPDT(double* stream, void* a2, void* a3, void* a4);
void TRV_CALL CVK_CPACK(const double* stream, trv_i32& n, trv_i32* idx, double* x, double* f);
void TRV_CALL CVK_UNPACK(const double* xp, const trv_i32& n, const trv_i32* idx, double* x);
void TRV_CALL CVK_SDUMMY(trv_i32& loc, trv_i32& s, double* x);
void TRV_CALL CVK_SMISS(const trv_i32& loc, const trv_i32& s);
void TRV_CALL CVK_SETH(const trv_i32& s, const trv_i32& a, const trv_i32& b, const trv_i32& c,
              const trv_i32& d);
void TRV_CALL CVK_LOCATS(const trv_i32* id, trv_i32& l1, trv_i32& l2, trv_i32& l3, trv_i32& l4);
trv_i32 TRV_CALL CVK_MAPSBS(const trv_i32& substream, const trv_i32* descriptor);
void TRV_CALL CVK_PID(const trv_i32* descriptor, const trv_i32& substream, trv_i32* id);

// Results of the host's last flash (integer words; see the kinetics code).
TRV_HOST_AREA extern unsigned char CVK_STWORK[];
}

namespace trv::host {
// CVK_STWORK is one map of words and reals: integer word k at byte 4(k-1),
// real k at byte 8(k-1), as every area.  Its readers and writers name what
// they use here, so that no two of them map the same bytes differently:
//  - words 1 and 2 size the step-growth work block of the reaction-set rate
//    driver (reals and integers);
//  - reals 24 to 39 (bytes 184 to 304) are the 16 phase results of the
//    host's last flash, which the attributed flash copies right after it;
//  - among them, reals 32 and 33 receive the vapour and liquid molar volumes
//    the reaction-set rate driver asks for, and the step-growth entry reads
//    right after; reals 34, 35 and 43 are handed to that entry.
inline Area stwork_area() { return Area(CVK_STWORK); }
namespace stwork {
constexpr int kStepGrowthRealSize = 1;   // word
constexpr int kStepGrowthIntSize = 2;    // word
constexpr int kFirstPhaseResult = 24;    // real; 16 of them
constexpr int kVapourMolarVolume = 32;   // real, m3/kmol
constexpr int kLiquidMolarVolume = 33;   // real, m3/kmol
}  // namespace stwork

// The results of the host's last flash, located now.
//
// WDL_STWKWK: word 1 the base RB of the flash's real work area, word 2 the
// base IBS of its integer work area, word 3 the number np of packed
// components; reals at bytes 32 (temperature), 40 (pressure), 48 (vapour
// fraction), 64 (fraction of the liquid in the first liquid phase) and 240
// (the same for the second liquid, three-liquid flashes).
// CVK_STWORK: the positions of the packed vectors, each of np elements:
// word 16 liquid, 17 first liquid, 18 second liquid, 19 vapour, 103 third
// liquid mole fractions, 26 the packed component numbers (in the integer
// area); two further per-component results start at word 7 + word 25 - 1
// and word 8 + word 25 - 1.  Element k of a vector at position p is
// B(RB + p + k - 1) (IB(IBS + p + k - 1) for the component numbers).  Reals
// 24 to 39 are 16 phase results.
class FlashResults {
 public:
  static FlashResults last() { return FlashResults(); }

  i32 packed() const { return work_.word(3); }  // np
  i32 component(i32 k) const { return IB(ibs_ + stwork_.word(26) + k - 1); }  // idx_k
  double liquid(i32 k) const { return at(stwork_.word(16), k); }
  double liquid1(i32 k) const { return at(stwork_.word(17), k); }
  double liquid2(i32 k) const { return at(stwork_.word(18), k); }
  double liquid3(i32 k) const { return at(stwork_.word(103), k); }
  double vapour(i32 k) const { return at(stwork_.word(19), k); }
  double further1(i32 k) const { return at(stwork_.word(7) + stwork_.word(25) - 1, k); }
  double further2(i32 k) const { return at(stwork_.word(8) + stwork_.word(25) - 1, k); }
  // Packed position of component c, 0 when the flash did not pack it.
  i32 position_of(i32 c) const {
    for (i32 k = 1; k <= packed(); ++k)
      if (component(k) == c) return k;
    return 0;
  }

  double temperature() const { return work_.real_at_byte(32); }
  double pressure() const { return work_.real_at_byte(40); }
  double vapour_fraction() const { return work_.real_at_byte(48); }
  double first_liquid_fraction() const { return work_.real_at_byte(64); }
  double second_liquid_fraction() const { return work_.real_at_byte(240); }
  double phase_result(int e) const { return stwork_.real(stwork::kFirstPhaseResult + e - 1); }  // 1..16

  // First elements, for handing a vector on by reference.
  double* liquid_data() const { return b_address(rb_ + stwork_.word(16)); }
  i32* component_data() const { return ib_address(ibs_ + stwork_.word(26)); }

 private:
  FlashResults()
      : work_(WDL_STWKWK), stwork_(CVK_STWORK), rb_(work_.word(1)), ibs_(work_.word(2)) {}
  double at(std::int64_t p, i32 k) const { return B(rb_ + p + k - 1); }
  Area work_;
  Area stwork_;
  std::int64_t rb_, ibs_;
};

// The liquid of the host's last flash, as the free-radical driver hands it
// to the molar-volume call.
struct LastFlashLiquid {
  i32 n;
  double* x;             // x[0 .. n-1], liquid mole fractions
  i32* components;       // components[0 .. n-1]
  double vapour_fraction;
};
inline LastFlashLiquid last_flash_liquid() {
  const FlashResults r = FlashResults::last();
  return LastFlashLiquid{r.packed(), r.liquid_data(), r.component_data(), r.vapour_fraction()};
}
}  // namespace trv::host
