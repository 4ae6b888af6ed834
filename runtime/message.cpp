// Issuing messages by the host's message-check protocol.
#include "runtime/message.h"

namespace trv::msg {
namespace {

constexpr int kLineWidth = 80;  // WDL_ERROUT: 10 lines of 80 characters
constexpr int kLines = 10;

i32 errtwo(int w) { return host::errtwo_area().word(w); }
i32 global(int w) { return host::global_area().word(w); }

}  // namespace

// Only an answer of exactly 1 makes the message due. With any other answer, write() and both print
// calls do nothing.
Message::Message(const Name8& routine, i32 cls, i32 number, const Family& family)
    : due_(WDL_IRRCHK(routine.w, cls, number, family.level, family.q1, family.q2, family.flag,
                      family.heading) == 1) {}

Message::Message(const Name8& routine, i32 cls, i32 number, const Family& family, Regardless)
    : due_(true) {
  (void)WDL_IRRCHK(routine.w, cls, number, family.level, family.q1, family.q2, family.flag,
                   family.heading);
}

// After an explicit print(), printed_ turns this call into a no-op; after print_and_restart(), it
// prints only lines written since.
Message::~Message() { print(); }

void Message::write_items(std::string_view format, std::span<const rt::Item> items) {
  if (lines_ >= kLines) return;
  // lines_ doubles as the zero-based index of the next free line: with 2 lines written, the next
  // record starts at byte 160, the third line.
  char* line = reinterpret_cast<char*>(WDL_ERROUT) + kLineWidth * lines_;
  // Passing only the remaining room keeps lines_ at 10 or below: with 8 lines used, at most 2 more
  // records are rendered.
  lines_ += rt::render(line, kLineWidth, kLines - lines_, format, items);
}

void Message::print() {
  if (!due_ || printed_ || lines_ == 0) return;
  printed_ = true;
  const i32 n = lines_;
  WDL_ERRPRT(n);
}

void Message::print_and_restart() {
  if (!due_ || printed_ || lines_ == 0) return;
  const i32 n = lines_;
  WDL_ERRPRT(n);
  // printed_ stays false, so later lines can still go out: 10 lines, a restart and 3 more give
  // WDL_ERRPRT counts of 10, then 3.
  lines_ = 0;
}

// --- families ----------------------------------------------------------------

Family activity_family(i32 kdiag) { return {kdiag, host::imiss(), 0, 1, errtwo(20)}; }
Family unifac_family(i32 kdiag) { return {kdiag, errtwo(54), errtwo(55), 1, errtwo(20)}; }
Family electrolyte_family(i32 kdiag) {
  return {kdiag, host::Area(WDL_PPRIV).word(7), 0, 1, errtwo(20)};
}
Family viscosity_family(i32 kdiag) { return {kdiag, host::imiss(), 0, 1, 2}; }
Family viscosity_mixture_family(i32 kdiag) { return {kdiag, errtwo(54), errtwo(55), 1, 2}; }
Family setup_family() { return {global(6), host::imiss(), 0, 1, 2}; }
Family fh_symmetry_family() { return {global(11), host::imiss(), 0, 1, 2}; }
Family gmfh_symmetry_family() { return {global(11), host::imiss(), 0, 1, errtwo(20)}; }
Family polsem_family() { return {global(6), host::imiss(), 0, 0, 2}; }
Family segment_based_family(i32 kdiag) { return {kdiag, host::imiss(), 0, 0, 2}; }
// The braces fill Family by position; two global words come first here, so IMISS lands in q2
// instead of q1.
Family kinetics_entry_family() { return {global(6), global(46), host::imiss(), 0, 2}; }
Family kinetics_core_family() { return {global(18), global(45), host::imiss(), 0, 2}; }
Family phase_split_family() { return {global(18), host::imiss(), 0, 0, 2}; }

}  // namespace trv::msg
