// TRV_IONI: the ionic kinetics entry.
#include "kinetics/ionic/entry.h"

#include "components/polymers_record.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/ionic/core.h"
#include "runtime/message.h"

using trv::host::i32;

void TRV_IONI(TRV_KINETICS_PARAMS) {
  namespace kin = trv::kinetics;
  namespace io = trv::kinetics::io;
  const auto k = TRV_KINETICS_ARGS;
  const auto set = kin::ReactionSetBlock::locate(*k.set_id);
  if (!trv::polymers::have_record()) {
    // The line is 83 characters: its second part goes on a line of its own.
    trv::msg::issue(trv::host::name8("IONI"), 3, 1, trv::msg::kinetics_entry_family(),
                    "6X \"POLYMER PARAGRAPH NOT FOUND; \" / 6X \"IONIC POLYMERIZATION KINETICS "
                    "ROUTINE BY-PASSED.\"");
    return;
  }
  const auto record = trv::polymers::record();
  const auto seglst = trv::polymers::seglst(record);
  const kin::ReactionItems items = set.items(kin::ionic_table());
  const auto list_size = [&](int i) {
    return items.list(io::kSpeciesLists[static_cast<std::size_t>(i)]).size();
  };
  trv::ionic::Counts n;
  n.na = list_size(0), n.nb = list_size(1), n.nc = list_size(2);
  n.nd = list_size(3), n.ne = list_size(4), n.nf = list_size(5);
  n.nmon = items.monomer_item(io::kMonomers).size();
  n.nseg = seglst.size();
  n.nsite = trv::polymers::plmcnt(record).site_types();
  const auto w = trv::ionic::Work::from(k, set.work_offsets());

  // Each monomer's segment by its position in the segment list; 0 when the
  // segment is not listed.
  const auto segment_of = items.ints(io::kMonomerSegments);
  for (i32 i = 1; i <= n.nmon; ++i) w.segpos(i) = seglst.position(segment_of(i));
  trv::ionic::IONC(k, items, w, n);
}
