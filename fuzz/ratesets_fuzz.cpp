// Arbitrary calls of the rates of named reaction sets, TRV_SRXINI and
// TRV_SRXIZN, on the styrene/AIBN case with an ionic set beside it: the fuzz
// bytes choose the entry, the phase letter, the set names (the case's, a
// missing one, a blank one, any 8 bytes), the component entries (0,
// negative, beyond the components, repeated) and their fractions, the
// polymer and catalyst numbers, the segment entries, the attributes named
// (carried, not carried, any name) with their values, and the caller's
// number of site types.
//
// Every output array is sized exactly as the call says, so that a write
// past one is reported; the work array outside live blocks is poisoned, and
// `make fuzz` runs on a host that moves the library's blocks at every
// allocation.  Beyond that the target checks that the host saw no protocol
// error and that IERR is one of the entry's codes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "examples/host/styrene_aibn.h"
#include "fuzz/fuzz_bytes.h"
#include "hostsim/hostsim.h"
#include "hostsim/named_sets.h"
#include "kinetics/ratesets/entry.h"

namespace {

using hostsim::i32;
using hostsim::NamedSetsCall;

double fraction(fuzz::Bytes& in) { return static_cast<double>(in.byte()) / 255.0; }

i32 number(fuzz::Bytes& in) {
  const std::uint8_t b = in.byte();
  if (b < 200) return static_cast<i32>(b % (hostsim::ncomp() + 3)) - 1;  // -1 .. NCC + 1
  return in.word();
}

std::string name(fuzz::Bytes& in, const std::vector<std::string>& known) {
  const std::uint8_t b = in.byte();
  if (b < 200) return known[b % known.size()];
  std::string s(8, ' ');
  for (char& c : s) c = static_cast<char>(in.byte());
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  hostsim::reset();
  const styrene::Case c = styrene::setup();
  hostsim::ionic_set("IONIC").pack();
  // A caller may list the segment as a component: the host has a volume for it.
  hostsim::set_liquid_volume(c.seg, styrene::kVPolymer);

  NamedSetsCall n;
  const bool sites = in.byte() & 1;
  const char phases[] = {'L', 'V', 'l', 'v', 'X', ' '};
  n.phase = std::string(1, phases[in.byte() % 6]);
  const std::vector<std::string> sets = {"STY-AIBN", "IONIC", "NOSUCH", ""};
  for (int k = in.byte() % 4; k > 0; --k) n.sets.push_back(name(in, sets));
  for (int k = in.byte() % 7; k > 0; --k) n.component_number(number(in), fraction(in));
  n.polymer = in.byte() < 200 ? c.ps : number(in);
  n.catalyst = number(in);
  for (int k = in.byte() % 4; k > 0; --k) n.segments.push_back(in.byte() < 128 ? c.seg : number(in));
  n.nsite = in.byte() % 4;
  n.t = 300.0 + fraction(in) * 100.0;
  n.p = 1.0e5;
  const std::vector<std::string> attributes = {"ZMOM", "SMOM", "SFLOW", "LSFLOW", "TMOM", "SZMOM"};
  const std::size_t ld = sites ? static_cast<std::size_t>(n.nsite) : 1;
  const std::size_t nsege = n.segments.size();
  for (int k = in.byte() % 4; k > 0; --k)
    n.attribute(name(in, attributes), std::vector<double>(ld, fraction(in)));
  for (int k = in.byte() % 3; k > 0; --k)
    n.segment_attribute(name(in, attributes), std::vector<double>(nsege * ld, fraction(in)));
  if (sites) {
    for (int k = in.byte() % 3; k > 0; --k) n.catalyst_attribute(name(in, attributes), {fraction(in)});
    for (int k = in.byte() % 3; k > 0; --k)
      n.catalyst_site_attribute(name(in, attributes), std::vector<double>(ld, fraction(in)));
    n.call(TRV_SRXIZN);
  } else {
    n.call(TRV_SRXINI);
  }

  if (!hostsim::protocol_errors().empty()) {
    std::fprintf(stderr, "protocol error: %s\n", hostsim::protocol_errors().front().c_str());
    std::abort();
  }
  if (n.ierr != 0 && n.ierr != 1 && n.ierr != 2) {
    std::fprintf(stderr, "IERR %d\n", n.ierr);
    std::abort();
  }
  return 0;
}
