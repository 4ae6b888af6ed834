// The emulated host's message check, message printing, output units and
// user-routine calls.
#include <cstring>
#include <string>

#include "host/wendal.h"
#include "hostsim/state.h"
#include "runtime/units.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

void set_message_policy(std::function<i32(const CheckCall&)> policy) {
  state().policy = std::move(policy);
}
const std::vector<CheckCall>& check_calls() { return state().checks; }
const std::vector<Printed>& printed_messages() { return state().printed; }
const std::vector<std::string>& unit_lines(i32 unit) { return state().units[unit]; }
void clear_captures() {
  state().checks.clear();
  state().printed.clear();
  state().units.clear();
}

i32 register_user_routine(UserRoutine r) {
  state().routines.push_back(std::move(r));
  // References are small positive integers, never addresses.
  return static_cast<i32>(state().routines.size());
}

void* dummy_argument() { return WDL_INITV + 8; }

}  // namespace hostsim

using hostsim::i32;

extern "C" {

// The message check.  A real host decides from class, level and its own
// settings; the emulated one asks the test's policy (default: every message
// is due) and records the call.
i32 WDL_IRRCHK(const i32* name, const i32& cls, const i32& number, const i32& level,
               const i32& q1, const i32& q2, const i32& flag, const i32& heading) {
  hostsim::CheckCall c;
  c.routine = hostsim::detail::words_to_string(name, 2);
  c.cls = cls;
  c.number = number;
  c.level = level;
  c.q1 = q1;
  c.q2 = q2;
  c.flag = flag;
  c.heading = heading;
  if (cls < 1 || cls > 5) hostsim::protocol_error("WDL_IRRCHK: class out of range in " + c.routine);
  auto& s = hostsim::state();
  s.checks.push_back(c);
  return s.policy ? s.policy(c) : 1;
}

// Prints lines 1..n of the message buffer, attached to the last check.
void WDL_ERRPRT(const i32& n) {
  auto& s = hostsim::state();
  hostsim::Printed p;
  if (s.checks.empty()) hostsim::protocol_error("WDL_ERRPRT without a preceding WDL_IRRCHK");
  else p.call = s.checks.back();
  if (n < 1 || n > 10) {
    hostsim::protocol_error("WDL_ERRPRT: line count " + std::to_string(n));
  }
  const int lines = std::max(0, std::min<int>(n, 10));
  for (int k = 0; k < lines; ++k) {
    std::string line(reinterpret_cast<const char*>(WDL_ERROUT) + 80 * k, 80);
    line.erase(line.find_last_not_of(' ') + 1);
    p.lines.push_back(line);
  }
  s.printed.push_back(std::move(p));
}

// The process's unit facility: records per unit, kept for the tests.
void RTL_WRITE_RECORD(const i32& unit, const char* text, const i32& length) {
  hostsim::state().units[unit].emplace_back(text, static_cast<std::size_t>(std::max(0, length)));
  hostsim::detail::count_report_line(unit, hostsim::state().units[unit].back());
}

void WDL_DOCALL(const i32& ref, void* a0, void* a1, void* a2, void* a3, void* a4, void* a5,
                void* a6, void* a7, void* a8, void* a9, void* a10, void* a11, void* a12,
                void* a13, void* a14, void* a15, void* a16, void* a17, void* a18, void* a19,
                void* a20, void* a21, void* a22, void* a23, void* a24, void* a25, void* a26,
                void* a27, void* a28, void* a29, void* a30, void* a31, void* a32, void* a33,
                void* a34, void* a35, void* a36, void* a37, void* a38, void* a39, void* a40,
                void* a41, void* a42, void* a43, void* a44, void* a45, void* a46, void* a47,
                void* a48, void* a49, void* a50, void* a51, void* a52, void* a53, void* a54,
                void* a55, void* a56, void* a57, void* a58, void* a59, void* a60, void* a61,
                void* a62, void* a63, void* a64, void* a65, void* a66, void* a67, void* a68,
                void* a69, void* a70, void* a71, void* a72, void* a73, void* a74, void* a75,
                void* a76, void* a77, void* a78, void* a79) {
  void* const args[80] = {
      a0,  a1,  a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15,
      a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31,
      a32, a33, a34, a35, a36, a37, a38, a39, a40, a41, a42, a43, a44, a45, a46, a47,
      a48, a49, a50, a51, a52, a53, a54, a55, a56, a57, a58, a59, a60, a61, a62, a63,
      a64, a65, a66, a67, a68, a69, a70, a71, a72, a73, a74, a75, a76, a77, a78, a79};
  auto& s = hostsim::state();
  // A reference designates a registered routine; anything else is refused
  // (never treated as an address).
  if (ref < 1 || ref > static_cast<i32>(s.routines.size())) {
    hostsim::protocol_error("WDL_DOCALL: unknown user routine " + std::to_string(ref));
    return;
  }
  s.routines[static_cast<std::size_t>(ref - 1)](args);
}

}  // extern "C"
