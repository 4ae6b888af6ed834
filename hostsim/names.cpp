// The emulated host's names: packing a name into integer words (WDL_CS2INT)
// and the host's list of reaction-set names searched with WDL_FIANY.
//
// The reaction-set name list is an integer block named by root word 196:
// word 0 holds the number of entries n, entry p (p = 1 .. n) the 8-character
// name at words 2p-1 and 2p.  Entry p is the set whose identifier is p, so
// that the position WDL_FIANY finds is the identifier a caller hands to the
// kinetics entries; entries no set uses are blank.
#include <algorithm>
#include <cstring>
#include <string>

#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;

namespace {
constexpr int kSetNamesWord = 196;

std::string pad(const std::string& s) {
  std::string n = s.substr(0, 8);
  n.resize(8, ' ');
  return n;
}
}  // namespace

void register_set_name(i32 id, const std::string& name) {
  if (id < 1) return protocol_error("register_set_name: identifier below 1");
  const i32 old = root_word(kSetNamesWord);
  const i32 n_old = old > 0 ? host::IB(int_loc(old)) : 0;
  i32 label = old;
  if (id > n_old) {
    // A longer list: copy the entries, blank the new ones.
    label = alloc_ints(2 * id + 1);
    const i32 L = int_loc(label);
    host::IB(L) = id;
    for (i32 w = 1; w <= 2 * id; ++w) std::memcpy(host::ib_address(L + w), "    ", 4);
    if (old > 0) {
      const i32 O = int_loc(old);
      for (i32 w = 1; w <= 2 * n_old; ++w) host::IB(L + w) = host::IB(O + w);
      WDL_ATFREE(old);
    }
    set_root_word(kSetNamesWord, label);
  }
  const std::string n = pad(name);
  std::memcpy(host::ib_address(int_loc(label) + 2 * id - 1), n.data(), 8);
}

i32 set_names_label() { return root_word(kSetNamesWord); }

}  // namespace hostsim

using hostsim::i32;

extern "C" {

// Packs nchar characters of a name into integer words, four characters a
// word: the target's words are blanked first, then filled in character
// order.  The third argument is not read.
void WDL_CS2INT(const i32& nchar, const char* name, const i32& /*nwords*/, i32* target) {
  if (nchar < 0) return hostsim::protocol_error("WDL_CS2INT: negative character count");
  const i32 words = (nchar + 3) / 4;
  std::memset(target, ' ', 4 * static_cast<std::size_t>(words));
  std::memcpy(target, name, static_cast<std::size_t>(nchar));
}

// Position of a packed 8-character name (two words) in the name list of an
// integer block: word 0 the number of entries, entry p at words 2p-1, 2p.
// Mode -4 is the form every caller uses; 0 when the name is not listed.
void WDL_FIANY(const i32& label, const i32& mode, const i32* name, i32& pos) {
  pos = 0;
  if (mode != -4) return hostsim::protocol_error("WDL_FIANY: mode " + std::to_string(mode));
  const i32 L = WDL_LOCATI(label);
  if (L == 0) return;
  const i32 n = trv::host::IB(L);
  for (i32 p = 1; p <= n; ++p)
    if (trv::host::IB(L + 2 * p - 1) == name[0] && trv::host::IB(L + 2 * p) == name[1]) {
      pos = p;
      return;
    }
}

}  // extern "C"
