// TRV_SEGBA: the segment-based kinetics entry.
#include "kinetics/segmentbased/entry.h"

#include "kinetics/framework/arrhenius.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/segmentbased/driver.h"
#include "kinetics/segmentbased/packed.h"

// Wraps the packed data in typed views, takes the work vectors from the offset table and hands
// both to SBPOWL. The fourth vector holds component numbers, so it comes from the integer work
// array, unlike the other three.
void TRV_SEGBA(TRV_SEGBA_PARAMS) {
  namespace kin = trv::kinetics;
  namespace sbm = trv::segmentbased;
  const auto a = TRV_SEGBA_ARGS;
  const sbm::SetData set(kin::PackedData::from_hook_offsets(a.ipack_offset, a.rpack_offset));
  const kin::WorkOffsets w(a.work_table);
  const sbm::DriverWork work{w.vector(a.rw, 1), w.vector(a.rw, 2), w.vector(a.rw, 3),
                             w.vector(a.iw, 4)};
  const double inv_tref = kin::inverse_reference_temperature(set.reference_temperature());
  sbm::SBPOWL(a, inv_tref, set, work);
}
