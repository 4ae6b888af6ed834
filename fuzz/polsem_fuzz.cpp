// Arbitrary POLYMERS paragraphs through the emulated host's input
// translation: the fuzz bytes choose the components, then one to three
// paragraphs translated one after the other on the same record, each a
// stream of sentences with codes, identifiers (components, unknown words,
// blanks, raw bytes), counts and reals.  Some sentences are then falsified:
// a header word (a start or a count) replaced, or the data cut short, so
// that counts lie about the data the host delivers.
//
// Under the sanitizers every byte of the work array outside a live block is
// poisoned, so any read or write of the library outside a block is caught.
// Beyond that the target checks what the record promises its readers: every
// list fits its block, SEGLST is ascending in 1..NC, and the host saw no
// protocol error.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "components/polymers_record.h"
#include "components/polymers_semantics.h"
#include "fuzz/fuzz_bytes.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;
using hostsim::Kind;

using fuzz::Bytes;

struct ComponentSpec {
  const char* id;
  double mw;
  Kind kind;
};
constexpr ComponentSpec kComponents[] = {
    {"STY", 104.15, Kind::Conventional},     {"EB", 106.17, Kind::Conventional},
    {"STY-SEG", 104.15, Kind::Segment},      {"PS", 1.0e5, Kind::Polymer},
    {"STY-E", 103.14, Kind::Segment},        {"EB-E", 105.16, Kind::Segment},
    {"BR3", 102.13, Kind::Segment},          {"OLIG", 520.0, Kind::Oligomer},
    {"TICL4", 189.68, Kind::Conventional},   {"BR4", 101.12, Kind::Segment},
    {"PE", 2.0e5, Kind::Polymer},            {"TEA", 114.17, Kind::Conventional},
};
constexpr int kNames = static_cast<int>(std::size(kComponents));
const char* const kAttributes[] = {"ZMOM", "SFLOW", "SFRAC", "FMOM", "SMOM", "CPSFLOW", "CVSFLOW", "MWN", "DPN"};

std::string identifier(Bytes& in) {
  const std::uint8_t b = in.byte();
  if (b < 200) return kComponents[b % kNames].id;  // known to the list, present or not
  if (b < 220) return "";                            // blank: both words 0 where allowed
  if (b < 240) return "NOPE";
  std::string raw(8, ' ');
  for (char& ch : raw) ch = static_cast<char>(in.byte());
  return raw;
}

double value(Bytes& in) {
  switch (in.byte() % 6) {
    case 0: return 0.0;
    case 1: return 1.0;
    case 2: return -3.5;
    case 3: return 1.0e35;
    default: {
      const std::uint64_t bits = (std::uint64_t(std::uint32_t(in.word())) << 32) | std::uint32_t(in.word());
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
  }
}

int entries(Bytes& in) { return in.byte() % 9; }

hostsim::Sentence sentence(Bytes& in) {
  hostsim::Paragraph p;
  const int code = in.byte() % 9;
  const int n = entries(in);
  switch (code) {
    case 1: {
      std::vector<std::string> ids;
      for (int k = 0; k < n; ++k) ids.push_back(identifier(in));
      p.polymers(ids);
      break;
    }
    case 2: {
      std::vector<std::pair<std::string, std::string>> segs;
      for (int k = 0; k < n; ++k) segs.emplace_back(identifier(in), std::to_string(in.byte() % 6));
      p.segments(segs);
      break;
    }
    case 3: {
      std::vector<hostsim::AttributeEntry> entries_;
      for (int k = 0; k < n; ++k) {
        hostsim::AttributeEntry e{identifier(in), {}};
        const int m = in.byte() % 6;
        for (int j = 0; j < m; ++j) {
          const std::uint8_t b = in.byte();
          e.names.push_back(b < 230 ? kAttributes[b % std::size(kAttributes)] : identifier(in));
        }
        entries_.push_back(e);
      }
      p.attributes(entries_);
      break;
    }
    case 4: {
      std::vector<hostsim::OligomerEntry> olig;
      for (int k = 0; k < n; ++k) {
        const std::string o = identifier(in);
        const std::string s = identifier(in);
        olig.push_back({o, s, value(in)});
      }
      p.oligomers(olig);
      break;
    }
    case 5: {
      std::vector<std::pair<std::string, double>> cats;
      for (int k = 0; k < n; ++k) {
        const std::string id = identifier(in);
        cats.emplace_back(id, value(in));
      }
      p.catalysts(cats);
      break;
    }
    case 6:
      p.sites(static_cast<i32>(in.byte() % 12) - 2);
      break;
    case 7: {
      std::vector<hostsim::DistributionRequest> reqs;
      for (int k = 0; k < n; ++k) {
        hostsim::DistributionRequest r;
        r.polymer = identifier(in);
        r.type = in.byte() % 6;
        for (i32& v : r.values) v = in.byte();
        r.value = value(in);
        reqs.push_back(r);
      }
      p.distributions(reqs);
      break;
    }
    default: {
      // A sentence of no known code, words as they come.
      hostsim::Sentence s{code == 0 ? 0 : 8 + in.byte(), {}, {}};
      for (int k = 0; k < n; ++k) s.ints.push_back(in.word());
      p.sentence(s);
      break;
    }
  }
  hostsim::Sentence s = p.sentences().back();

  // Falsify: a header word (starts and counts sit in the first six words)
  // replaced, or the data cut short.
  const std::uint8_t lie = in.byte();
  if (lie % 4 == 1 && !s.ints.empty()) {
    const std::size_t w = in.byte() % std::min<std::size_t>(6, s.ints.size());
    const std::uint8_t kind = in.byte();
    // The site count is no data length: it sizes the host's per-site
    // vectors, and the input language bounds it; it only takes small lies.
    s.ints[w] = kind < 128 || s.code == trv::polymers::kSiteSentence ? static_cast<i32>(kind % 64) - 8
                                                                     : in.word();
  } else if (lie % 4 == 2) {
    s.ints.resize(std::min<std::size_t>(s.ints.size(), in.byte() % 16));
  } else if (lie % 4 == 3) {
    s.reals.resize(std::min<std::size_t>(s.reals.size(), in.byte() % 4));
  }
  return s;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "polsem_fuzz: %s\n", what);
  std::abort();
}

void check_list(i32 label, int words_per_entry) {
  const hostsim::BlockInfo* b = hostsim::block(label);
  if (!b) fail("a record word names no block");
  const std::vector<i32> v = hostsim::block_ints(label);
  if (v.empty() || v[0] < 0) fail("a list without a count");
  if (std::int64_t{words_per_entry} * v[0] + 1 > b->nints) fail("a list longer than its block");
}

void check_record() {
  namespace word = trv::polymers::word;
  const i32 rec = hostsim::polymers_label();
  if (rec < 1) return;
  const std::vector<i32> r = hostsim::block_ints(rec);
  if (r.size() != 16 || r[0] != 16) fail("record malformed");
  check_list(r[word::kSegments], 2);
  for (int w : {word::kPolymers, word::kEndSegments, word::kRepeatSegments, word::kBranch3Segments,
                word::kBranch4Segments})
    check_list(r[static_cast<std::size_t>(w)], 1);
  const std::vector<i32> seg = hostsim::block_ints(r[word::kSegments]);
  for (i32 j = 1; j <= seg[0]; ++j) {
    if (seg[static_cast<std::size_t>(j)] < 1 || seg[static_cast<std::size_t>(j)] > hostsim::ncomp())
      fail("SEGLST names no component");
    if (j > 1 && seg[static_cast<std::size_t>(j)] <= seg[static_cast<std::size_t>(j - 1)])
      fail("SEGLST not ascending");
  }
  for (int w : {word::kOligomers, word::kCatalysts}) {
    const i32 label = r[static_cast<std::size_t>(w)];
    check_list(label, 1);
    const std::int64_t n = hostsim::block_ints(label)[0];
    const std::int64_t reals = w == word::kOligomers ? n * seg[0] : n;
    if (reals > hostsim::block(label)->nreals) fail("real part shorter than its entries");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  hostsim::reset();
  trv::polymers::reset_polsem_state();
  const std::uint8_t declined = in.byte();  // message numbers the check declines, by bit
  hostsim::set_message_policy(
      [declined](const hostsim::CheckCall& c) { return (declined >> (c.number % 8)) & 1 ? 0 : 1; });
  const int nc = in.byte() % (kNames + 1);
  for (int c = 0; c < nc; ++c) hostsim::add_component(kComponents[c].id, kComponents[c].mw, kComponents[c].kind);

  const int paragraphs = 1 + in.byte() % 3;
  for (int k = 0; k < paragraphs && !in.empty(); ++k) {
    hostsim::Paragraph p;
    const int nsent = in.byte() % 10;
    for (int s = 0; s < nsent; ++s) p.sentence(sentence(in));
    if (in.byte() % 16 == 0) p.fail_at(1 + in.byte() % 10);
    hostsim::load_paragraph(p);
    if (in.byte() % 16 == 0) hostsim::set_sentence_count(static_cast<i32>(in.byte() % 16) - 2);
    const i32 a1 = 0, a3 = 7, a5 = 0;
    const i32 mode = in.byte() % 16 == 0 ? 5 : 2;
    const i32 a4 = in.byte() % 2;
    i32 status = 0;
    TRV_POLSEM(a1, mode, a3, a4, a5, status);
    if (!hostsim::protocol_errors().empty()) fail(hostsim::protocol_errors().front().c_str());
    check_record();
  }
  return 0;
}
