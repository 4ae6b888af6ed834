// A segment-based set's packed data, as the model reads it.
//
// The layout table of the model has fixed values (the filler stores exactly
// kSegmentBasedWords), so the model reads its items through those constants
// and needs no filled table.  The reactions are given by three items, each
// keyed by the reaction number the user wrote:
//   - STOIC, a matrix: one row of stoichiometric coefficients per reaction;
//   - RATE-CON, one entry per reaction: k0, E (J/kmol), temperature exponent n;
//   - POWLAW-EXP, a matrix: one row of power-law exponents per reaction.
// A matrix is packed with its own row length; a reader takes components
// 1 .. min(row length, NCOMP) from a row and reads the others as 0, so a
// row packed shorter or longer than NCOMP never shifts the rows after it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"

namespace trv::segmentbased {

using i32 = std::int32_t;
namespace sb = kinetics::sb;

inline constexpr kinetics::LayoutTable kLayout(kinetics::kSegmentBasedWords.data(), sb::kWords);

// Rows of a packed matrix: row q is the reaction numbered number(q); its
// element j lies at RPACK(first + (q-1)·row length + j - 1).
class ReactionMatrix {
 public:
  ReactionMatrix(const kinetics::ReactionItems& items, int numbers_word, int row_length_word,
                 int matrix_word)
      : d_(items.data()),
        numbers_(items.ints(numbers_word).start()),
        length_(std::max<i32>(items.single(row_length_word), 0)),
        first_(items.position_count(matrix_word).position),
        rows_(std::max<i32>(items.position_count(matrix_word).count, 0)) {}

  i32 rows() const { return rows_; }
  i32 row_length() const { return length_; }
  i32 number(i32 q) const { return d_.ipack(numbers_ + q - 1); }
  // The first row that carries reaction number `number`, 0 when none does.
  i32 row_of(i32 number) const {
    for (i32 q = 1; q <= rows_; ++q)
      if (this->number(q) == number) return q;
    return 0;
  }
  // Coefficient of component j in row q; 0 beyond the row.
  double operator()(i32 q, i32 j) const {
    if (j > length_) return 0.0;
    return d_.rpack(first_ + (q - 1) * length_ + j - 1);
  }

 private:
  kinetics::PackedData d_;
  i32 numbers_;
  i32 length_;
  i32 first_;
  i32 rows_;
};

// The RATE-CON entries: entry e is the reaction numbered number(e).
class RateConstants {
 public:
  explicit RateConstants(const kinetics::ReactionItems& items)
      : d_(items.data()),
        numbers_(items.ints(sb::kRateConNumbers).start()),
        k0_(items.reals(sb::kPreExponential).start()),
        e_(items.reals(sb::kActivationEnergy).start()),
        n_(items.position_count(sb::kTemperatureExponent).position),
        entries_(std::max<i32>(items.position_count(sb::kTemperatureExponent).count, 0)) {}

  i32 entries() const { return entries_; }
  i32 number(i32 e) const { return d_.ipack(numbers_ + e - 1); }
  // The first entry for reaction number `number`, 0 when there is none.
  i32 entry_of(i32 number) const {
    for (i32 e = 1; e <= entries_; ++e)
      if (this->number(e) == number) return e;
    return 0;
  }
  double k0(i32 e) const { return d_.rpack(k0_ + e - 1); }
  double activation_energy(i32 e) const { return d_.rpack(e_ + e - 1); }  // J/kmol
  double temperature_exponent(i32 e) const { return d_.rpack(n_ + e - 1); }

 private:
  kinetics::PackedData d_;
  i32 numbers_, k0_, e_, n_, entries_;
};

// Everything the rate evaluation reads of the set.
struct SetData {
  kinetics::ReactionItems items;
  ReactionMatrix stoic;
  RateConstants rate_con;
  ReactionMatrix exponents;

  explicit SetData(const kinetics::PackedData& d)
      : items(d, kLayout),
        stoic(items, sb::kStoicNumbers, sb::kStoicRowLength, sb::kStoicMatrix),
        rate_con(items),
        exponents(items, sb::kPowlawNumbers, sb::kPowlawRowLength, sb::kPowlawExponents) {}

  i32 concentration_basis() const { return items.single(sb::kConcentrationBasis); }
  i32 rate_phase() const { return items.single(sb::kRatePhase); }
  i32 polymer() const { return items.single(sb::kPolymer); }
  double reference_temperature() const { return items.rpack_scalar(sb::kReferenceTemperature); }
};

}  // namespace trv::segmentbased
