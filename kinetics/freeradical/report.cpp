// TRV_FRRXWR: the free-radical reaction-data report.
//
// A block on the report unit naming the set, then one row per reaction of
// the 14 types whose K0 is not zero: keyword, the identifiers of the
// components the reaction is keyed by (as the host hands them in argument
// 4), and K0, EACT, VACT as stored (SI units, no conversion).  Rows follow
// the driver's keys (rate_keys.h), so that a row names the parameters the
// rates are computed with.
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/framework/report_frame.h"
#include "kinetics/freeradical/entry.h"
#include "kinetics/freeradical/rate_keys.h"
#include "runtime/format.h"

namespace {

namespace kin = trv::kinetics;
namespace fr = trv::kinetics::fr;
namespace rt = trv::rt;
using trv::host::i32;

// The keywords as printed, each in its 11-character field.
constexpr const char* kKeyword[fr::kTypes + 1] = {
    "",            "INIT-DEC   ", "INIT-CAT   ", "INIT-SP    ", "CHAIN-INI  ",
    "PROPAGATION", "CHAT-MON   ", "CHAT-POL   ", "CHAT-AGENT ", "CHAT-SOL   ",
    "B-SCISSION ", "TERM-DIS   ", "TERM-COMB  ", "INHIBITION ", "SC-BRANCH  "};

constexpr const char* kHeadingFormat =
    "/ 26X \"*** REACTION DATA ***\" // 3X \"MODEL: FREE-RAD   BLOCK: \" 2A4";
constexpr const char* kColumnsFormat =
    "/ 3X \"RATE PARAMETERS:\" // 6X \"REACTION   \" 2X \"CID1  \" 2X \"  CID2   \" 2X "
    "\"     K0     \" 2X \"    EACT    \" 2X \"    VACT    \"";
constexpr const char* kPairRow = "6X A11 2X 2A4 2X 2A4 3(2X E12.5)";
constexpr const char* kSingleRow = "6X A11 2X 2A4 2X 8X 3(2X E12.5)";

}  // namespace

void TRV_FRRXWR(TRV_REPORT_WRITER_PARAMS) {
  const auto args = TRV_REPORT_WRITER_ARGS;
  const kin::ReactionDataReport report(args.set_id, kHeadingFormat, kColumnsFormat);
  const i32 unit = report.unit();

  // Identifiers from argument 4: component c's two words at 2c-1, 2c.
  auto id = [&](i32 c) { return rt::Ident8{args.component_ids + 2 * (c - 1)}; };
  const kin::ReactionItems items(args.packed, kin::free_radical_table());
  for (int type = 1; type <= fr::kTypes; ++type) {
    const auto& words = fr::kRate[static_cast<std::size_t>(type)];
    const auto k0 = items.reals(words.k0), eact = items.reals(words.eact),
               vact = items.reals(words.vact);
    trv::freeradical::each_reaction(items, type, [&](const trv::freeradical::RateKey& key) {
      const double k = k0(key.element), e = eact(key.element), v = vact(key.element);
      if (k == 0.0) return;
      report.before_row();
      if (key.second == 0)
        rt::write(unit, kSingleRow, kKeyword[type], id(key.first), k, e, v);
      else
        rt::write(unit, kPairRow, kKeyword[type], id(key.first), id(key.second), k, e, v);
    });
  }
}
