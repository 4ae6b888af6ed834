// The emulated host's substream descriptors (CVK_MAPSBS, CVK_PID).
//
// A descriptor is an integer array: word 1 the number of substreams n, then
// three words per substream s: the 1-based position within a component row
// where the substream's block starts, and its 8-character identifier in two
// words.
#include <cstring>
#include <string>

#include "host/corvik.h"
#include "hostsim/hostsim.h"

namespace hostsim {

std::vector<i32> substream_descriptor(const std::vector<Substream>& subs) {
  std::vector<i32> d(1 + 3 * subs.size(), 0);
  d[0] = static_cast<i32>(subs.size());
  for (std::size_t s = 0; s < subs.size(); ++s) {
    d[1 + 3 * s] = subs[s].start;
    std::string id = subs[s].id.substr(0, 8);
    id.resize(8, ' ');
    std::memcpy(&d[2 + 3 * s], id.data(), 8);
  }
  return d;
}

}  // namespace hostsim

using hostsim::i32;

namespace {
bool listed(i32 s, const i32* descriptor, const char* who) {
  if (descriptor && s >= 1 && s <= descriptor[0]) return true;
  hostsim::protocol_error(std::string(who) + ": no substream " + std::to_string(s));
  return false;
}
}  // namespace

extern "C" {

i32 CVK_MAPSBS(const i32& substream, const i32* descriptor) {
  if (!listed(substream, descriptor, "CVK_MAPSBS")) return 0;
  return descriptor[1 + 3 * (substream - 1)];
}

void CVK_PID(const i32* descriptor, const i32& substream, i32* id) {
  std::memset(id, ' ', 8);
  if (!listed(substream, descriptor, "CVK_PID")) return;
  std::memcpy(id, &descriptor[2 + 3 * (substream - 1)], 8);
}

}  // extern "C"
