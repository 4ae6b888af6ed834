// The segment-based after-input check and component hook.
#include <algorithm>
#include <cmath>

#include "components/polymers_record.h"
#include "host/felgra.h"
#include "host/wendal.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/segmentbased/entry.h"
#include "kinetics/segmentbased/packed.h"
#include "runtime/message.h"

namespace trv::segmentbased {
constinit CheckState zrxnsb_state{};
}  // namespace trv::segmentbased

namespace {

using trv::host::i32;
namespace kin = trv::kinetics;
namespace msg = trv::msg;
namespace sbm = trv::segmentbased;
namespace sb = trv::kinetics::sb;

constexpr trv::host::Name8 kZrxnsb = trv::host::name8("ZRXNSB");

// Word 66 of the master block (root word 199) labels the mass-balance
// settings: the message level at integer word 0, the tolerance at real
// element 2.
constexpr int kMasterWord = 199;
constexpr int kMassBalanceWord = 66;
// A reaction whose mass sum is below this passes whatever the settings.
constexpr double kMassBalanceFloor = 0.1;

// Whether the reaction numbers of an item (at `numbers_word`; its entry
// count is the second word of `count_word`) are STOIC's: the pairs (STOIC
// reaction, entry) with equal numbers are as many as the entries when each
// entry's number is in STOIC once.  An item without entries passes.
bool numbers_consistent(const sbm::SetData& set, int numbers_word, int count_word) {
  const i32 count = set.items.position_count(count_word).count;
  if (count == 0) return true;
  const kin::IntArray numbers = set.items.ints(numbers_word);
  i32 pairs = 0;
  for (i32 r = 1; r <= set.stoic.rows(); ++r)
    for (i32 e = 1; e <= count; ++e)
      if (set.stoic.number(r) == numbers(e)) ++pairs;
  return pairs == count;
}

void read_mass_balance_settings() {
  const i32 imiss = trv::host::imiss();
  const i32 master = trv::host::locate_ints(trv::polymers::kRootLabel)(kMasterWord);
  const i32 label = trv::host::locate_ints(master)(kMassBalanceWord);
  if (label == 0 || label == imiss) return;
  const trv::host::MixedBlock settings = trv::host::locate_mixed(label);
  sbm::zrxnsb_state.level = settings.word(0);
  sbm::zrxnsb_state.tolerance = settings.real(2);
}

void mass_balance_message(i32 cls, i32 number, double sum) {
  msg::issue(kZrxnsb, cls, 8, msg::polsem_family(),
             R"f(6X "REACTION NUMBER """ I12 """ DOES NOT SATISFY" " MASS BALANCE." / 6X "THE ABSOLUTE ERROR IS " E12.5 / 6X "CHECK STOICHIOMETRY/MOLECULAR WEIGHTS.")f",
             number, sum);
}

}  // namespace

void TRV_ZRXNSB(i32* ipack, const double* rpack) {
  if (!trv::polymers::have_record()) {
    msg::issue(kZrxnsb, 2, 1, msg::polsem_family(),
               R"f(6X "POLYMER PARAGRAPH NOT FOUND. " "SEGMENT-BAS KINETICS ROUTINE BY-PASSED.")f");
    return;
  }
  const auto hook = kin::AfterInputHook::from(ipack, rpack);
  const sbm::SetData set(hook.packed);
  const sbm::ReactionMatrix& stoic = set.stoic;
  const i32 ncomp = trv::host::ncomp();
  const i32 nc = std::min(stoic.row_length(), ncomp);

  // Every reaction needs a reactant and a product.
  for (i32 r = 1; r <= stoic.rows(); ++r) {
    bool reactant = false, product = false;
    for (i32 j = 1; j <= nc; ++j) {
      reactant = reactant || stoic(r, j) < 0.0;
      product = product || stoic(r, j) > 0.0;
    }
    if (!reactant || !product)
      msg::issue(kZrxnsb, 1, 1, msg::polsem_family(),
                 R"f(6X """STOIC"" SENTENCE NOT COMPLETE: REACTANT OR " "PRODUCT COEFFICIENT MISSING")f");
  }

  // The reaction numbers of RATE-CON and POWLAW-EXP are STOIC's, each once.
  if (!numbers_consistent(set, sb::kRateConNumbers, sb::kTemperatureExponent))
    msg::issue(kZrxnsb, 1, 4, msg::polsem_family(),
               R"f(6X "REACTION NUMBERS IN ""RATE-CON"" SENTENCES ARE NOT " "CONSISTENT WITH" / 6X """STOIC"" SENTENCES")f");
  if (!numbers_consistent(set, sb::kPowlawNumbers, sb::kPowlawExponents))
    msg::issue(kZrxnsb, 1, 5, msg::polsem_family(),
               R"f(6X "REACTION NUMBERS IN ""POWLAW-EXP"" SENTENCES ARE NOT " "CONSISTENT WITH" / 6X """STOIC"" SENTENCES")f");

  // Mass balance: Σ ν_i·MW_i of every reaction, with the host's table.
  for (i32 r = 1; r <= stoic.rows(); ++r) {
    double sum = 0.0;
    for (i32 i = 1; i <= nc; ++i) sum += stoic(r, i) * trv::host::tabled_molecular_weight(i);
    const double error = std::abs(sum);
    if (error < kMassBalanceFloor) continue;
    read_mass_balance_settings();
    const sbm::CheckState& settings = sbm::zrxnsb_state;
    const i32 cls = settings.level == 1 ? 2 : 3;
    if (settings.tolerance == 1.0) {
      // A tolerance of exactly 1 is its own class: errors below 1 are
      // reported as warnings, the others at the level's class.
      mass_balance_message(error < 1.0 ? 3 : cls, stoic.number(r), sum);
    } else if (error >= settings.tolerance) {
      mass_balance_message(cls, stoic.number(r), sum);
    }
  }
}

void TRV_SBPACK(const i32& /*k*/, const i32& /*r*/, const i32& component, i32& flag) {
  // Every component takes part but a segment, which the set reaches through
  // the polymer's segment flows.  Unlike the other models' hooks this one
  // clears the flag for a segment on purpose.
  flag = 1;
  if (trv::host::is_true(FGR_ISSEG(component))) flag = 0;
}
