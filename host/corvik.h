// corvik: the host's component-attribute library.  Component kinds, the
// POLYMERS record's label, component attributes and their packing into
// stream vectors.  Logical results are true when bit 0 is set.
#pragma once

#include "host/plex.h"
#include "host/wendal.h"

extern "C" {
using trv_i32 = std::int32_t;

void CVK_FIPOLM(trv_i32& label);
trv_i32 CVK_ISPOLY(const trv_i32& component);
trv_i32 CVK_ISOLIG(const trv_i32& component);
// Position 1..n of the first of the n integers from list on equal to item, 0 when absent.
trv_i32 CVK_INDX(const trv_i32* list, const trv_i32& n, const trv_i32& item);
// Position POS of the attribute `name` (two 4-byte words) of a component;
// 0 or less when the component lacks it.
trv_i32 CVK_LCATT(const trv_i32& one, const trv_i32& component, const trv_i32* name);
void CVK_CAID(const trv_i32& a, const trv_i32& component, const trv_i32& k, trv_i32* name);
void CVK_CAUPDT(double* stream, void* a2, void* a3, void* a4);
void CVK_CPACK(const double* stream, trv_i32& n, trv_i32* idx, double* x, double* f);
void CVK_UNPACK(const double* xp, const trv_i32& n, const trv_i32* idx, double* x);
void CVK_SDUMMY(trv_i32& loc, trv_i32& s, double* x);
void CVK_SMISS(const trv_i32& loc, const trv_i32& s);
void CVK_SETH(const trv_i32& s, const trv_i32& a, const trv_i32& b, const trv_i32& c,
              const trv_i32& d);
void CVK_LOCATS(const trv_i32* id, trv_i32& l1, trv_i32& l2, trv_i32& l3, trv_i32& l4);
trv_i32 CVK_MAPSBS(const trv_i32& substream, const trv_i32* descriptor);
void CVK_PID(const trv_i32* descriptor, const trv_i32& substream, trv_i32* id);

// Results of the host's last flash (integer words; see the kinetics code).
extern unsigned char CVK_STWORK[];
}

namespace trv::host {
inline Area stwork_area() { return Area(CVK_STWORK); }

// The liquid of the host's last flash.  WDL_STWKWK word 1 is the base RB of
// its real work area, word 2 the base IBS of its integer work area, word 3
// the packed component count n, and the real at byte 48 the flash's vapour
// fraction; a position p in a work area is B(RB + p) or IB(IBS + p).
// CVK_STWORK word 16 is the position of the liquid mole fractions, word 26
// that of the packed component numbers (n of each).
struct LastFlashLiquid {
  i32 n;
  double* x;             // x[0 .. n-1], liquid mole fractions
  i32* components;       // components[0 .. n-1]
  double vapour_fraction;
};
inline LastFlashLiquid last_flash_liquid() {
  const Area work(WDL_STWKWK);
  const std::int64_t rb = work.word(1), ibs = work.word(2);
  return LastFlashLiquid{work.word(3), b_address(rb + stwork_area().word(16)),
                         ib_address(ibs + stwork_area().word(26)), work.real_at_byte(48)};
}
}  // namespace trv::host
