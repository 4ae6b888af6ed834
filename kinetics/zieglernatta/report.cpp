// TRV_ZNRXWR: the Ziegler-Natta reaction-data report.
//
// A block on the report unit naming the set, then one row per declared
// reaction whose K0 is not zero: keyword, site type, the identifiers of the
// participants the parameters are keyed by (an end type by its segment, or
// by its monomer where the input gave the reaction so), and K0, EACT, ORD as
// stored.  Rows follow the gather's walk of every kind, so that a row names
// the parameters the rates are computed with.  Site formation has no
// keyword and no row.
#include "components/polymers_record.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/framework/report_frame.h"
#include "kinetics/zieglernatta/entry.h"
#include "kinetics/zieglernatta/kinds.h"
#include "runtime/format.h"
#include "runtime/message.h"

namespace trv::zieglernatta {
constinit ReportState znrxwr_state{};
}  // namespace trv::zieglernatta

namespace {

namespace kin = trv::kinetics;
namespace zn = trv::kinetics::zn;
namespace rt = trv::rt;
using namespace trv::zieglernatta;

constexpr const char* kTitleFormat =
    "/ 3X 23X \"*** REACTION DATA ***\" / / 3X \"MODEL: ZIEGLER-NAT   BLOCK: \" 2A4";
constexpr const char* kHeadingFormat =
    "/ 3X \"RATE PARAMETERS:\" / / 6X \"REACTION    \" 1X \"SITE\" 1X \"CID1    \" 1X "
    "\"CID2     \" 1X \"   K0      \" 1X \"   EACT    \" 1X \"   ORD     \"";
constexpr const char* kPairRow = "6X A12 2X I2 2X 2A4 1X 2A4 3(1X E11.4)";
constexpr const char* kSingleRow = "6X A12 2X I2 2X 2A4 1X 8X 3(1X E11.4)";
constexpr const char* kSiteRow = "6X A12 2X I2 2X 8X 1X 8X 3(1X E11.4)";
constexpr const char* kNoSiteRow = "6X A12 2X 2X 2X 2A4 1X 2A4 3(1X E11.4)";

}  // namespace

void TRV_ZNRXWR(TRV_REPORT_WRITER_PARAMS) {
  const auto args = TRV_REPORT_WRITER_ARGS;
  const kin::ReactionDataReport report(args.set_id, kTitleFormat, kHeadingFormat);
  const i32 unit = report.unit();

  if (!trv::polymers::have_record()) {
    trv::msg::issue(trv::host::name8("ZNRXWR"), 3, 1, trv::msg::kinetics_entry_family(),
                    "6X \"POLYMER PARAGRAPH NOT FOUND; \" \"ZIEGLER-NATTA KINETICS REPORT BY-PASSED.\"");
    return;
  }
  const auto record = trv::polymers::record();
  const kin::ReactionItems items(args.packed, kin::ziegler_natta_table());
  auto count = [&](int word) { return items.list(word).size(); };
  const Counts n{count(zn::kCatalysts), count(zn::kCocatalysts), count(zn::kMonomers),
                 count(zn::kHydrogen),  count(zn::kAgents),     count(zn::kSolvents),
                 count(zn::kPoisons),   count(zn::kPoisoningProducts),
                 1,                     count(zn::kDonors),     trv::polymers::seglst(record).size(),
                 trv::polymers::plmcnt(record).site_types(),   count(zn::kTdbSegments),
                 0};
  const SpeciesLayout at(n);
  if (at.length > kReportSpecies) return;  // beyond the report's species list

  // The species list: every class's component numbers, the segment of each
  // monomer through the map (0 when unset).
  i32* species = znrxwr_state.species;
  auto enter = [&](int word, i32 offset) {
    const auto list = items.list(word);
    for (i32 i = 1; i <= list.size(); ++i) species[offset + i - 1] = list(i);
  };
  enter(zn::kCatalysts, at.cat);
  enter(zn::kCocatalysts, at.cocat);
  enter(zn::kMonomers, at.mon);
  const auto monomers = items.list(zn::kMonomers);
  const auto segment_of = items.ints(zn::kSegmentOfMonomer);
  for (i32 i = 1; i <= n.nmon; ++i) species[at.seg + i - 1] = kin::mapped_segment(segment_of(monomers(i)));
  enter(zn::kAgents, at.agent);
  enter(zn::kSolvents, at.sol);
  enter(zn::kPoisons, at.poison);
  enter(zn::kPoisoningProducts, at.byp);
  enter(zn::kHydrogen, at.h2);
  species[at.pol] = items.single(zn::kPolymer);
  enter(zn::kDonors, at.donor);
  enter(zn::kTdbSegments, at.tdb);

  auto id = [&](i32 c) { return rt::Ident8{args.component_ids + 2 * (c - 1)}; };
  const KindWalker walker(items, at, trv::host::Vec<i32>(species), n);
  for (int code = 1; code < kSiteFormation; ++code) {
    const auto& kw = words(code);
    if (!(items.single(kw.count) > 0) || !condition_holds(code, n)) continue;
    const Kind& kind = kKind[static_cast<std::size_t>(code)];
    const kin::RealArray k0 = items.reals(kw.k0), eact = items.reals(kw.eact), ord = items.reals(kw.ord);
    walker.walk(code, 1, [&](const Combination& c) {
      const double k = k0(c.element), e = eact(c.element), o = ord(c.element);
      if (k == 0.0) return;
      report.before_row();
      char keyword[13] = "            ";  // the keyword in its 12 columns
      for (int i = 0; i < 12 && kind.keyword[i] != '\0'; ++i) keyword[i] = kind.keyword[i];
      if (code == kCocatPoison)
        rt::write(unit, kNoSiteRow, keyword, id(c.keyed_by), id(species[c.species[1] - 1]), k, e, o);
      else if (code == kDeactSpon)
        rt::write(unit, kSiteRow, keyword, c.site, k, e, o);
      else if (c.member[1] == 0)
        rt::write(unit, kSingleRow, keyword, c.site, id(c.keyed_by), k, e, o);
      else
        rt::write(unit, kPairRow, keyword, c.site, id(c.keyed_by), id(species[c.species[1] - 1]), k, e, o);
    });
  }
}
