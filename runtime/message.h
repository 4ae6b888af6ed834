// Issuing a message by the host's message-check protocol:
//   1. ask WDL_IRRCHK with the routine's name, class, number and its family's
//      level, qualifiers, flag and heading option;
//   2. when the answer is 1, write the message's lines into WDL_ERROUT from
//      line 1 (a second write continues on the line after the last one
//      written) and call WDL_ERRPRT with the number of lines;
//   3. whatever the answer, the caller carries on with the action announced.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/wendal.h"
#include "runtime/format.h"

namespace trv::msg {

using host::i32;
using host::Name8;

// Arguments 4 to 8 of the message check, fixed per family of routines.
struct Family {
  i32 level;
  i32 q1;
  i32 q2;
  i32 flag;
  i32 heading;
};

// The families of routines and the arguments 4 to 8 they hand to the check.
// Each reads the host's words at the call: make the family where the message
// is issued.
//   GMNRTL, GMPL, GMFH01, GMFLOR, GMUFVA, VLPTAI, and the equations of state
//   (missing parameters, infeasible solution, convergence difficulty):
//   KDIAG, IMISS, 0, 1, ERRTWO 20
Family activity_family(i32 kdiag);
//   GMPLUF, GMUFV: KDIAG, ERRTWO 54, ERRTWO 55, 1, ERRTWO 20
Family unifac_family(i32 kdiag);
//   GM08: KDIAG, PPRIV 7, 0, 1, ERRTWO 20
Family electrolyte_family(i32 kdiag);
//   MUP01, MUVKPP: KDIAG, IMISS, 0, 1, 2
Family viscosity_family(i32 kdiag);
//   MUP201: KDIAG, ERRTWO 54, ERRTWO 55, 1, 2
Family viscosity_mixture_family(i32 kdiag);
//   parameter set-ups (VLP01I, VLP02I, HLP01I, GLP01I, ESP01I, CPP01I,
//   TM001I, TG001I, HMU01I): GLOBAL 6, IMISS, 0, 1, 2
Family setup_family();
//   FH01I, and the equations of state's binary-symmetry messages:
//   GLOBAL 11, IMISS, 0, 1, 2
Family fh_symmetry_family();
//   GMFHI: GLOBAL 11, IMISS, 0, 1, ERRTWO 20
Family gmfh_symmetry_family();
//   POLSEM (and the input translations and after-input checks written like
//   it, ZRXNSB): GLOBAL 6, IMISS, 0, 0, 2
Family polsem_family();
//   segment-based driver and rates SBPOWL, SBRATE: KDIAG, IMISS, 0, 0, 2
Family segment_based_family(i32 kdiag);
//   kinetics entries FRAD, EMUL: GLOBAL 6, GLOBAL 46, IMISS, 0, 2
Family kinetics_entry_family();
//   kinetics cores FRA01, GELEFF, EMU01: GLOBAL 18, GLOBAL 45, IMISS, 0, 2
Family kinetics_core_family();
//   emulsion phase split PPART1, PPART2, PPART3: GLOBAL 18, IMISS, 0, 0, 2
Family phase_split_family();

// A message being issued.  Converts to true when the check said it is due;
// writes are ignored otherwise.  The lines written are printed by print() or,
// at the latest, when the message goes out of scope; never more than once,
// never more than the buffer's 10 lines (lines beyond are dropped, as are
// characters beyond column 80).
// Tag of a message written whatever the check answers (the check is still
// asked, for the host's count): the continuation of a listing that the
// first check already let through.
struct Regardless {};
inline constexpr Regardless regardless{};

class Message {
 public:
  Message(const Name8& routine, i32 cls, i32 number, const Family& family);
  Message(const Name8& routine, i32 cls, i32 number, const Family& family, Regardless);
  ~Message();
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
  explicit operator bool() const { return due_; }
  // One formatted write into the buffer, from the line after the last one
  // written.
  template <class... A>
  Message& write(std::string_view format, const A&... a) {
    if (due_) {
      rt::detail::Items<A...> items(a...);
      write_items(format, items.span());
    }
    return *this;
  }
  // Prints the lines written (WDL_ERRPRT with their count); once, and not at
  // all when nothing was written.
  void print();
  // Prints the lines written so far and starts again from buffer line 1: a
  // long message (a report) goes out in pieces, each printed alone.
  void print_and_restart();
  int lines() const { return lines_; }

 private:
  void write_items(std::string_view format, std::span<const rt::Item> items);
  bool due_;
  bool printed_ = false;
  int lines_ = 0;
};

// The common case: one write, then print.  Returns whether it was due.
template <class... A>
bool issue(const Name8& routine, i32 cls, i32 number, const Family& family,
           std::string_view format, const A&... a) {
  Message m(routine, cls, number, family);
  if (!m) return false;
  m.write(format, a...);
  m.print();
  return true;
}

}  // namespace trv::msg
