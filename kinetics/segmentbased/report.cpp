// TRV_SBRXWR: the reaction-data report of a segment-based set.
//
// The set as the user wrote it: the paragraph type and the three bases
// (rate phase, concentration basis, segment basis), the stoichiometry, the
// rate parameters with the activation energy in the report's units, and
// the power-law exponents.  Coefficients and exponents are listed per
// reaction and substream, only those above RSMALL in magnitude, four to a
// line.  k0 and the temperature exponent are printed as stored.
//
// A coefficient row holds, for each substream s, a block of NCOMP3
// (WDL_NCOMP word 3) elements starting at offset CVK_MAPSBS(s) - 1 of the
// row; element i of a block belongs to component i.  The rows follow one
// another with the packed row length (the stride the rates and the input
// check read them with), so a host that packs several substreams gives its
// rows NSUB·NCOMP3 elements with substream s's block at (s-1)·NCOMP3.  An
// element outside its own row is never read: a block that reaches past the
// row has its remaining elements read as 0.
#include <cstdlib>

#include "host/corvik.h"
#include "host/tabrin.h"
#include "host/wendal.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/segmentbased/entry.h"
#include "kinetics/segmentbased/packed.h"
#include "runtime/format.h"

namespace {

namespace kin = trv::kinetics;
namespace sbm = trv::segmentbased;
namespace sb = trv::kinetics::sb;
namespace rt = trv::rt;
using trv::host::i32;

// Heading kind of reaction-data reports in the host's page control.
constexpr i32 kReactionDataHeading = 3;
// A type-100 set's header is announced with one line more than it writes.
constexpr i32 kSegmentBasedType = 100;
// TBR_RCONV1's option word for this report.
constexpr i32 kConversionOption = 11;

// Names of the codes, in their printed widths; a code outside a table has
// no name and prints as blanks.
constexpr const char* kPhaseName[] = {"V   ", "L   ", "L1  ", "L2  ", "LS  "};  // codes 1-5
constexpr const char* kConcentrationBasisName[] = {
    "MOLE-GAMMA  ", "MOLAL-GAMMA ", "MOLEFRAC    ", "MOLALITY    ",
    "MOLARITY    ", "MASSFRAC    ", "            ", "            ",
    "FUGACITY    ", "PARTIALPRES ", "            ", "MASSCONC    "};  // codes 0-11
constexpr const char* kSegmentBasisName[] = {"LOCAL   ", "GLOBAL  "};  // codes 1-2

template <std::size_t N>
const char* name_of(const char* const (&table)[N], i32 code, i32 first, const char* blank) {
  const i32 k = code - first;
  return k >= 0 && k < static_cast<i32>(N) ? table[k] : blank;
}

// One entry line holds four entries of (2X, identifier, 2X, E12.5).
constexpr int kEntriesPerLine = 4;
constexpr const char* kFirstEntryLine = "6X 4(2X 2A4 2X E12.5)";
constexpr const char* kFurtherEntryLine = "4(2X 2A4 2X E12.5)";

struct Report {
  kin::ReportWriterArgs args;
  i32 unit;
  i32 ncomp;
  i32 ncomp3;
  double rsmall;

  void announce(i32 lines) const {
    TBR_RPTHDR(lines, 0, kReactionDataHeading, trv::host::report_block());
  }
  // Identifier of component i: argument 4 up to NCOMP, argument 5 beyond.
  const i32* identifier(i32 i) const {
    return i <= ncomp ? args.component_ids + 2 * (i - 1) : args.further_ids + 2 * (i - ncomp - 1);
  }
  // Offset within a row of substream s's block.
  i32 block_offset(i32 s) const { return CVK_MAPSBS(s, static_cast<const i32*>(args.substream)) - 1; }
  // Element i of substream s's block in row q: 0 outside the row.
  double element(const sbm::ReactionMatrix& m, i32 q, i32 offset, i32 i) const {
    const i32 j = offset + i;
    return j >= 1 ? m(q, j) : 0.0;
  }
  i32 nonzero(const sbm::ReactionMatrix& m, i32 q, i32 s) const {
    const i32 o = block_offset(s);
    i32 n = 0;
    for (i32 i = 1; i <= ncomp3; ++i)
      if (std::abs(element(m, q, o, i)) > rsmall) ++n;
    return n;
  }
  // Lines a matrix's reactions take: per reaction a blank and the number,
  // per substream with entries its line and ceil(NZ/4) entry lines.
  i32 matrix_lines(const sbm::ReactionMatrix& m) const {
    i32 lines = 0;
    for (i32 q = 1; q <= m.rows(); ++q) {
      lines += 2;
      for (i32 s = 1; s <= *args.n_substreams; ++s)
        if (const i32 nz = nonzero(m, q, s); nz > 0)
          lines += (nz + kEntriesPerLine - 1) / kEntriesPerLine + 1;
    }
    return lines;
  }
  // The entries of substream s in row q, streamed four to a line (the
  // first line after six blanks), so that a row of any length prints whole.
  void write_entries(const sbm::ReactionMatrix& m, i32 q, i32 s) const {
    const i32 o = block_offset(s);
    rt::Item items[3 * kEntriesPerLine];
    int n = 0;
    bool first = true;
    auto flush = [&] {
      rt::write_unit(unit, first ? kFirstEntryLine : kFurtherEntryLine,
                     std::span<const rt::Item>(items, static_cast<std::size_t>(3 * n)));
      first = false;
      n = 0;
    };
    for (i32 i = 1; i <= ncomp3; ++i) {
      const double v = element(m, q, o, i);
      if (std::abs(v) <= rsmall) continue;
      const i32* id = identifier(i);
      items[3 * n] = rt::chars(id, 4);
      items[3 * n + 1] = rt::chars(id + 1, 4);
      items[3 * n + 2] = rt::item(v);
      if (++n == kEntriesPerLine) flush();
    }
    if (n > 0) flush();
  }
  void write_matrix(const sbm::ReactionMatrix& m) const {
    for (i32 q = 1; q <= m.rows(); ++q) {
      rt::write(unit, "");
      rt::write(unit, R"(4X "REACTION NUMBER:       " I4)", m.number(q));
      for (i32 s = 1; s <= *args.n_substreams; ++s) {
        if (nonzero(m, q, s) == 0) continue;
        i32 id[2] = {0, 0};
        CVK_PID(static_cast<const i32*>(args.substream), s, id);
        rt::write(unit, R"(6X "SUBSTREAM:  " 2A4)", rt::Ident8{id});
        write_entries(m, q, s);
      }
    }
  }
};

}  // namespace

void TRV_SBRXWR(TRV_REPORT_WRITER37_PARAMS) {
  const auto args = TRV_REPORT_WRITER_ARGS;
  const auto block = kin::ReactionSetBlock::locate(std::abs(args.set_id));
  const sbm::SetData set(block.packed());
  const Report report{args, trv::host::report_unit(), trv::host::ncomp(),
                      trv::host::ncomp_area().word(3), trv::host::rsmall()};
  const i32 unit = report.unit;

  // Block 1: the paragraph type and the bases.
  report.announce(block.set_type() == kSegmentBasedType ? 8 : 7);
  rt::write(unit, "");
  rt::write(unit, R"(4X "REACTION PARAGRAPH TYPE" 34X "SEGMENT-BAS")");
  rt::write(unit, R"(4X "GLOBAL BASES:")");
  rt::write(unit, R"(4X "PHASE                  " 34X A4)",
            name_of(kPhaseName, set.rate_phase(), 1, "    "));
  rt::write(unit, R"(4X "CBASIS                 " 34X A12)",
            name_of(kConcentrationBasisName, set.concentration_basis(), 0, "            "));
  rt::write(unit, R"(4X "SBASIS                 " 34X A8)",
            name_of(kSegmentBasisName, set.items.single(sb::kSegmentBasis), 1, "        "));
  rt::write(unit, "");

  // Block 2: the stoichiometry.
  if (set.stoic.rows() > 0) {
    report.announce(1 + report.matrix_lines(set.stoic));
    rt::write(unit, R"(4X "STOICHIOMETRY:         ")");
    report.write_matrix(set.stoic);
  }

  // Block 3: the rate parameters, E in the report's units.
  if (const i32 entries = set.rate_con.entries(); entries > 0) {
    report.announce(entries + 6);
    const auto units = trv::host::report_units(trv::host::kActivationEnergyQuantity, 1.0,
                                               kConversionOption);
    rt::write(unit, "");
    rt::write(unit, R"(4X "RATE PARAMETERS:")");
    rt::write(unit, "");
    rt::write(unit,
              R"(6X "REACTION NO" 3X "PREEXP. FACTOR" 3X "ACT. ENERGY" 3X "TEMP. EXPONENT")");
    rt::write(unit, "39X 2A4", rt::Ident8{units.label});
    rt::write(unit, "");
    for (i32 e = 1; e <= entries; ++e) {
      const double energy = trv::host::report_units(trv::host::kActivationEnergyQuantity,
                                                    set.rate_con.activation_energy(e),
                                                    kConversionOption)
                                .value;
      rt::write(unit, "8X I3 10X E12.5 4X E12.5 3X E12.5", set.rate_con.number(e),
                set.rate_con.k0(e), energy, set.rate_con.temperature_exponent(e));
    }
  }

  // Block 4: the power-law exponents.
  if (set.exponents.rows() > 0) {
    report.announce(2 + report.matrix_lines(set.exponents));
    rt::write(unit, "");
    rt::write(unit, R"(4X "POWERLAW EXPONENTS:    ")");
    report.write_matrix(set.exponents);
  }
}
