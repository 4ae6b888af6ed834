// The call of the rates of named reaction sets.
#include "hostsim/named_sets.h"

#include <algorithm>
#include <stdexcept>

namespace hostsim {

namespace {

// One attribute list in the form the entry points take. Here count is the true number of
// attributes, while the vectors may be longer because pack never leaves them empty.
struct Packed {
  std::vector<i32> names;
  std::vector<double> values;
  i32 count = 0;
};

// Names as two words each, values end to end (each name `per` values).
Packed pack(const std::vector<NamedSetsCall::Attribute>& attrs, std::size_t per) {
  Packed p;
  for (const auto& a : attrs) {
    const auto w = identifier_words(a.name);
    p.names.push_back(w.first);
    p.names.push_back(w.second);
    // The number of values is checked here, not when an attribute is added, because it depends on
    // segments and sites that may be set later. The throw comes before the entry point is called.
    if (a.values.size() != per) throw std::invalid_argument("attribute " + a.name + ": wrong number of values");
    p.values.insert(p.values.end(), a.values.begin(), a.values.end());
  }
  p.count = static_cast<i32>(attrs.size());
  // An empty list is padded to one name and one value so that data() points to real storage. The
  // count stays 0.
  p.names.resize(std::max<std::size_t>(p.names.size(), 2), 0);
  p.values.resize(std::max<std::size_t>(p.values.size(), 1), 0.0);
  return p;
}

// Joins the names into one string of eight-character fields, the width passed as lsetid. "A" and
// "B" give 16 characters, with B at position 8. With no sets it returns eight blanks and the count
// passed is 0.
std::string set_names(const std::vector<std::string>& sets) {
  std::string s;
  for (const auto& n : sets) {
    std::string p = n.substr(0, 8);
    p.resize(8, ' ');
    s += p;
  }
  return s.empty() ? std::string(8, ' ') : s;
}

// Prefills results with a marker so that a test can tell an entry the routine never wrote from one
// it set to zero.
std::vector<double> untouched(std::size_t n) {
  return std::vector<double>(std::max<std::size_t>(n, 1), NamedSetsCall::kUntouched);
}

double at(const std::vector<NamedSetsCall::Attribute>& attrs, const std::vector<double>& rates,
          const std::string& name, std::size_t per, int k) {
  // Rates lie attribute after attribute with per values each, and k runs from 1 to per. With per =
  // 2, the first value of the second attribute is at index 2.
  for (std::size_t a = 0; a < attrs.size(); ++a)
    if (attrs[a].name == name) return rates.at(a * per + static_cast<std::size_t>(k - 1));
  throw std::invalid_argument("no attribute " + name + " in the call");
}

}  // namespace

NamedSetsCall& NamedSetsCall::component(const std::string& id, double x) {
  // The identifier is looked up at once, so the component must already exist in the host.
  return component_number(hostsim::component(id), x);
}
NamedSetsCall& NamedSetsCall::component_number(i32 c, double x) {
  // Both lists grow together, so position k of icmp, flow and, after a call, rate refers to the
  // same component.
  icmp.push_back(c);
  flow.push_back(x);
  return *this;
}
NamedSetsCall& NamedSetsCall::attribute(const std::string& name, const std::vector<double>& values) {
  scalar.push_back({name, values});
  return *this;
}
NamedSetsCall& NamedSetsCall::segment_attribute(const std::string& name, const std::vector<double>& values) {
  per_segment.push_back({name, values});
  return *this;
}
NamedSetsCall& NamedSetsCall::catalyst_attribute(const std::string& name, const std::vector<double>& values) {
  catalyst_scalar.push_back({name, values});
  return *this;
}
NamedSetsCall& NamedSetsCall::catalyst_site_attribute(const std::string& name,
                                                      const std::vector<double>& values) {
  catalyst_site.push_back({name, values});
  return *this;
}

void NamedSetsCall::call(NamedSetsEntry entry) {
  per_site = false;
  // The readers use dimension as the number of values per attribute, so it must be set for this
  // form even though no sites are passed.
  dimension = 1;
  const std::size_t nsege = segments.size();
  // Each scalar attribute needs one value and each segment attribute one per segment, so segments
  // must be filled in before the call.
  const Packed a = pack(scalar, 1), s = pack(per_segment, nsege);
  const std::string names = set_names(sets);
  rate = untouched(icmp.size());
  arate = untouched(scalar.size());
  srate = untouched(nsege * per_segment.size());
  // These are working copies, with one zero element where the list is empty. The counts passed
  // below still come from the original lists and stay 0.
  std::vector<i32> ic = icmp.empty() ? std::vector<i32>{0} : icmp;
  std::vector<double> fl = flow.empty() ? std::vector<double>{0.0} : flow;
  std::vector<i32> sg = segments.empty() ? std::vector<i32>{0} : segments;
  const i32 lphase = static_cast<i32>(phase.size()), nrset = static_cast<i32>(sets.size()), lsetid = 8;
  const i32 ncmp = static_cast<i32>(icmp.size()), ns = static_cast<i32>(nsege);
  entry(phase.data(), lphase, nrset, names.data(), lsetid, ncmp, polymer, ic.data(), ns, sg.data(), fl.data(), t, p,
        property_option, a.names.data(), a.values.data(), a.count, s.names.data(), s.values.data(), s.count,
        rate.data(), arate.data(), srate.data(), ierr);
}

void NamedSetsCall::call(NamedSitesEntry entry) {
  per_site = true;
  // Negative site counts become 0 before the conversion to an unsigned size. The entry point still
  // receives nsite as given, so a test can pass such a count.
  dimension = std::max<i32>(nsite, 0);
  const std::size_t nsege = segments.size(), ld = static_cast<std::size_t>(dimension);
  // Sites multiply the values needed, except for catalyst scalars, which take one each. With 3
  // segments and 2 sites a segment attribute needs 6 values, a plain or catalyst site attribute 2.
  const Packed a = pack(scalar, ld), s = pack(per_segment, nsege * ld), c = pack(catalyst_scalar, 1),
               cs = pack(catalyst_site, ld);
  const std::string names = set_names(sets);
  rate = untouched(icmp.size());
  arate = untouched(ld * scalar.size());
  srate = untouched(nsege * ld * per_segment.size());
  crate = untouched(catalyst_scalar.size());
  csrate = untouched(ld * catalyst_site.size());
  std::vector<i32> ic = icmp.empty() ? std::vector<i32>{0} : icmp;
  std::vector<double> fl = flow.empty() ? std::vector<double>{0.0} : flow;
  std::vector<i32> sg = segments.empty() ? std::vector<i32>{0} : segments;
  const i32 lphase = static_cast<i32>(phase.size()), nrset = static_cast<i32>(sets.size()), lsetid = 8;
  const i32 ncmp = static_cast<i32>(icmp.size()), ns = static_cast<i32>(nsege);
  entry(phase.data(), lphase, nrset, names.data(), lsetid, ncmp, polymer, catalyst, ic.data(), ns, nsite, sg.data(),
        fl.data(), t, p, property_option, a.names.data(), a.values.data(), a.count, s.names.data(), s.values.data(),
        s.count, c.names.data(), c.values.data(), c.count, cs.names.data(), cs.values.data(), cs.count, rate.data(),
        arate.data(), srate.data(), crate.data(), csrate.data(), ierr);
}

double NamedSetsCall::rate_of(const std::string& id) const {
  const i32 c = hostsim::component(id);
  // Rates are found by the component's position in the call, not by its number. A component listed
  // twice yields its first rate.
  for (std::size_t k = 0; k < icmp.size(); ++k)
    if (icmp[k] == c) return rate.at(k);
  throw std::invalid_argument("component " + id + " not listed in the call");
}
double NamedSetsCall::attribute_rate(const std::string& name, int k) const {
  // The stride comes from the last call: 1 for the plain form, the number of sites for the
  // per-site form.
  return at(scalar, arate, name, static_cast<std::size_t>(dimension), k);
}
double NamedSetsCall::segment_rate(const std::string& name, int k) const {
  // The stride is computed from the present segments, so that list must not change between the
  // call and the reading. With 3 segments and 2 sites k runs from 1 to 6, and the second attribute
  // starts at index 6.
  const std::size_t per = segments.size() * static_cast<std::size_t>(dimension);
  return at(per_segment, srate, name, per, k);
}
double NamedSetsCall::catalyst_rate(const std::string& name, int k) const {
  // Only the per-site form of call fills crate and csrate, so the two catalyst readers belong
  // after that form.
  return at(catalyst_scalar, crate, name, 1, k);
}
double NamedSetsCall::catalyst_site_rate(const std::string& name, int k) const {
  return at(catalyst_site, csrate, name, static_cast<std::size_t>(dimension), k);
}

}  // namespace hostsim
