// The emulated host's work array, labelled blocks and areas.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <stdexcept>

#include "host/kembra.h"
#include "host/tabrin.h"
#include "host/vantry.h"
#include "host/wendal.h"
#include "hostsim/state.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTSIM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HOSTSIM_ASAN 1
#endif
#ifdef HOSTSIM_ASAN
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
// Without the sanitizer both macros do nothing but still use their arguments, so the callers need
// no conditions of their own.
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
// 64 MiB of work array: ample for any test case.  Locations are 32-bit, as
// the host's are; the first 4 KiB are never handed out so that a location of
// 0 or a small offset can never reach a live block.
constexpr std::int64_t kPlexBytes = std::int64_t{64} << 20;
constexpr std::int64_t kFirstByte = 4096;
// The same gap also separates the integer and real parts of a mixed block.
constexpr std::int64_t kGuard = 16;  // poisoned gap between blocks
constexpr int kAreaBytes = 8192;
}  // namespace

extern "C" {
// Blocks start at multiples of 8 bytes within the array, so its own alignment is what makes their
// doubles aligned.
alignas(16) unsigned char WDL_PLEX[kPlexBytes];
// Areas (common blocks), generously sized.
alignas(16) unsigned char WDL_NCOMP[kAreaBytes];
alignas(16) unsigned char WDL_GLOBAL[kAreaBytes];
alignas(16) unsigned char WDL_RGLOB[kAreaBytes];
alignas(16) unsigned char WDL_IPOFF1[kAreaBytes];
alignas(16) unsigned char WDL_IPOFF3[kAreaBytes];
alignas(16) unsigned char WDL_IPOFF4[kAreaBytes];
alignas(16) unsigned char WDL_PPWORK[kAreaBytes];
alignas(16) unsigned char WDL_IPWORK[kAreaBytes];
alignas(16) unsigned char WDL_ERROUT[800];
alignas(16) unsigned char WDL_ERRTWO[kAreaBytes];
alignas(16) unsigned char WDL_FLES[kAreaBytes];
alignas(16) unsigned char WDL_STWKWK[kAreaBytes];
alignas(16) unsigned char WDL_TABLES[kAreaBytes];
alignas(16) unsigned char WDL_INITV[kAreaBytes];
alignas(16) unsigned char WDL_PPRIV[kAreaBytes];
alignas(16) unsigned char WDL_RPTGLB[kAreaBytes];
alignas(16) unsigned char WDL_PPCTBL[kAreaBytes];
alignas(16) unsigned char WDL_SUMGLB[kAreaBytes];
alignas(16) unsigned char TBR_RPT[kAreaBytes];
alignas(16) unsigned char CVK_STWORK[kAreaBytes];
alignas(16) unsigned char FGR_PPGLOB[kAreaBytes];
alignas(16) unsigned char NMK_PPSCLR[kAreaBytes];
alignas(16) unsigned char MRV_PPMDMN[kAreaBytes];
alignas(16) unsigned char MRV_ESDPDV[kAreaBytes];
alignas(16) unsigned char FGR_ESROOT[kAreaBytes];
alignas(16) unsigned char JRL_KBASE[kAreaBytes];
alignas(16) unsigned char DVX_PRKALD[kAreaBytes];
alignas(16) std::int32_t VNT_CRXNFR[1024];
// The Ziegler-Natta areas at exactly their sizes: a write past one of them
// is caught by the sanitizer.
std::int32_t VNT_USRZNX[trv::host::kUsrznxWords];
std::int32_t VNT_UZNI[trv::host::kUzniWords];
double VNT_UZNR[trv::host::kUznrReals];
// kembra's flag words at exactly their size, and its ln φ pressure-derivative
// area, preset to a pattern that shows whether anyone wrote it.
alignas(16) unsigned char KMB_EOSLOG[4 * trv::host::kEosLogWords];
alignas(16) unsigned char KMB_DPHIDP[hostsim::kDphidpBytes];
}

namespace hostsim {
namespace host = trv::host;
namespace detail {

State& state() {
  // Built on first use, so it is available regardless of the order in which other static objects
  // are initialized.
  static State s;
  return s;
}

std::string words_to_string(const i32* words, int nwords) {
  // Four characters per word, in memory order; trailing blanks are kept.
  std::string s(static_cast<std::size_t>(4 * nwords), ' ');
  std::memcpy(s.data(), words, s.size());
  return s;
}

}  // namespace detail

using detail::state;

namespace {

// reset() clears kAreaBytes at each of these addresses, so an array of another size, such as
// WDL_ERROUT or the VNT areas, must stay out of the list and be cleared by itself.
unsigned char* const kAreas[] = {WDL_NCOMP,  WDL_GLOBAL, WDL_RGLOB,  WDL_IPOFF1, WDL_IPOFF3,
                                 WDL_IPOFF4, WDL_PPWORK, WDL_IPWORK, WDL_ERRTWO, WDL_FLES,
                                 WDL_STWKWK, WDL_TABLES, WDL_INITV,  WDL_PPRIV,  WDL_RPTGLB,
                                 WDL_PPCTBL, WDL_SUMGLB, CVK_STWORK, FGR_PPGLOB, NMK_PPSCLR,
                                 MRV_PPMDMN, MRV_ESDPDV, FGR_ESROOT, JRL_KBASE,  DVX_PRKALD,
                                 TBR_RPT};

// Kept outside State because reset() replaces the whole State, while the sanitizer's marks on the
// array outlast it.
bool g_poisoned_once = false;

// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16.
std::int64_t align8(std::int64_t b) { return (b + 7) & ~std::int64_t{7}; }

// Reserves bytes for a new block: a fresh region past the top, zero-filled.
std::int64_t take(std::int64_t bytes) {
  auto& s = state();
  // Storage grows upward and is not reused before reset(), so a stale location does not land in a
  // newer block. With top at 4096, 12 bytes are placed at 4112 and the new top is 4128; the bytes
  // skipped in between stay poisoned.
  const std::int64_t begin = align8(s.top + kGuard);
  // Even an empty block takes 8 bytes, which gives it an address of its own.
  const std::int64_t end = align8(begin + std::max<std::int64_t>(bytes, 8));
  if (end > kPlexBytes) throw std::runtime_error("emulated host: work array exhausted");
  UNPOISON(WDL_PLEX + begin, end - begin);
  std::memset(WDL_PLEX + begin, 0, static_cast<std::size_t>(end - begin));
  s.top = end;
  s.high_water = std::max(s.high_water, end);
  return begin;
}

i32 new_label() { return state().next_label++; }

// Lays out a block under the given label and replaces any entry that has it. Moving and resizing
// rely on this: the label survives while the locations change, so callers must copy the old record
// first.
detail::Block& make_block(i32 label, BlockKind kind, i32 ni, i32 nr) {
  auto& s = state();
  detail::Block b;
  b.info.label = label;
  b.info.kind = kind;
  b.info.nints = ni;
  b.info.nreals = nr;
  const std::int64_t ibytes = align8(4 * std::int64_t{ni});
  const std::int64_t rbytes = 8 * std::int64_t{nr};
  b.begin = take(ibytes + (kind == BlockKind::Mixed ? kGuard : 0) + rbytes);
  b.end = s.top;
  switch (kind) {
    case BlockKind::Integer:
      b.int_byte = b.begin;
      // Integer locations count words from 1 and name the first word itself: a block at byte 4112
      // has li = 4112 / 4 + 1 = 1029.
      b.info.li = static_cast<i32>(b.int_byte / 4 + 1);
      // An odd word count leaves 4 bytes of padding: poison them too, so that
      // reading one word past the block is reported.
      POISON(WDL_PLEX + b.begin + 4 * std::int64_t{ni}, b.end - (b.begin + 4 * std::int64_t{ni}));
      break;
    case BlockKind::Real:
      b.real_byte = b.begin;
      // One less than the index of the first element, so element i is B(lr + i): at byte 4112 lr
      // is 514 and the first element is B(515). Mixed blocks below follow the other convention.
      b.info.lr = static_cast<i32>(b.real_byte / 8);
      break;
    case BlockKind::Mixed:
      b.int_byte = b.begin;
      b.info.li = static_cast<i32>(b.int_byte / 4 + 1);
      b.real_byte = align8(b.begin + ibytes + kGuard);
      // Here lr names the first real itself. With 3 integers at byte 4112, the integer part is
      // padded to 16 bytes, the gap takes 16 more, the reals start at 4144 and lr is 519.
      b.info.lr = static_cast<i32>(b.real_byte / 8 + 1);
      // Covers the padding after an odd count together with the gap, so running past the integers
      // is reported before it reaches the reals.
      POISON(WDL_PLEX + b.begin + 4 * std::int64_t{ni}, b.real_byte - (b.begin + 4 * std::int64_t{ni}));
      break;
  }
  return s.blocks[label] = b;
}

// Released storage reads as garbage (all bits set: integers -1, reals NaN)
// and, under the sanitizers, is poisoned.
void release(detail::Block& b) {
  // Padding and gaps inside the block may still be poisoned, so the whole range is opened before
  // it is filled and then closed. The entry in the block table is left to the caller.
  UNPOISON(WDL_PLEX + b.begin, b.end - b.begin);
  std::memset(WDL_PLEX + b.begin, 0xFF, static_cast<std::size_t>(b.end - b.begin));
  POISON(WDL_PLEX + b.begin, b.end - b.begin);
}

// Moves a block to fresh storage, contents kept, label unchanged.
void move_block(i32 label) {
  // A copy, because make_block overwrites the entry of this label. The old storage is released
  // last, since releasing it destroys the contents being copied.
  detail::Block old = state().blocks.at(label);
  auto& nb = make_block(label, old.info.kind, old.info.nints, old.info.nreals);
  if (old.int_byte >= 0)
    std::memmove(WDL_PLEX + nb.int_byte, WDL_PLEX + old.int_byte,
                 4 * static_cast<std::size_t>(old.info.nints));
  if (old.real_byte >= 0)
    std::memmove(WDL_PLEX + nb.real_byte, WDL_PLEX + old.real_byte,
                 8 * static_cast<std::size_t>(old.info.nreals));
  nb.library_owned = old.library_owned;
  release(old);
}

// An allocation the library asked for: in the moving mode every other block
// the library owns moves first.
i32 library_alloc(BlockKind kind, i32 ni, i32 nr) {
  auto& s = state();
  // This mode exposes code that keeps a location across an allocation: the label still works, but
  // the old location then reads as released storage.
  if (s.move_on_alloc) {
    // The labels are collected first so that the table is not changed while it is being walked.
    std::vector<i32> owned;
    for (auto& [label, b] : s.blocks)
      if (b.library_owned) owned.push_back(label);
    for (i32 label : owned) move_block(label);
  }
  const i32 label = new_label();
  // The new block is made after the moves, so the location handed out is current. Blocks from
  // alloc_ints, alloc_reals and alloc_mixed do not get this mark and stay in place.
  make_block(label, kind, ni, nr).library_owned = true;
  return label;
}

detail::Block* find(i32 label) {
  auto& s = state();
  auto it = s.blocks.find(label);
  return it == s.blocks.end() ? nullptr : &it->second;
}

}  // namespace

void reset(const Config& cfg) {
  auto& s = state();
  // The first time the whole array is poisoned; later only the part up to the high-water mark can
  // have been opened. That mark must be read before the State is replaced.
  if (!g_poisoned_once) {
    POISON(WDL_PLEX, kPlexBytes);
    g_poisoned_once = true;
  } else {
    POISON(WDL_PLEX, s.high_water);
  }
  s = detail::State();
  s.cfg = cfg;
  // The environment sets the starting value at every reset, so a set_move_on_alloc call lasts only
  // until the next one.
  s.move_on_alloc = std::getenv("HOSTSIM_MOVE_ON_ALLOC") != nullptr;
  s.top = kFirstByte;
  s.high_water = kFirstByte;
  for (unsigned char* a : kAreas) std::memset(a, 0, kAreaBytes);
  // Message text is blank rather than zero when empty, unlike the numeric areas.
  std::memset(WDL_ERROUT, ' ', sizeof WDL_ERROUT);
  std::memset(VNT_CRXNFR, 0, sizeof VNT_CRXNFR);
  std::memset(VNT_USRZNX, 0, sizeof VNT_USRZNX);
  std::memset(VNT_UZNI, 0, sizeof VNT_UZNI);
  std::memset(VNT_UZNR, 0, sizeof VNT_UZNR);
  std::memset(KMB_EOSLOG, 0, sizeof KMB_EOSLOG);
  std::memset(KMB_DPHIDP, hostsim::kDphidpPattern, sizeof KMB_DPHIDP);

  host::Area(WDL_RGLOB).real(1) = cfg.rmiss;
  host::Area(WDL_RGLOB).real(2) = cfg.rsmall;
  host::Area(WDL_GLOBAL).word(5) = cfg.history_unit;
  host::Area(WDL_GLOBAL).word(8) = cfg.imiss;
  std::memcpy(WDL_GLOBAL + 4 * 8, "        ", 8);  // words 9-10: a blank name
  host::Area(WDL_FLES).word(14) = cfg.report_unit;
  host::Area(FGR_PPGLOB).real(1) = cfg.ref_pressure;
  host::Area(FGR_PPGLOB).real(3) = cfg.gas_constant;
  WDL_ERRTWO[4 * 15] = '"';  // first byte of word 16: the quote character
  host::Area(WDL_INITV).word(3) = 0;
  host::Area(TBR_RPT).word(4) = cfg.page_length;

  // The root record (label 2) and the block of its word 199, whose word 12
  // holds the POLYMERS record's label.
  make_block(kRootLabel, BlockKind::Integer, 400, 0);
  const i32 master = new_label();
  make_block(master, BlockKind::Integer, 100, 0);
  // Root words can be written only once the root block exists, which is why it is made first.
  set_root_word(199, master);
  // Root word 3 names a block whose word 8 names the current stream's
  // attribute area (a real block).
  const i32 stream_rec = new_label();
  make_block(stream_rec, BlockKind::Integer, 20, 0);
  set_root_word(3, stream_rec);
  // Root word 173 names the stream-structure record on which CVK_SDUMMY
  // hands out the scratch stream.
  const i32 structure = new_label();
  make_block(structure, BlockKind::Integer, 10, 0);
  set_root_word(173, structure);
  s.flash.structure_record = structure;
  detail::relayout_components();
}

const Config& config() { return state().cfg; }
void set_move_on_alloc(bool on) { state().move_on_alloc = on; }

// For the host's own data; unlike WDL_ALLOCI, this does not set off any moves in the moving mode.
i32 alloc_ints(i32 n) {
  const i32 label = new_label();
  make_block(label, BlockKind::Integer, n, 0);
  return label;
}
i32 alloc_reals(i32 n) {
  const i32 label = new_label();
  make_block(label, BlockKind::Real, 0, n);
  return label;
}
i32 alloc_mixed(i32 ni, i32 nr) {
  const i32 label = new_label();
  make_block(label, BlockKind::Mixed, ni, nr);
  return label;
}

const BlockInfo* block(i32 label) {
  // An unknown label gives null without a protocol error, so tests can ask whether a block still
  // exists. The record belongs to the block table and goes when the block is freed.
  auto* b = find(label);
  return b ? &b->info : nullptr;
}

i32 int_loc(i32 label) { return WDL_LOCATI(label); }
i32 real_loc(i32 label) { return WDL_LOCATR(label); }

std::vector<i32> block_ints(i32 label) {
  std::vector<i32> v;
  if (auto* b = find(label)) {
    for (i32 k = 0; k < b->info.nints; ++k) v.push_back(host::IB(b->info.li + k));
  }
  return v;
}
std::vector<double> block_reals(i32 label) {
  std::vector<double> v;
  if (auto* b = find(label)) {
    // Both conventions for lr are brought to the index of the first element: one past lr for a
    // real block, lr itself for a mixed one.
    const i32 first = b->info.kind == BlockKind::Real ? b->info.lr + 1 : b->info.lr;
    for (i32 e = 0; e < b->info.nreals; ++e) v.push_back(host::B(first + e));
  }
  return v;
}

bool in_live_block(std::int64_t byte, std::int64_t size) {
  for (auto& [label, b] : state().blocks) {
    // The whole range must lie within one part; padding and gaps do not count. For 3 words at byte
    // 4112, 4 bytes at 4120 are inside and 4 bytes at 4124 are not.
    if (b.int_byte >= 0 && byte >= b.int_byte && byte + size <= b.int_byte + 4 * b.info.nints)
      return true;
    if (b.real_byte >= 0 && byte >= b.real_byte && byte + size <= b.real_byte + 8 * b.info.nreals)
      return true;
  }
  return false;
}

LiveStorage live_storage() {
  LiveStorage l;
  for (auto& [label, b] : state().blocks) {
    ++l.blocks;
    // Sizes are counted in 4-byte words without padding, so a block of 3 integers and 2 reals
    // counts 7.
    l.words += b.info.nints + 2 * std::int64_t{b.info.nreals};
  }
  return l;
}

// Root words count from 0 at the block's location, so the 400-word record has words 0 to 399. The
// root block must exist, so reset() has to come first.
i32 root_word(i32 w) { return host::IB(find(kRootLabel)->info.li + w); }
void set_root_word(i32 w, i32 v) { host::IB(find(kRootLabel)->info.li + w) = v; }
i32 master_block_label() { return root_word(199); }

namespace {
constexpr int kMassBalanceWord = 66;  // of the master block
}  // namespace
i32 mass_balance_settings(i32 level, double tol) {
  const i32 label = alloc_mixed(1, 2);
  const auto* b = block(label);
  host::IB(b->li) = level;
  // The tolerance is the second real; the first keeps the zero of the new block.
  host::B(b->lr + 1) = tol;
  host::IB(WDL_LOCATI(master_block_label()) + kMassBalanceWord) = label;
  return label;
}
void clear_mass_balance_settings() {
  // This only unlinks the settings; the block and its label remain live.
  host::IB(WDL_LOCATI(master_block_label()) + kMassBalanceWord) = 0;
}

const std::vector<std::string>& protocol_errors() { return state().errors; }
// Errors are collected rather than thrown, so the calling code runs on with the fallback its
// service returns and the test inspects the list afterwards.
void protocol_error(const std::string& what) { state().errors.push_back(what); }

i32 area_word(unsigned char* area, int w) { return host::Area(area).word(w); }
void set_area_word(unsigned char* area, int w, i32 v) { host::Area(area).word(w) = v; }
double area_real(unsigned char* area, int e) { return host::Area(area).real(e); }
void set_area_real(unsigned char* area, int e, double v) { host::Area(area).real(e) = v; }
void set_global_word(int w, i32 v) { set_area_word(WDL_GLOBAL, w, v); }
i32 global_word(int w) { return area_word(WDL_GLOBAL, w); }
void set_rglob(int e, double v) { set_area_real(WDL_RGLOB, e, v); }

}  // namespace hostsim

// ---------------------------------------------------------------------------
// wendal's block services.
using hostsim::BlockKind;
using hostsim::i32;

extern "C" {

i32 WDL_LOCATI(const i32& label) {
  auto* b = hostsim::find(label);
  // Mixed blocks are accepted too, since their integer part uses the same convention. The 0
  // returned on failure points into the part of the array that is not handed out.
  if (!b || b->int_byte < 0) {
    hostsim::protocol_error("WDL_LOCATI: no integer block with label " + std::to_string(label));
    return 0;
  }
  return b->info.li;
}

i32 WDL_LOCATR(const i32& label) {
  auto* b = hostsim::find(label);
  // Mixed blocks are refused here because their lr names the first real itself, so adding an index
  // from 1 would be off by one; they go through WDL_LOCATM.
  if (!b || b->info.kind != BlockKind::Real) {
    hostsim::protocol_error("WDL_LOCATR: no real block with label " + std::to_string(label));
    return 0;
  }
  return b->info.lr;
}

void WDL_LOCATM(const i32& label, i32& li, i32& lr, i32& /*x*/) {
  auto* b = hostsim::find(label);
  if (!b || b->info.kind != BlockKind::Mixed) {
    hostsim::protocol_error("WDL_LOCATM: no mixed block with label " + std::to_string(label));
    li = lr = 0;
    return;
  }
  li = b->info.li;
  lr = b->info.lr;
}

void WDL_ALLOCI(const i32& n, i32& label, i32& loc) {
  label = hostsim::library_alloc(BlockKind::Integer, n, 0);
  loc = hostsim::find(label)->info.li;
}

void WDL_ALLOCR(const i32& n, i32& label, i32& loc) {
  label = hostsim::library_alloc(BlockKind::Real, 0, n);
  loc = hostsim::find(label)->info.lr;
}

void WDL_ALLOCM(const i32& ni, const i32& nr, i32& label, i32& li, i32& lr, i32& /*x*/) {
  label = hostsim::library_alloc(BlockKind::Mixed, ni, nr);
  li = hostsim::find(label)->info.li;
  lr = hostsim::find(label)->info.lr;
}

// Enlarges (or shrinks) an integer block, keeping what fits; the block moves.
void WDL_RALOCI(const i32& label, const i32& n, i32& loc) {
  auto* b = hostsim::find(label);
  if (!b || b->info.kind != BlockKind::Integer) {
    hostsim::protocol_error("WDL_RALOCI: no integer block with label " + std::to_string(label));
    loc = 0;
    return;
  }
  // The copy keeps the old position, which make_block is about to overwrite in the table.
  const hostsim::detail::Block old = *b;
  if (hostsim::state().move_on_alloc) {
    std::vector<i32> owned;
    // The block being resized is left out, as it gets fresh storage below in any case; moving it
    // here would make the saved copy point at released storage.
    for (auto& [l, blk] : hostsim::state().blocks)
      if (blk.library_owned && l != label) owned.push_back(l);
    for (i32 l : owned) hostsim::move_block(l);
  }
  auto& nb = hostsim::make_block(label, BlockKind::Integer, n, 0);
  nb.library_owned = old.library_owned;
  // Going from 3 to 5 words keeps 3 and leaves the 2 new ones zero; going from 5 to 3 drops the
  // last 2.
  const i32 keep = std::min(n, old.info.nints);
  std::memmove(WDL_PLEX + nb.int_byte, WDL_PLEX + old.int_byte, 4 * static_cast<std::size_t>(keep));
  hostsim::detail::Block dead = old;
  hostsim::release(dead);
  loc = nb.info.li;
}

void WDL_ATFREE(const i32& label) {
  auto& s = hostsim::state();
  auto it = s.blocks.find(label);
  if (it == s.blocks.end()) {
    hostsim::protocol_error("WDL_ATFREE: no block with label " + std::to_string(label));
    return;
  }
  // Storage is released before the entry is erased, because the entry holds its bounds. Afterwards
  // the label is unknown, so a second free or a lookup is reported.
  hostsim::release(it->second);
  s.blocks.erase(it);
}

void WDL_COPY(const i32* from, i32* to, const i32& n) {
  // Source and target may overlap, and a count of 0 or less does nothing.
  if (n > 0) std::memmove(to, from, 4 * static_cast<std::size_t>(n));
}

void WDL_RCOPY(const double* from, double* to, const i32& n) {
  if (n > 0) std::memmove(to, from, 8 * static_cast<std::size_t>(n));
}

// The flash bracket: DVX_FLASH checks that it runs inside one.
void WDL_PPENT() {
  auto& f = hostsim::state().flash;
  // Brackets do not nest. The error is only recorded and the flag is set regardless, so one slip
  // does not make the matching WDL_PPEXT report another.
  if (f.bracket_open) hostsim::protocol_error("WDL_PPENT: the previous bracket is still open");
  f.bracket_open = true;
}
void WDL_PPEXT() {
  auto& f = hostsim::state().flash;
  if (!f.bracket_open) hostsim::protocol_error("WDL_PPEXT without WDL_PPENT");
  f.bracket_open = false;
}

}  // extern "C"
