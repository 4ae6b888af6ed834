// TRV_EMUL: the emulsion kinetics entry.
#include "kinetics/emulsion/entry.h"

#include "components/polymers_record.h"
#include "kinetics/emulsion/core.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "runtime/message.h"

using trv::host::i32;

void TRV_EMUL(TRV_KINETICS_PARAMS) {
  namespace kin = trv::kinetics;
  namespace em = trv::kinetics::em;
  namespace emu = trv::emulsion;
  const auto k = TRV_KINETICS_ARGS;
  const auto set = kin::ReactionSetBlock::locate(*k.set_id);
  // The gel-effect routine finds the set's user routine here, also after a
  // by-passed call.
  kin::crxemv.user_routine_word = set.user_routine_location();
  const i32 lipack = set.ipack_length();
  const i32 lrpack = set.rpack_length();
  const kin::PackedData packed = set.packed();

  if (!trv::polymers::have_record()) {
    trv::msg::issue(trv::host::name8("EMUL"), 3, 1, trv::msg::kinetics_entry_family(),
                    "6X \"POLYMER PARAGRAPH NOT FOUND; \" \"EMULSION KINETICS ROUTINE BY-PASSED.\"");
    return;
  }
  const auto seglst = trv::polymers::seglst();

  const kin::ReactionItems items = set.items(kin::emulsion_table());
  emu::CoreCounts n;
  n.n = emu::SpeciesCounts{items.list(em::kInitiators).size(),
                           items.list(em::kCatalysts).size(),
                           items.list(em::kPartners).size(),
                           items.list(em::kAqueousPartners).size(),
                           items.single(em::kAqueousCatalyst) >= 1 ? 1 : 0,
                           items.list(em::kMonomers).size(),
                           items.list(em::kAgents).size(),
                           items.single(em::kDispersant) >= 1 ? 1 : 0,
                           items.list(em::kInhibitors).size()};
  n.npolymer = 1;
  n.nseg = seglst.size();
  const auto work = emu::CoreWork::from(k, set.work_offsets());

  // Each monomer, its segment (the map entry as input) and the segment's
  // position in the segment list (0 when it is not listed).
  const auto monomers = items.list(em::kMonomers);
  const auto segment_of = items.ints(em::kSegmentOfMonomer);
  for (i32 i = 1; i <= n.n.m; ++i) {
    const i32 c = monomers(i);
    const i32 seg = segment_of(c);
    work.monomer(i) = c;
    work.segment(i) = seg;
    work.segpos(i) = seglst.position(seg);
  }

  // The k0 vectors of the three phase codes start from 0: a constant that
  // no block of a code addresses does not occur in that phase.
  const i32 nrx = emu::RateLayout(n.n).length();
  for (const auto& k0 : work.k0)
    for (i32 e = 1; e <= nrx; ++e) k0(e) = 0.0;

  const emu::CorePacked data{&lipack, packed.ipack_address(1), &lrpack, packed.rpack_address(1)};
  emu::EMU01(k, data, work, n);
}
