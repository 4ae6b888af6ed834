// TRV_FRAD: the free-radical kinetics entry.
#include "kinetics/freeradical/entry.h"

#include "components/polymers_record.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/freeradical/driver.h"
#include "runtime/message.h"

using trv::host::i32;

// Prepares one rate evaluation of a reaction set and hands it to the driver. It locates the set,
// stores the location of its user routine in shared state, and gives up with a message when no
// polymer record exists. Otherwise it counts the species lists, slices the work arrays, fills the
// monomer-to-segment positions and calls FRA01, which relies on all of these being ready.
void TRV_FRAD(TRV_KINETICS_PARAMS) {
  namespace kin = trv::kinetics;
  namespace fr = trv::kinetics::fr;
  const auto k = TRV_KINETICS_ARGS;
  const auto set = kin::ReactionSetBlock::locate(*k.set_id);
  // The gel-effect routine finds the set's user routine here, also after a
  // by-passed call.
  kin::crxemv.user_routine_word = set.user_routine_location();
  const i32 lipack = set.ipack_length();
  const i32 lrpack = set.rpack_length();
  const kin::PackedData packed = set.packed();

  if (!trv::polymers::have_record()) {
    trv::msg::issue(trv::host::name8("FRAD"), 3, 1, trv::msg::kinetics_entry_family(),
                    "6X \"POLYMER PARAGRAPH NOT FOUND; \" \"FREE RADICAL KINETICS ROUTINE BY-PASSED.\"");
    return;
  }
  const auto seglst = trv::polymers::seglst();

  const kin::ReactionItems items = set.items(kin::free_radical_table());
  // The initialiser is positional, so its order must follow the fields of DriverCounts; swapping
  // two entries would still compile.
  const trv::freeradical::DriverCounts n{
      items.list(fr::kInitiators).size(), items.list(fr::kCatalysts).size(),
      items.list(fr::kPartners).size(),   items.list(fr::kMonomers).size(),
      items.list(fr::kAgents).size(),     items.list(fr::kSolvents).size(),
      items.list(fr::kInhibitors).size(), 1,
      seglst.size()};
  const auto work = trv::freeradical::DriverWork::from(k, set.work_offsets());

  // Each monomer's segment by its position in the segment list; 0 when the
  // segment is not listed.
  const auto monomers = items.list(fr::kMonomers);
  const auto segment_of = items.ints(fr::kSegmentOfMonomer);
  // The segment table is indexed by the monomer's component number, not by i. If monomer 2 has its
  // segment third in the list, segpos(2) becomes 3.
  for (i32 i = 1; i <= n.m; ++i) work.segpos(i) = seglst.position(segment_of(monomers(i)));

  // The two lengths are passed as addresses of locals, so this bundle is valid only until the
  // routine returns.
  const trv::freeradical::DriverPacked data{&lipack, packed.ipack_address(1), &lrpack,
                                            packed.rpack_address(1)};
  trv::freeradical::FRA01(k, data, work, n);
}
