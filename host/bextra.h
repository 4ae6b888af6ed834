// bextra: the host's property input-semantics library.  Identifies names
// given in input and applies generated property input.  All arguments by
// reference.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

// Identifies the 8-character identifier given as two 4-character words
// against the input-translation area (QND_PPINTR).  kind 2: a component, and
// index is its number; any other kind rejects the identifier.
void TRV_CALL BXT_FIPIDX(const trv_i32& w1, const trv_i32& w2, const unsigned char* ppintr,
                trv_i32& kind, trv_i32& index);
// Applies generated input: code, subcode, the caller's pass-through argument,
// the labels of the generated header block and of its sentence block; out is
// not read.
void TRV_CALL BXT_BEXTRA(const trv_i32& code, const trv_i32& subcode, const trv_i32& a3,
                const trv_i32& header_label, const trv_i32& sentence_label, trv_i32& out);
}
