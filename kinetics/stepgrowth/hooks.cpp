// The step-growth component and attribute hooks.  A component takes part in
// a set when it is the model's polymer, one of its species or oligomers,
// has a coefficient in a user reaction, or is on the set's further list; a
// set supplies the rates of its polymer's segment flows and zeroth moment,
// and of the ten user attributes of any component.
#include <cmath>

#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/felgra.h"
#include "host/wendal.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/stepgrowth/entry.h"
#include "kinetics/stepgrowth/generator.h"
#include "kinetics/stepgrowth/model_block.h"
#include "kinetics/stepgrowth/packed_rates.h"
#include "runtime/message.h"

namespace {

using trv::host::i32;
using trv::host::Name8;
namespace kin = trv::kinetics;
namespace sgm = trv::stepgrowth;

bool no_polymers(const Name8& routine) {
  if (trv::polymers::have_record()) return false;
  trv::msg::issue(routine, 3, 1, trv::msg::polsem_family(),
                  R"(6X "POLYMER PARAGRAPH NOT FOUND; " "STEP GROWTH REACTIONS MODEL NOT USED.")");
  return true;
}

bool takes_part(const kin::NamedComponentHook& h) {
  const i32 c = h.hook.component;
  const sgm::ModelBlock model = sgm::ModelBlock::of_set(h.set);
  if (model.usable()) {  // an unusable block holds no lists
    if (c == model.polymer()) return true;
    for (i32 s = 1; s <= model.species_count(); ++s)
      if (model.species(s) == c) return true;
  }
  // The user reactions: every STOIC row, whatever the number of POWLAW-EXP
  // entries.
  const sgm::PowerLawReactions u(h.hook.packed);
  if (c >= 1 && c <= u.ncomp()) {
    const double rsmall = trv::host::rsmall();
    for (i32 j = 1; j <= u.nu(); ++j)
      if (std::abs(u.coefficient(j, c)) > rsmall) return true;
  }
  if (model.usable()) {  // an unusable block holds no lists
    const auto olg = trv::polymers::olgrec();
    if (olg.size() >= 1)
      for (i32 j = 1; j <= model.oligomer_count(); ++j) {
        const i32 p = model.oligomer_position(j);
        if (p >= 1 && p <= olg.size() && olg(p) == c) return true;
      }
  }
  const kin::ItemList further(h.hook.packed, kin::step_growth_table().position(kin::sg::kFurtherComponents));
  if (further.count() > 0 && further.count() < trv::host::imiss())
    for (i32 i = 1; i <= further.count(); ++i)
      if (further(i) == c) return true;
  return false;
}

constexpr Name8 kUserAttributes[] = {
    trv::host::name8("CAUSRA"), trv::host::name8("CAUSRB"), trv::host::name8("CAUSRC"), trv::host::name8("CAUSRD"),
    trv::host::name8("CAUSRE"), trv::host::name8("CAUSR1"), trv::host::name8("CAUSR2"), trv::host::name8("CAUSR3"),
    trv::host::name8("CAUSR4"), trv::host::name8("CAUSR5"),
};

}  // namespace

void TRV_SGPACK(const i32* id, const i32& k, const i32& r, const i32& component, i32& flag) {
  if (no_polymers(trv::host::name8("SGPACK"))) return;
  if (trv::host::is_true(FGR_ISSEG(component))) return;  // segments never take part directly
  if (takes_part(kin::NamedComponentHook::from(id, k, r, component, flag))) flag = 1;
}

void TRV_SGCAPK(const i32* id, const i32&, const i32&, const i32& a, const i32&, const i32& component,
                const i32& attribute, i32& flag) {
  const auto h = kin::NamedAttributeHook::from(id, a, component, attribute, flag);
  Name8 name{{0, 0}};
  CVK_CAID(*h.attribute_table, h.component, h.attribute, name.w);
  if (no_polymers(trv::host::name8("SGCAPK"))) return;
  const sgm::ModelBlock model = sgm::ModelBlock::of_set(h.set);
  if (model.usable() && component == model.polymer() &&
      (sgm::same_name(name, trv::host::name8("ZMOM")) || sgm::same_name(name, trv::host::name8("SFLOW")))) {
    flag = 1;
    return;
  }
  flag = 0;
  for (const Name8& u : kUserAttributes)
    if (sgm::same_name(name, u)) flag = 1;
}
