// TRV_SRXINI and TRV_SRXIZN: the rates of named reaction sets.
//
// The cache block SRXCACHE (integer words [6, h1 .. h6]) is the library's
// own, shared by both entries; its label is word 14 of the POLYMERS record.
// Each h is the label of a block of the work array:
//   h1 integer  the set names, two words per set (word 0: the sets it holds)
//   h2 integer  the sets' identifiers (word 0: the sets it holds)
//   h3 real     the synthetic stream vector S
//   h4 real     the attribute rates
//   h5 real     the component rates
//   h6 integer  the rate driver's label area (driver.h)
// h1 and h2 grow when a call brings more sets than they hold; the blocks
// they replace are released.  Everything a call needs is allocated first,
// then located, then evaluated: a host may move blocks whenever it
// allocates.
#include "kinetics/ratesets/entry.h"

#include <cstdint>

#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/wendal.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/ratesets/driver.h"

namespace {

namespace host = trv::host;
namespace rs = trv::ratesets;
using host::i32;

// The cache block's words.
constexpr int kCacheCount = 6;
constexpr int kNames = 1, kIdentifiers = 2, kStream = 3, kAttributeRates = 4, kComponentRates = 5,
              kDriverLabels = 6;

// Root record (label 2): word 196 labels the host's list of reaction-set
// names, word 199 a block whose word 12 is the POLYMERS record's label.
constexpr int kSetNamesWord = 196;

i32 master_word(int w) { return host::locate_ints(trv::polymers::kRootLabel)(w); }

i32 polymers_label() {
  const i32 block = master_word(trv::polymers::kRootMasterWord);
  return block < 1 ? 0 : host::locate_ints(block)(trv::polymers::kMasterPolymersWord);
}

// How the values of one attribute name are laid out, in the caller's value
// and rate arrays and in the stream's attribute element k.
enum class Shape { Scalar, Site, Segment, SiteSegment };

// One group of attributes of one component: names (two words each), their
// values per unit mass of the component and the caller's rate array.
struct AttributeGroup {
  i32 component;
  const i32* names;
  i32 count;
  const double* values;
  double* rates;
  Shape shape;
};

// What a call asks for.
struct Request {
  const char* phase;
  i32 lphase;
  i32 nrset;
  const char* setid;
  i32 lsetid;
  i32 ncmp;
  const i32* icmp;
  const double* flow;
  i32 nsege;
  const i32* iseg;
  double t, p;
  i32* kop;
  double* rate;
  i32* ierr;
  // Per-site arrays: leading dimension (the caller's NSITE) and the sites
  // filled; 1 and 0 for TRV_SRXINI.
  i32 site_dimension = 1;
  i32* nsite_out = nullptr;
  const AttributeGroup* groups = nullptr;
  int ngroups = 0;
};

// The stream's attribute elements of entry (k, i) of a group's attribute
// whose position is pos: k a segment entry, i a site type.  0 when the
// entry has no element (a segment entry not in SEGLST).
struct Addressing {
  trv::polymers::SegmentList seglst;
  i32 nseg;
  i32 nsege;
  i32 ld;      // the caller's site dimension
  i32 sites;   // site types filled
  i32 segment_position(i32 k, const i32* iseg) const { return seglst.position(iseg[k - 1]); }
};

// The entries of one attribute name a of a group: f(value index, rate
// index, stream element offset i from POS) for every entry the layout has.
template <class F>
void each_entry(const AttributeGroup& g, i32 a, const Addressing& x, const i32* iseg, F f) {
  const std::int64_t ld = x.ld, nsege = x.nsege;
  switch (g.shape) {
    case Shape::Scalar:
      f(std::int64_t{a - 1}, 1);
      break;
    case Shape::Site:
      for (i32 i = 1; i <= x.sites; ++i) f((a - 1) * ld + (i - 1), i);
      break;
    case Shape::Segment:
      for (i32 k = 1; k <= x.nsege; ++k) f((a - 1) * nsege + (k - 1), x.segment_position(k, iseg));
      break;
    case Shape::SiteSegment:
      for (i32 i = 1; i <= x.sites; ++i)
        for (i32 k = 1; k <= x.nsege; ++k) {
          const i32 j = x.segment_position(k, iseg);
          f(((a - 1) * ld + (i - 1)) * nsege + (k - 1), j > 0 ? (i - 1) * x.nseg + j : 0);
        }
      break;
  }
}

// The entries of a name whose component lacks it (or that is not a
// component): its rate entries, to be zeroed.
template <class F>
void each_rate_entry(const AttributeGroup& g, i32 a, const Addressing& x, F f) {
  const std::int64_t ld = x.ld, nsege = x.nsege;
  switch (g.shape) {
    case Shape::Scalar: f(std::int64_t{a - 1}); break;
    case Shape::Site:
      for (i32 i = 1; i <= x.sites; ++i) f((a - 1) * ld + (i - 1));
      break;
    case Shape::Segment:
      for (i32 k = 1; k <= x.nsege; ++k) f((a - 1) * nsege + (k - 1));
      break;
    case Shape::SiteSegment:
      for (i32 i = 1; i <= x.sites; ++i)
        for (i32 k = 1; k <= x.nsege; ++k) f(((a - 1) * ld + (i - 1)) * nsege + (k - 1));
      break;
  }
}

void rates_of_named_sets(const Request& r) {
  const i32 ncc = host::ncomp();
  auto in_range = [&](i32 c) { return c >= 1 && c <= ncc; };

  // 1. The POLYMERS record.
  const i32 plm = polymers_label();
  if (plm < 1) {
    *r.ierr = 1;
    return;
  }
  // A phase letter other than V or L: no phase to evaluate.
  const char letter = r.lphase >= 1 ? r.phase[0] : ' ';
  const bool vapour = letter == 'V' || letter == 'v';
  if (!vapour && letter != 'L' && letter != 'l') {
    *r.ierr = 1;
    return;
  }

  // 2. Segments and site types of the paragraph.
  i32 nseg = 0, nsite = 0;
  {
    const trv::polymers::Record rec{WDL_LOCATI(plm), true};
    nseg = trv::polymers::seglst(rec).size();
    nsite = trv::polymers::plmcnt(rec).site_types();
  }
  if (r.nsite_out) *r.nsite_out = nsite;
  const host::Area ncomp = host::ncomp_area();
  const i32 natr = ncomp.word(8) > 0 ? ncomp.word(8) : 0;
  const i32 w6 = ncomp.word(6);
  const i32 nrset = r.nrset > 0 ? r.nrset : 0;

  // 3. The cache block and its blocks, allocated where missing.
  auto plm_word = [&]() { return host::locate_ints(plm).address(trv::polymers::word::kRateSetCache); };
  if (*plm_word() < 1) {
    i32 label = 0, loc = 0;
    WDL_ALLOCI(kCacheCount + 1, label, loc);
    host::IB(loc) = kCacheCount;
    *plm_word() = label;
  }
  const i32 cache = *plm_word();
  auto h = [&](int k) { return host::locate_ints(cache).address(k); };
  // A counted integer block: word 0 the entries it holds, `per` words each.
  auto counted = [&](int k, i32 entries, i32 per) {
    const i32 old = *h(k);
    if (old >= 1 && host::locate_ints(old).count() >= entries) return;
    const i32 held = entries > 0 ? entries : 1;
    i32 label = 0, loc = 0;
    WDL_ALLOCI(per * held + 1, label, loc);
    host::IB(loc) = held;
    *h(k) = label;
    if (old >= 1) WDL_ATFREE(old);
  };
  auto reals = [&](int k, i32 n) {
    if (*h(k) >= 1) return;
    i32 label = 0, loc = 0;
    WDL_ALLOCR(n > 0 ? n : 1, label, loc);
    *h(k) = label;
  };
  counted(kNames, nrset, 2);
  counted(kIdentifiers, nrset, 1);
  reals(kStream, natr + w6 + 9);
  reals(kAttributeRates, natr);
  reals(kComponentRates, ncc);
  if (*h(kDriverLabels) < 1) {
    i32 label = 0, loc = 0;
    WDL_ALLOCI(rs::label::kWords + 1, label, loc);
    host::IB(loc) = rs::label::kWords;
    *h(kDriverLabels) = label;
  }

  // 4. The sets' identifiers: the position of each name in the host's list
  // of reaction-set names is the label of the set's block.
  const i32 names = master_word(kSetNamesWord);
  i32 found = 0;
  {
    const std::int64_t n1 = WDL_LOCATI(*h(kNames)), n2 = WDL_LOCATI(*h(kIdentifiers));
    const i32 nchar = r.lsetid < 0 ? 0 : r.lsetid > 8 ? 8 : r.lsetid;
    const i32 two = 2;
    for (i32 s = 1; s <= nrset; ++s) {
      i32* packed = host::ib_address(n1 + 2 * std::int64_t{s} - 1);
      WDL_CS2INT(nchar, r.setid + std::int64_t{s - 1} * r.lsetid, two, packed);
      // A blank name is no set's name (the host's list may hold blank
      // entries where no set is).
      const host::Name8 blank = host::name8("");
      const bool named = nchar >= 1 && (packed[0] != blank.w[0] || packed[1] != blank.w[1]);
      i32 id = 0;
      if (names >= 1 && named) WDL_FIANY(names, -4, packed, id);
      host::IB(n2 + s) = id;
      if (id > 0) ++found;
    }
  }
  if (found == 0) {
    *r.ierr = 1;
    return;
  }
  if (found < nrset) {
    *r.ierr = 2;
    return;
  }

  // The rate driver's blocks for the types listed, and its scratch.
  const i32 driver_labels = *h(kDriverLabels);
  const rs::BlockCounts counts{ncc, natr, nseg, nsite};
  const rs::TypesPresent types =
      rs::types_present(host::locate_ints(*h(kIdentifiers)).address(1), nrset);
  rs::prepare_rate_blocks(rs::LabelArea{driver_labels, nullptr}, types, counts, r.ncmp);

  // Everything is allocated: locate.
  const std::int64_t ls = WDL_LOCATR(*h(kStream)), la = WDL_LOCATR(*h(kAttributeRates)),
                     lc = WDL_LOCATR(*h(kComponentRates));
  i32* ids = host::locate_ints(*h(kIdentifiers)).address(1);
  i32* labels = host::locate_ints(driver_labels).address(1);
  const rs::ScratchLayout scratch_at(counts, r.ncmp);
  const std::int64_t lx = WDL_LOCATR(labels[rs::label::kScratch - 1]);
  double* xp = host::b_address(lx + scratch_at.mole_fractions());
  i32* idx = host::ib_address(2 * (lx + scratch_at.component_numbers() - 1) + 1);
  const trv::kinetics::StreamVector s(host::b_address(ls + 1), ncc);
  double* cr = host::b_address(lc + 1);
  double* ar = host::b_address(la + 1);

  // 5. The synthetic stream: total flow 1, the listed mole fractions.
  for (i32 k = 0; k < r.ncmp; ++k) r.rate[k] = 0.0;
  for (i32 c = 1; c <= ncc; ++c) {
    s.flow(c) = 0.0;
    cr[c - 1] = 0.0;
  }
  i32 npacked = 0;
  for (i32 k = 0; k < r.ncmp; ++k) {
    const i32 c = r.icmp[k];
    if (!in_range(c)) continue;  // 0 and numbers outside the components: skipped
    s.flow(c) = r.flow[k];
    xp[npacked] = r.flow[k];
    idx[npacked] = c;
    ++npacked;
  }
  constexpr double kUnset = 1.0e35;
  s.total_flow() = 1.0;
  s.temperature() = r.t;
  s.pressure() = r.p;
  s.state_value() = kUnset;
  s.vapour_fraction() = vapour ? 1.0 : 0.0;
  s.liquid_fraction() = vapour ? 0.0 : 1.0;
  s.state_value_7() = s.state_value_8() = s.mean_molecular_weight() = kUnset;
  const double vapour_volume = vapour ? 1.0 : 0.0, liquid_volume = vapour ? 0.0 : 1.0, third_volume = 0.0;

  // 6. The attributes the call names, per unit mass of their component
  // times its mass flow; every other attribute element is 0.
  for (i32 e = 1; e <= natr; ++e) s(w6 + e) = 0.0;
  const trv::polymers::SegmentList seglst = trv::polymers::seglst(trv::polymers::Record{WDL_LOCATI(plm), true});
  const i32 filled = nsite < r.site_dimension ? nsite : r.site_dimension;
  const Addressing x{seglst, nseg, r.nsege > 0 ? r.nsege : 0, r.site_dimension, filled > 0 ? filled : 0};
  auto position = [&](const AttributeGroup& g, i32 a) {
    return in_range(g.component) ? CVK_LCATT(1, g.component, g.names + 2 * std::int64_t{a - 1}) : 0;
  };
  // Element POS + i of the attribute section, within it.
  auto section = [&](i32 pos, i32 i) { return i >= 1 && pos + i > w6 && pos + i <= w6 + natr; };
  if (ncomp.word(4) > 0) {
    for (int gi = 0; gi < r.ngroups; ++gi) {
      const AttributeGroup& g = r.groups[gi];
      if (!in_range(g.component)) continue;
      const double mass = s.flow(g.component) * host::molecular_weight(g.component);
      for (i32 a = 1; a <= g.count; ++a) {
        const i32 pos = position(g, a);
        if (pos < 1) continue;
        each_entry(g, a, x, r.iseg, [&](std::int64_t v, i32 i) {
          if (section(pos, i)) s(pos + i) = g.values[v] * mass;
        });
      }
    }
  }

  // 7. The rates, per m3 of the phase.
  i32 one = 1, zero = 0;
  i32 substreams[3] = {1, 1, 1};
  const double time = 0.0;
  // The calling block: 8 blank words (its reactor model, words 7-8, blank).
  i32 blank[8];
  const host::Name8 b = host::name8("");
  for (int k = 0; k < 8; ++k) blank[k] = b.w[k % 2];
  void* const dummy = host::dummy_argument();
  i32 natr_arg = natr, nseg_arg = nseg, nsite_arg = nsite, nrset_arg = nrset;
  const rs::RateDriverArgs args{
      ids, &nrset_arg, s.data(), {&substreams[0], &substreams[1], &substreams[2]}, &r.t, &r.p, &time,
      xp, idx, &npacked, cr, r.kop, &one, blank, &zero, &zero, blank, &zero, static_cast<double*>(dummy),
      &natr_arg, ar, &zero, static_cast<double*>(dummy), &zero, static_cast<double*>(dummy),
      &vapour_volume, &liquid_volume, &third_volume, r.ierr, &nseg_arg, &nsite_arg, labels};
  rs::SRXRAT(args);

  // 8. The rates of what the call named.
  for (int gi = 0; gi < r.ngroups; ++gi) {
    const AttributeGroup& g = r.groups[gi];
    for (i32 a = 1; a <= g.count; ++a) {
      const i32 pos = position(g, a);
      if (pos < 1) {
        each_rate_entry(g, a, x, [&](std::int64_t v) { g.rates[v] = 0.0; });
        continue;
      }
      each_entry(g, a, x, r.iseg, [&](std::int64_t v, i32 i) {
        g.rates[v] = section(pos, i) ? ar[pos + i - w6 - 1] : 0.0;
      });
    }
  }
  for (i32 k = 0; k < r.ncmp; ++k)
    if (in_range(r.icmp[k])) r.rate[k] = cr[r.icmp[k] - 1];
}

}  // namespace

void TRV_SRXINI(const char* phase, const i32& lphase, const i32& nrset, const char* setid, const i32& lsetid,
                const i32& ncmp, const i32& ipoly, const i32* icmp, const i32& nsege, const i32* iseg,
                const double* flow, const double& t, const double& p, i32& kop, const i32* aname,
                const double* aval, const i32& na, const i32* sname, const double* sval, const i32& ns,
                double* rate, double* arate, double* srate, i32& ierr) {
  const AttributeGroup groups[] = {{ipoly, aname, na, aval, arate, Shape::Scalar},
                                   {ipoly, sname, ns, sval, srate, Shape::Segment}};
  Request r{phase, lphase, nrset, setid, lsetid, ncmp, icmp, flow, nsege, iseg, t, p, &kop, rate, &ierr};
  r.groups = groups;
  r.ngroups = 2;
  rates_of_named_sets(r);
}

void TRV_SRXIZN(const char* phase, const i32& lphase, const i32& nrset, const char* setid, const i32& lsetid,
                const i32& ncmp, const i32& ipoly, const i32& icat, const i32* icmp, const i32& nsege,
                i32& nsite, const i32* iseg, const double* flow, const double& t, const double& p, i32& kop,
                const i32* aname, const double* aval, const i32& na, const i32* sname, const double* sval,
                const i32& ns, const i32* cname, const double* cval, const i32& nc, const i32* csname,
                const double* csval, const i32& ncs, double* rate, double* arate, double* srate,
                double* crate, double* csrate, i32& ierr) {
  const AttributeGroup groups[] = {{ipoly, aname, na, aval, arate, Shape::Site},
                                   {ipoly, sname, ns, sval, srate, Shape::SiteSegment},
                                   {icat, cname, nc, cval, crate, Shape::Scalar},
                                   {icat, csname, ncs, csval, csrate, Shape::Site}};
  Request r{phase, lphase, nrset, setid, lsetid, ncmp, icmp, flow, nsege, iseg, t, p, &kop, rate, &ierr};
  r.site_dimension = nsite > 0 ? nsite : 0;
  r.nsite_out = &nsite;
  r.groups = groups;
  r.ngroups = 4;
  rates_of_named_sets(r);
}
