// Storage and fillers of the six layout tables.
#include "kinetics/framework/layout_tables.h"

#include "host/vantry.h"

namespace trv::kinetics {
namespace {

// The four tables private to the library: zero until their first fill.
struct PrivateTables {
  i32 crxnzn[zn::kWords];
  i32 crxnio[io::kWords];
  i32 crxnsg[sg::kWords];
  i32 crxnsb[sb::kWords];
};
constinit PrivateTables tables{};

// Stores every word an item names.  Words that no item names (word 14 of
// the ionic table) are left as they are.
template <std::size_t M>
void store(i32* table, const std::array<LayoutItem, M>& items) {
  for (const LayoutItem& it : items) table[it.word - 1] = it.position;
}

}  // namespace

void FRCIPP() { store(VNT_CRXNFR, kFreeRadicalItems); }
void EMCIPP() { store(TRV_CRXNEM, kEmulsionItems); }
void ZNCIPP() { store(tables.crxnzn, kZieglerNattaItems); }
void IOCIPP() { store(tables.crxnio, kIonicItems); }
void SGCIPP() { store(tables.crxnsg, kStepGrowthItems); }
void SBCIPP() { store(tables.crxnsb, kSegmentBasedItems); }

void store_step_growth_word(int word, i32 value) { tables.crxnsg[word - 1] = value; }

LayoutTable free_radical_table() { return LayoutTable(VNT_CRXNFR, fr::kWords); }
LayoutTable emulsion_table() { return LayoutTable(TRV_CRXNEM, em::kWords); }
LayoutTable ziegler_natta_table() { return LayoutTable(tables.crxnzn, zn::kWords); }
LayoutTable ionic_table() { return LayoutTable(tables.crxnio, io::kWords); }
LayoutTable step_growth_table() { return LayoutTable(tables.crxnsg, sg::kWords); }
LayoutTable segment_based_table() { return LayoutTable(tables.crxnsb, sb::kWords); }

}  // namespace trv::kinetics

void TRV_MLCIPP() {
  using namespace trv::kinetics;
  SGCIPP();
  FRCIPP();
  ZNCIPP();
  EMCIPP();
  SBCIPP();
  IOCIPP();
}
