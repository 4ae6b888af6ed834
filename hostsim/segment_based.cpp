// The emulated host's segment-based sets and the call of their entry.
#include "hostsim/segment_based.h"

#include <algorithm>
#include <stdexcept>

#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"

namespace hostsim {
namespace host = trv::host;
namespace k = trv::kinetics;
namespace sb = trv::kinetics::sb;

namespace {
WorkTable segment_based_work() {
  WorkTable w;
  w.words = 4;
  // Work array 4 is the integer one and lives in int_work; 1 to 3 lie in real_work. The accessors
  // at the end of SegmentBasedCall rely on this split.
  w.integer = {4};
  return w;
}
constexpr i32 kSegmentBasedType = 100;
}  // namespace

SegmentBasedSet::SegmentBasedSet(std::string name)
    : ReactionSet(std::move(name), k::kSegmentBasedItems.data(), k::kSegmentBasedItems.size(),
                  kSegmentBasedType, segment_based_work()) {}

SegmentBasedSet segment_based_set(const std::string& name) { return SegmentBasedSet(name); }

SegmentBasedSet& SegmentBasedSet::stoic(i32 number, const std::map<std::string, double>& v) {
  Row row{number, {}};
  // Values are keyed by component number, not name, because pack() looks them up by column. Each
  // call appends a row, even when the number repeats.
  for (const auto& [c, x] : v) row.values[component(c)] = x;
  stoic_.push_back(row);
  return *this;
}
SegmentBasedSet& SegmentBasedSet::rate_con(i32 number, double k0, double e, double n) {
  rate_con_.push_back(Entry{number, k0, e, n});
  return *this;
}
SegmentBasedSet& SegmentBasedSet::powlaw_exp(i32 number, const std::map<std::string, double>& v) {
  Row row{number, {}};
  for (const auto& [c, x] : v) row.values[component(c)] = x;
  powlaw_.push_back(row);
  return *this;
}
SegmentBasedSet& SegmentBasedSet::basis(i32 code) {
  single(sb::kConcentrationBasis, code);
  return *this;
}
SegmentBasedSet& SegmentBasedSet::segment_basis(i32 code) {
  single(sb::kSegmentBasis, code);
  return *this;
}
SegmentBasedSet& SegmentBasedSet::phase(i32 code) {
  single(sb::kRatePhase, code);
  return *this;
}
SegmentBasedSet& SegmentBasedSet::reference_temperature(double t) {
  rpack_scalar(sb::kReferenceTemperature, t);
  return *this;
}
SegmentBasedSet& SegmentBasedSet::polymer(const std::string& c) { return polymer_number(component(c)); }
SegmentBasedSet& SegmentBasedSet::polymer_number(i32 c) {
  single(sb::kPolymer, c);
  return *this;
}
// A negative n makes pack() use the number of components. A longer row is filled up with the
// padding, a shorter one drops the components beyond n.
SegmentBasedSet& SegmentBasedSet::stoic_row_length(i32 n, double padding) {
  stoic_length_ = n;
  stoic_padding_ = padding;
  return *this;
}
SegmentBasedSet& SegmentBasedSet::powlaw_row_length(i32 n, double padding) {
  powlaw_length_ = n;
  powlaw_padding_ = padding;
  return *this;
}

PackedSet SegmentBasedSet::pack() const {
  // The copy takes the packing calls, so this set stays unchanged and can be extended and packed
  // again. The rows and entries are still read from this object.
  ReactionSet s = *this;
  const i32 nc = ncomp();
  auto matrix = [&](int numbers, int length, int coefficients, const std::vector<Row>& rows,
                    i32 row_length, double padding) {
    const i32 len = row_length >= 0 ? row_length : nc;
    const i32 nrows = static_cast<i32>(rows.size());
    s.extent(numbers, nrows);
    std::vector<double> flat;
    for (i32 q = 1; q <= nrows; ++q) {
      const Row& row = rows[static_cast<std::size_t>(q - 1)];
      s.integer(numbers, q, row.number);
      for (i32 j = 1; j <= len; ++j) {
        auto it = row.values.find(j);
        // Values go in reaction by reaction: row q, column j lands at (q - 1)·len + j - 1. With 3
        // components, length 5 and padding 9, a row naming only component 2 with value -1 becomes
        // 0, -1, 0, 9, 9.
        flat.push_back(j > nc ? padding : it != row.values.end() ? it->second : 0.0);
      }
    }
    s.single(length, len);
    s.counted_reals(coefficients, flat, nrows);
  };
  matrix(sb::kStoicNumbers, sb::kStoicRowLength, sb::kStoicMatrix, stoic_, stoic_length_,
         stoic_padding_);
  matrix(sb::kPowlawNumbers, sb::kPowlawRowLength, sb::kPowlawExponents, powlaw_, powlaw_length_,
         powlaw_padding_);

  const i32 m = static_cast<i32>(rate_con_.size());
  // The three item extents are set before their elements are filled; the temperature exponents are
  // collected and handed over in one piece below.
  s.extent(sb::kRateConNumbers, m).extent(sb::kPreExponential, m).extent(sb::kActivationEnergy, m);
  std::vector<double> exponents;
  for (i32 e = 1; e <= m; ++e) {
    const Entry& entry = rate_con_[static_cast<std::size_t>(e - 1)];
    s.integer(sb::kRateConNumbers, e, entry.number);
    s.real(sb::kPreExponential, e, entry.k0);
    s.real(sb::kActivationEnergy, e, entry.e);
    exponents.push_back(entry.n);
  }
  s.counted_reals(sb::kTemperatureExponent, exponents, m);

  // Segments are counted because work arrays 3 and 4 have room for every component plus one more
  // entry per segment: 4 components, 2 of them segments, give length 6.
  i32 nseg = 0;
  for (i32 c = 1; c <= nc; ++c)
    if (component_info(c).kind == Kind::Segment) ++nseg;
  // Lengths are at least 1, so that even an empty set gets four work arrays. Arrays 3 and 4 must
  // match in length, since entry e of one belongs to entry e of the other.
  s.work_length(1, std::max<i32>(nc, 1));
  s.work_length(2, std::max<i32>(static_cast<i32>(stoic_.size()), 1));
  s.work_length(3, std::max<i32>(nc + nseg, 1));
  s.work_length(4, std::max<i32>(nc + nseg, 1));
  return s.pack();
}

// ---------------------------------------------------------------------------
// The call.

SegmentBasedCall SegmentBasedCall::of(const PackedSet& set, const std::vector<double>& s) {
  SegmentBasedCall c;
  const i32 nc = ncomp();
  c.stream = s;
  c.set_id = set.id;
  c.nr = set.ipack_at(7);  // the number of STOIC reactions
  // Temperature and pressure follow at 0-based positions nc + 1 and nc + 2, so 3 components need a
  // stream of at least 6 values; at() throws on a shorter one.
  c.t = s.at(static_cast<std::size_t>(nc + 1));
  c.p = s.at(static_cast<std::size_t>(nc + 2));
  c.int_work = set.int_work;
  c.real_work = set.real_work;
  c.work_offsets = set.work_offsets;
  c.natr = attribute_values();
  c.attribute_rates.assign(static_cast<std::size_t>(std::max<i32>(c.natr, 1)), 0.0);
  // Rates are sized by all components and indexed by component number, unlike the mole fractions,
  // which follow idx. They are zeroed here and not again in call().
  for (Phase* ph : {&c.vapour, &c.liquid1, &c.liquid2, &c.liquid})
    ph->rates.assign(static_cast<std::size_t>(std::max<i32>(nc, 1)), 0.0);
  return c;
}

SegmentBasedCall& SegmentBasedCall::composition(const std::vector<std::pair<std::string, double>>& x) {
  // The list replaces the earlier one. Position k of idx and of each phase's x belong together,
  // and all four phases get the same fractions; amounts and volumes stay as they are.
  idx.clear();
  std::vector<double> fractions;
  for (const auto& [c, v] : x) {
    idx.push_back(component(c));
    fractions.push_back(v);
  }
  for (Phase* ph : {&vapour, &liquid1, &liquid2, &liquid}) ph->x = fractions;
  return *this;
}

SegmentBasedCall::Phase& SegmentBasedCall::phase(i32 code) {
  // The cast is sound because this overload runs only on a non-const object; it lets both share
  // one switch.
  return const_cast<Phase&>(static_cast<const SegmentBasedCall&>(*this).phase(code));
}
const SegmentBasedCall::Phase& SegmentBasedCall::phase(i32 code) const {
  switch (code) {
    case 1: return vapour;
    // Code 2 is the combined `liquid` member, so liquid1 and liquid2 are codes 3 and 4.
    case 2: return liquid;
    case 3: return liquid1;
    case 4: return liquid2;
    default: throw std::invalid_argument("segment-based phases are 1 to 4");
  }
}

void SegmentBasedCall::call(SegmentBasedEntry entry) {
  i32 li = 0, lr = 0, x = 0;
  WDL_LOCATM(set_id, li, lr, x);
  // Word 6 holds a 1-based start, word 11 a 0-based one. With li = 100, a word 6 of 21 gives kk =
  // 120 and IPACK(1) = IB(121), while a word 11 of 30 gives w = 130 and W(1) = IB(131).
  const i32 kk = li + host::IB(li + 6) - 1;  // IPACK(j) = IB(K + j)
  const i32 rr = lr - 1;                     // RPACK(j) = B(R + j)
  const i32 w = li + host::IB(li + 11);      // W(j) = IB(w + j)
  const i32 n = static_cast<i32>(idx.size());
  // Every array the entry may read stays addressable.
  for (Phase* ph : {&vapour, &liquid1, &liquid2, &liquid})
    if (ph->x.size() < std::max<std::size_t>(idx.size(), 1)) ph->x.resize(std::max<std::size_t>(idx.size(), 1), 0.0);
  // An empty list is replaced by one zero so that data() points at an element; n was taken before
  // and still says 0.
  std::vector<i32> packed = idx;
  if (packed.empty()) packed.push_back(0);
  if (int_work.empty()) int_work.assign(1, 0);
  if (real_work.empty()) real_work.assign(1, 0.0);
  void* d = dummy_argument();
  // The phase order changes within the list: amounts, fractions and rates run vapour, liquid1,
  // liquid2, liquid, but the molar volumes have liquid second.
  entry(nr, stream.data(), t, p, vapour.amount, liquid1.amount, liquid2.amount, liquid.amount,
        vapour.x.data(), liquid1.x.data(), liquid2.x.data(), liquid.x.data(), d, n, d, d, d,
        vapour.molar_volume, liquid.molar_volume, liquid1.molar_volume, liquid2.molar_volume,
        vapour.rates.data(), liquid1.rates.data(), liquid2.rates.data(), liquid.rates.data(), natr,
        attribute_rates.data(), d, d, solvent, vapour_volume, liquid_volume, liquid_check, d, d,
        packed.data(), d, d, d, kdiag, d, d, d, int_work.data(), real_work.data(), kk, rr, w);
}

double SegmentBasedCall::rate(i32 code, const std::string& c) const {
  return phase(code).rates.at(static_cast<std::size_t>(component(c) - 1));
}
double SegmentBasedCall::concentration(const std::string& c) const {
  // Offset and component number both count from 1, hence the 2 taken off: offset 1 and component 3
  // read element 2. at() throws when the index is out of range.
  return real_work.at(static_cast<std::size_t>(work_offsets.at(0) + component(c) - 2));
}
double SegmentBasedCall::reaction_rate(i32 r) const {
  // r is the position in work array 2, which has one place per STOIC row, not the reaction number
  // given to stoic().
  return real_work.at(static_cast<std::size_t>(work_offsets.at(1) + r - 2));
}
std::pair<i32, double> SegmentBasedCall::expanded(i32 e) const {
  // The index comes from the integer work array 4 and its value from the real work array 3, both
  // at entry e counted from 1.
  return {int_work.at(static_cast<std::size_t>(work_offsets.at(3) + e - 2)),
          real_work.at(static_cast<std::size_t>(work_offsets.at(2) + e - 2))};
}

}  // namespace hostsim
