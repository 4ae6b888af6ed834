// TRV_ZNAT: the Ziegler-Natta kinetics entry.
#include "kinetics/zieglernatta/entry.h"

#include "components/polymers_record.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/zieglernatta/driver.h"
#include "runtime/message.h"

namespace trv::zieglernatta {
constinit EntryState znat_state{};
}  // namespace trv::zieglernatta

void TRV_ZNAT(TRV_KINETICS_PARAMS) {
  namespace kin = trv::kinetics;
  namespace zn = trv::kinetics::zn;
  using trv::host::i32;
  using namespace trv::zieglernatta;
  const auto k = TRV_KINETICS_ARGS;
  const auto set = kin::ReactionSetBlock::locate(*k.set_id);
  const i32 lipack = set.ipack_length();
  const i32 lrpack = set.rpack_length();
  const kin::PackedData packed = set.packed();

  if (!trv::polymers::have_record()) {
    trv::msg::issue(trv::host::name8("ZNAT"), 3, 1, trv::msg::kinetics_entry_family(),
                    "6X \"POLYMER PARAGRAPH NOT FOUND; \" \"ZIEGLER-NATTA KINETICS ROUTINE BY-PASSED.\"");
    return;
  }
  const auto record = trv::polymers::record();
  const auto seglst = trv::polymers::seglst(record);

  const kin::ReactionItems items = set.items(kin::ziegler_natta_table());
  auto count = [&](int word) { return items.list(word).size(); };
  const Counts n{count(zn::kCatalysts), count(zn::kCocatalysts), count(zn::kMonomers),
                 count(zn::kHydrogen),  count(zn::kAgents),     count(zn::kSolvents),
                 count(zn::kPoisons),   count(zn::kPoisoningProducts),
                 1,                     count(zn::kDonors),     seglst.size(),
                 trv::polymers::plmcnt(record).site_types(),   count(zn::kTdbSegments),
                 count(zn::kSiteFormers)};

  // Site parameters of the catalysts, by component number in CATREC: a
  // catalyst CATREC does not list, or a POLYMERS paragraph without one,
  // gives 0.  A set with more catalysts than the array holds is reported by
  // the driver.
  auto& sp = znat_state.site_parameters;
  if (n.nl > 0 && n.ncat <= kMaxCatalysts) {
    for (double& v : sp) v = 0.0;
    const auto catrec = trv::polymers::catrec(record);
    const auto catalysts = items.list(zn::kCatalysts);
    for (i32 i = 1; i <= n.ncat; ++i) {
      const i32 p = catrec.position(catalysts(i));
      if (p >= 1) sp[i - 1] = catrec.value(p);
    }
  }

  const auto work = DriverWork::from(k, set.work_offsets());
  // Each monomer's segment and each TDB segment by its position in the
  // segment list; 0 when the segment is not listed (or the map leaves the
  // monomer without one).
  const auto monomers = items.list(zn::kMonomers);
  const auto segment_of = items.ints(zn::kSegmentOfMonomer);
  for (i32 i = 1; i <= n.nmon; ++i)
    work.monomer_segment(i) = seglst.position(kin::mapped_segment(segment_of(monomers(i))));
  const auto tdb = items.list(zn::kTdbSegments);
  for (i32 t = 1; t <= n.ntdb; ++t) work.tdb_segment(t) = seglst.position(tdb(t));

  ZNA01(DriverArgs{k, kin::PackedArgs{&lipack, packed.ipack_address(1), &lrpack, packed.rpack_address(1)},
                   work, n, sp});
}
