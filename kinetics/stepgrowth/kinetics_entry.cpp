// TRV_STEPG: the step-growth kinetics entry.  A liquid-phase model: the
// entry checks temperature, pressure and the liquid, forms the liquid's
// molar concentrations (or has the user's routine supply them), lets the
// driver form the set's rates per unit liquid volume and adds them, times
// the reacting liquid volume, to the caller's arrays.
#include <algorithm>
#include <array>

#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/stepgrowth/entry.h"
#include "kinetics/stepgrowth/rates.h"
#include "runtime/message.h"

namespace {

using trv::host::i32;
using trv::host::Name8;
namespace kin = trv::kinetics;
namespace sgm = trv::stepgrowth;
namespace msg = trv::msg;

constexpr auto kStepg = trv::host::name8("STEPG");
constexpr const char* kBypassed = R"(6X "STEP GROWTH KINETICS ROUTINE BY-PASSED.")";

// The entry's messages: class 3, the step-growth family.
template <class... A>
void bypass(i32 number, const char* format, const A&... a) {
  msg::issue(kStepg, 3, number, msg::polsem_family(), format, a...);
}

}  // namespace

void TRV_STEPG(TRV_STEPG_PARAMS) {
  const auto a = TRV_STEPG_ARGS;
  const i32 ncc = trv::host::ncomp();
  const auto block = kin::ReactionSetBlock::locate(a.set_id);
  const kin::WorkOffsets w = block.work_offsets();
  const kin::PackedData packed = block.packed();
  const auto routines = sgm::UserRoutines::of(block);

  // The liquid-composition routine's parameter words, stored again as the
  // layout filler stores them.
  const auto table = kin::step_growth_table();
  kin::store_step_growth_word(37, table.position(11) + 2);
  kin::store_step_growth_word(38, table.position(37) + 2);
  kin::store_step_growth_word(39, table.position(5) + 1);
  kin::store_step_growth_word(40, table.position(5) + 2);
  kin::store_step_growth_word(41, table.position(7) + 1);
  auto ip = [&](int word) -> i32 { return packed.ipack(table.position(word)); };

  // The call block: the calling block's identifier and reactor model, the
  // set's identifier and its further word; words 9-10 name the user
  // routine about to be called.
  i32* sgcall = a.iwork + (w(10) - 1);
  sgcall[0] = a.block[0];
  sgcall[1] = a.block[1];
  sgcall[2] = a.block[6];
  sgcall[3] = a.block[7];
  for (int e = 1; e <= 2; ++e) sgcall[3 + e] = block.identification_word(e);
  for (int e = 5; e <= 6; ++e) sgcall[1 + e] = block.identification_word(e);
  const Name8 set_name{{sgcall[4], sgcall[5]}};

  if (!trv::polymers::have_record()) {
    bypass(1, R"(6X "POLYMER PARAGRAPH NOT FOUND; " "STEP GROWTH KINETICS ROUTINE BY-PASSED.")");
    return;
  }
  const kin::StreamVector s(a.stream, ncc);
  const trv::host::Area rglob = trv::host::rglob_area();
  const double t = s.temperature(), p = s.pressure();
  if (!(t > rglob.real(14) && t < rglob.real(13))) {
    msg::Message m(kStepg, 3, 10, msg::polsem_family());
    m.write(R"(6X "SPECIFIED TEMPERATURE (" E12.4 ") IS OUTSIDE THE " "ALLOWED BOUNDS.")", t).write(kBypassed);
    return;
  }
  if (!(p > rglob.real(16) && p < rglob.real(15))) {
    msg::Message m(kStepg, 3, 20, msg::polsem_family());
    m.write(R"(6X "SPECIFIED PRESSURE (" E12.4 ") IS OUTSIDE THE " "ALLOWED BOUNDS.")", p).write(kBypassed);
    return;
  }
  if (!(s.liquid_fraction() >= trv::host::rsmall())) {
    bypass(30, R"(6X "NO LIQUID PHASE FOUND.  STEP GROWTH KINETICS " "ROUTINE BY-PASSED.")");
    return;
  }

  // A set the generator made no model for has no rates.
  const sgm::ModelBlock model = sgm::ModelBlock::of_set(set_name);
  if (!model.present()) return;
  // A routine the input names but the host cannot call: nothing is formed.
  for (auto r : {sgm::UserRoutine::kKinetics, sgm::UserRoutine::kRateConstants, sgm::UserRoutine::kLiquid})
    if (routines.named(r) && routines.reference(r) < 1) {
      const Name8 n = routines.name(r);
      bypass(40, R"(6X "USER ROUTINE " 2A4 " NOT FOUND.  STEP GROWTH KINETICS ROUTINE BY-PASSED.")",
             trv::rt::Ident8{n.w});
      return;
    }

  // Concentrations, kmol/m3, from a clean array.
  trv::host::Vec<double> c(a.rwork + (w(3) - 1));
  for (i32 i = 1; i <= ncc; ++i) c(i) = 0.0;
  const Name8 liquid = routines.name(sgm::UserRoutine::kLiquid);
  sgcall[8] = liquid.w[0];
  sgcall[9] = liquid.w[1];
  const auto rec = trv::polymers::record();
  const auto seg = trv::polymers::seglst(rec);
  i32 nseg = seg.size();
  i32* segments = trv::host::ib_address(std::int64_t{WDL_LOCATI(rec.label(trv::polymers::word::kSegments))} + 1);
  if (!routines.named(sgm::UserRoutine::kLiquid)) {
    CVK_UNPACK(a.xp, a.n, a.idx, c.data());
    const double rsmall = trv::host::rsmall();
    if (a.vm < rsmall || s.total_flow() < rsmall) return;
    for (i32 i = 1; i <= ncc; ++i) c(i) /= a.vm;
  } else {
    std::array<void*, 80> u;
    u.fill(trv::host::dummy_argument());
    i32 five = 5, polymer = model.polymer();
    u[0] = a.stream;
    for (int k = 0; k < 3; ++k) u[static_cast<std::size_t>(1 + k)] = a.substream[k];
    u[4] = trv::host::b_address(std::int64_t{trv::host::ipoff1().word(trv::host::kMolecularWeightWord)} + 1);
    u[5] = trv::host::ib_address(std::int64_t{trv::host::ipoff4().word(2)} + 1);
    u[6] = a.arg8;
    u[7] = a.property_option;
    u[8] = &five;
    u[9] = sgcall;
    for (int k = 0; k < 4; ++k) u[static_cast<std::size_t>(10 + k)] = a.user[k];
    u[14] = packed.ipack_address(table.position(39));
    u[15] = packed.ipack_address(ip(37));
    u[16] = packed.ipack_address(table.position(40));
    u[17] = packed.rpack_address(ip(38));
    u[18] = packed.ipack_address(table.position(6));
    u[19] = a.iwork + (w(1) - 1);
    u[20] = packed.ipack_address(table.position(7));
    u[21] = a.rwork + (w(2) - 1);
    for (int k = 0; k < 22; ++k) u[static_cast<std::size_t>(22 + k)] = a.handed[k];
    u[44] = a.rwork + (w(8) - 1);
    u[45] = a.iwork + (w(9) - 1);
    u[46] = a.component_rates;
    u[47] = a.arg43;
    u[48] = a.attribute_rates;
    u[49] = c.data();
    u[50] = a.handed[17];  // argument 33, the scale factor
    u[51] = &polymer;
    u[52] = &nseg;
    u[53] = segments;
    u[54] = a.arg49;
    u[55] = a.arg49;
    WDL_DOCALL(routines.reference(sgm::UserRoutine::kLiquid), u[0], u[1], u[2], u[3], u[4], u[5], u[6], u[7], u[8],
               u[9], u[10], u[11], u[12], u[13], u[14], u[15], u[16], u[17], u[18], u[19], u[20], u[21], u[22],
               u[23], u[24], u[25], u[26], u[27], u[28], u[29], u[30], u[31], u[32], u[33], u[34], u[35], u[36],
               u[37], u[38], u[39], u[40], u[41], u[42], u[43], u[44], u[45], u[46], u[47], u[48], u[49], u[50],
               u[51], u[52], u[53], u[54], u[55], u[56], u[57], u[58], u[59], u[60], u[61], u[62], u[63], u[64],
               u[65], u[66], u[67], u[68], u[69], u[70], u[71], u[72], u[73], u[74], u[75], u[76], u[77], u[78],
               u[79]);
  }
  if (model.polymer() == 0) return;

  // The set's own rates go to the two work vectors of the user kinetics
  // routine; the caller's arrays get V times them added, so that sets
  // evaluated into the same arrays add up.
  const sgm::RateModel m = sgm::RateModel::locate(model);
  const i32 natr = std::clamp<i32>(a.natr, 0, std::max<i32>(trv::host::ncomp_area().word(8), 0));
  trv::host::Vec<double> rates(a.rwork + (w(11) - 1));
  const kin::AttributeRates attr(a.rwork + (w(12) - 1), natr);
  void* host_args[5] = {a.substream[0], a.substream[1], a.substream[2], a.arg8, a.property_option};
  const sgm::MechanismCall call{
      s,
      host_args,
      a.user,
      a.handed,
      sgcall,
      packed,
      routines,
      ip(6),
      a.iwork + (w(1) - 1),
      ip(7),
      a.rwork + (w(2) - 1),
      a.rwork + (w(8) - 1),
      a.iwork + (w(9) - 1),
      c,
      trv::host::Vec<double>(a.rwork + (w(4) - 1)),
      trv::host::Vec<double>(a.rwork + (w(5) - 1)),
      trv::host::Vec<double>(a.rwork + (w(6) - 1)),
      trv::host::Vec<double>(a.rwork + (w(7) - 1)),
      ip(41),
      rates,
      attr,
      sgm::OligomerBalance{false, a.inlet, a.volume, a.vm * s.total_flow() * s.liquid_fraction()},
  };
  sgm::SGMECH(call, m);

  const double v = a.volume;
  for (i32 i = 1; i <= ncc; ++i) a.component_rates[i - 1] += v * rates(i);
  for (i32 e = 1; e <= natr; ++e) a.attribute_rates[e - 1] += v * attr.element(e);
}
