// The polymer attributes a kinetics model reads and writes, located for the
// set's polymer on every call (a position of 0 or less: the polymer lacks
// the attribute).
#pragma once

#include <span>
#include <string_view>

#include "components/attributes.h"
#include "runtime/message.h"

namespace trv::kinetics {

struct PolymerAttributes {
  attr::Attribute dpn, mwn, zmom, smom, tmom, sflow, sfrac, lzmom, lfmom, lsmom, lsflow, lsfrac,
      leflow, lefrac, lcb, scb;
  explicit PolymerAttributes(host::i32 cp)
      : dpn(attr::locate(cp, attr::kDpn)),
        mwn(attr::locate(cp, host::name8("MWN"))),
        zmom(attr::locate(cp, attr::kZmom)),
        smom(attr::locate(cp, attr::kSmom)),
        tmom(attr::locate(cp, attr::kTmom)),
        sflow(attr::locate(cp, attr::kSflow)),
        sfrac(attr::locate(cp, attr::kSfrac)),
        lzmom(attr::locate(cp, host::name8("LZMOM"))),
        lfmom(attr::locate(cp, host::name8("LFMOM"))),
        lsmom(attr::locate(cp, host::name8("LSMOM"))),
        lsflow(attr::locate(cp, host::name8("LSFLOW"))),
        lsfrac(attr::locate(cp, host::name8("LSFRAC"))),
        leflow(attr::locate(cp, host::name8("LEFLOW"))),
        lefrac(attr::locate(cp, host::name8("LEFRAC"))),
        lcb(attr::locate(cp, host::name8("LCB"))),
        scb(attr::locate(cp, host::name8("SCB"))) {}
};

// A required attribute the polymer lacks ends the call without rates: the
// driver's message of that number (class 1) from its own table of texts.
struct MissingAttributeText {
  host::i32 number;
  std::string_view lines;
};
inline void missing_attribute(const host::Name8& routine, host::i32 number,
                              std::span<const MissingAttributeText> texts) {
  for (const auto& t : texts)
    if (t.number == number) {
      msg::issue(routine, 1, number, msg::kinetics_core_family(), t.lines);
      return;
    }
}

}  // namespace trv::kinetics
