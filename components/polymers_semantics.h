// Input semantics of the POLYMERS paragraph.
//
// The host's input translation hands the paragraph to TRV_POLSEM, which
// reads its sentences one by one, checks every identifier against the
// host's component list, builds the POLYMERS record (components/
// polymers_record.h), reports each rejected entry, and hands each accepted
// component-attribute entry back to the host as generated "ATTR-COMPS"
// input.
//
// Sentences of the paragraph (sentence codes):
//   1 polymers, 2 segments with their types, 3 component-attribute lists
//   (COMP-ATTR), 4 oligomers (oligomer, segment, number of that segment),
//   5 catalysts with a value each, 6 the number of site types, 7
//   chain-length distribution requests.
#pragma once

#include <cstdint>

#include "exports/export.h"

namespace trv::polymers {

using i32 = std::int32_t;

enum SentenceCode : i32 {
  kPolymerSentence = 1,
  kSegmentSentence = 2,
  kAttributeSentence = 3,
  kOligomerSentence = 4,
  kCatalystSentence = 5,
  kSiteSentence = 6,
  kDistributionSentence = 7,
};

// A sentence copied out of the host's input into a block of its own, kept by
// label with the lengths the host delivered (the copy may be a word longer).
struct SentenceCopy {
  i32 label = 0;
  i32 nints = 0;
  i32 nreals = 0;
  bool mixed = false;
};

// What the paragraph translation keeps between calls: the sentences of the
// last paragraph and the number of entries each holds.  Every pass starts
// from zero counts, so a paragraph never inherits the entries of an earlier
// one.  A count is the number of entries the sentence gives, cut to the
// entries its data really holds.
struct PolsemState {
  i32 npol = 0;   // polymer identifiers
  i32 nseg = 0;   // segment identifiers
  i32 nattr = 0;  // attribute entries
  i32 nent = 0;   // oligomer entries
  i32 ncat = 0;   // catalyst identifiers
  i32 nsite = 0;  // NSITE, the number of site types
  i32 ndist = 0;  // distribution requests
  SentenceCopy polymers, segments, attributes, oligomers, catalysts, sites, distributions;
};
extern constinit PolsemState polsem_state;
void reset_polsem_state();

}  // namespace trv::polymers

// MODE 2 translates the paragraph, MODE 5 answers STATUS 5; any other mode
// returns at once.  A3 goes to the generated-input call, A4 to the sentence
// delivery and the closing call; A1 and A5 are not read.
extern "C" TRV_EXPORT void TRV_POLSEM(const std::int32_t& a1, const std::int32_t& mode,
                                      const std::int32_t& a3, const std::int32_t& a4,
                                      const std::int32_t& a5, std::int32_t& status)
    TRV_SYMBOL(TRV_POLSEM);
