// corvik: the host's component-attribute library.  Component kinds, the
// POLYMERS record's label, component attributes and their packing into
// stream vectors.  Logical results are true when bit 0 is set.
#pragma once

#include "host/plex.h"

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
}  // namespace trv::host
