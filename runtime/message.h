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

// A message being issued.  Converts to true when the check said it is due;
// writes are ignored otherwise.
class Message {
 public:
  Message(const Name8& routine, i32 cls, i32 number, const Family& family);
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
  // Prints the lines written (WDL_ERRPRT with their count); once.
  void print();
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
