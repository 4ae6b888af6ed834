// quenda: the host's input-translation library.  It delivers the sentences of
// the paragraph being translated, one by one, and closes the paragraph.  All
// arguments by reference.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

// Delivers sentence k of the paragraph.  k is in and out (the next call
// passes the value left in k plus 1); code is set to k before the call and
// comes back as the sentence code.  The sentence's integer data are the ni
// words from IB(il), its real data the nr reals from B(rl).  w1 and w2 are
// outputs nobody reads.  status 2 ends the translation of the paragraph.
void TRV_CALL QND_CALGEN(trv_i32& k, trv_i32& code, const trv_i32& a4, const trv_i32& z1,
                const trv_i32& z2, const trv_i32& z3, const trv_i32& z4, trv_i32& w1,
                trv_i32& il, trv_i32& ni, trv_i32& w2, trv_i32& rl, trv_i32& nr,
                trv_i32& status);
// Closes the paragraph; nothing is read back.
void TRV_CALL QND_FCFI(const trv_i32& a4);

// Input-translation area: word 1 is the label of the component block (word 0
// the number of components NC, component c's identifier in words 6c-5 and
// 6c-4).
TRV_HOST_AREA extern unsigned char QND_PPINTR[];
}

namespace trv::host {
inline Area ppintr_area() { return Area(QND_PPINTR); }
}  // namespace trv::host
