// The emulated host's PC-SAFT data (the named parameter arrays; the critical
// constants are hostsim/critical.cpp's) and the host's own
// composition routines VNT_XATOXT and VNT_GETMWN, written from what the
// composition getters are documented to do: a host that loads the library
// with RTLD_LOCAL cannot lend it the library's own.
#include <cmath>
#include <string>
#include <vector>

#include "host/vantry.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;

namespace {

constexpr int kDefaultDpnWord = 540;

// What the POLYMERS record says, read from the work array as the host reads
// its own record: the segments (component numbers by SEGLST position), the
// end segments, and the oligomers' segment counts.
struct Record {
  bool present = false;
  std::vector<i32> segments, ends, oligomers;
  std::vector<std::vector<double>> counts;  // per oligomer, by SEGLST position
  bool polymers = false;
};

Record read_record() {
  Record r;
  const i32 label = polymers_label();
  if (label < 1) return r;
  r.present = true;
  const i32 R = WDL_LOCATI(label);
  const i32 S = WDL_LOCATI(host::IB(R + 1));
  const i32 nseg = host::IB(S);
  for (i32 k = 1; k <= nseg; ++k) r.segments.push_back(host::IB(S + k));
  const i32 P = WDL_LOCATI(host::IB(R + 2));
  r.polymers = host::IB(P) > 0;
  const i32 E = WDL_LOCATI(host::IB(R + 8));
  for (i32 k = 1; k <= host::IB(E); ++k) r.ends.push_back(host::IB(E + k));
  i32 li = 0, lr = 0, x = 0;
  WDL_LOCATM(host::IB(R + 5), li, lr, x);
  for (i32 p = 1; p <= host::IB(li); ++p) {
    r.oligomers.push_back(host::IB(li + p));
    std::vector<double> c;
    for (i32 k = 1; k <= nseg; ++k) c.push_back(host::B(lr + (p - 1) * nseg + k - 1));
    r.counts.push_back(c);
  }
  return r;
}

const std::vector<double>* oligomer_counts(const Record& r, i32 c) {
  for (std::size_t p = 0; p < r.oligomers.size(); ++p)
    if (r.oligomers[p] == c) return &r.counts[p];
  return nullptr;
}

double segment_mw(i32 seg) { return component_info(seg).mw; }

bool has(i32 c, const char* name) { return attribute_size(c, name) > 0; }

// Number-average degree of polymerization of a polymer or oligomer.
double degree_of_polymerization(const Record& r, i32 c) {
  const double rmiss = config().rmiss, rsmall = config().rsmall;
  double dpn = param_offset(kDefaultDpnWord) != 0 ? param(kDefaultDpnWord, c) : 0.0;
  if (component_info(c).kind == Kind::Polymer) {
    if (has(c, "DPN")) {
      const double v = attribute(c, "DPN");
      if (v > 1.0 && v < rmiss) dpn = v;
    } else {
      double z = 0.0, f = 0.0;
      const auto sflow = [&](i32 seg) {
        for (std::size_t k = 0; k < r.segments.size(); ++k)
          if (r.segments[k] == seg) return attribute(c, "SFLOW", static_cast<int>(k) + 1);
        return 0.0;
      };
      if (has(c, "ZMOM")) {
        z = attribute(c, "ZMOM");
      } else {
        for (i32 e : r.ends) z += sflow(e);
        z *= 0.5;
      }
      if (has(c, "FMOM")) {
        f = attribute(c, "FMOM");
      } else {
        for (i32 seg : r.segments) f += sflow(seg);
      }
      dpn = z > rsmall && f > rsmall ? f / z : 1.0;
    }
  } else if (const auto* counts = oligomer_counts(r, c)) {
    dpn = 0.0;
    for (double n : *counts) dpn += n;
  }
  return dpn >= 1.0 ? dpn : 1.0;  // NaN fails the test too
}

// Mean segment molecular weight of a polymer or oligomer.
double mean_segment_mw(const Record& r, i32 c) {
  const double rmiss = config().rmiss, rsmall = config().rsmall;
  const auto nseg = static_cast<double>(r.segments.size());
  if (component_info(c).kind == Kind::Polymer) {
    if (has(c, "MWSEG")) {
      const double v = attribute(c, "MWSEG");
      if (v > 1.0 && v < rmiss) return v;
    }
    const char* weights = has(c, "SFRAC") ? "SFRAC" : "SFLOW";
    double w_sum = 0.0, m_sum = 0.0, plain = 0.0;
    for (std::size_t k = 0; k < r.segments.size(); ++k) {
      double w = attribute(c, weights, static_cast<int>(k) + 1);
      if (w >= rmiss) w = 1.0 / nseg;
      w_sum += w;
      m_sum += w * segment_mw(r.segments[k]);
      plain += segment_mw(r.segments[k]) / nseg;
    }
    return w_sum > rsmall ? m_sum / w_sum : plain;
  }
  if (const auto* counts = oligomer_counts(r, c)) {
    double n = 0.0, m = 0.0;
    for (std::size_t k = 0; k < r.segments.size(); ++k) {
      n += (*counts)[k];
      m += (*counts)[k] * segment_mw(r.segments[k]);
    }
    return n > 0.0 ? m / n : m;
  }
  return component_info(c).mw;
}

bool with_segments(const Record& r) {
  return r.present && (r.polymers || !r.oligomers.empty());
}

bool is_chain(i32 c) {
  const Kind k = component_info(c).kind;
  return k == Kind::Polymer || k == Kind::Oligomer;
}

}  // namespace

void declare_pcsaft_arrays() {
  for (const char* name : {"PCSFTM", "PCSFTV", "PCSFTU", "PCSFTR"})
    declare_named_param(name, config().rmiss);
  declare_named_pair_param("PCSKIJ", config().rmiss);
  for (const char* name : {"PCSMIJ", "PCSUIJ"}) declare_named_pair_param(name);
}

void set_pcsaft(i32 c, const PcSaft& p) {
  declare_pcsaft_arrays();
  // One value per component, whatever the data set: element c of data set 1.
  const double rmiss = config().rmiss;
  const auto put = [&](const char* name, double v) {
    set_named_param(name, c, v == PcSaft::kMissing ? rmiss : v);
  };
  put("PCSFTM", p.m);
  put("PCSFTV", p.sigma);
  put("PCSFTU", p.eps_k);
  put("PCSFTR", p.r);
}

void set_pcsaft_kij(i32 i, i32 j, double k, int set) {
  declare_pcsaft_arrays();
  set_named_pair_param("PCSKIJ", i, j, k, set);
}

}  // namespace hostsim

using hostsim::i32;

extern "C" {

void VNT_XATOXT(const i32& n, const i32* idx, const double* mw, const double* x, double* xt) {
  const hostsim::Record r = hostsim::read_record();
  for (i32 k = 0; k < n; ++k) xt[k] = x[k];
  if (!r.present) return;
  const bool segments = hostsim::with_segments(r);
  double sum = 0.0;
  for (i32 k = 0; k < n; ++k) {
    const i32 c = idx[k];
    if (segments && hostsim::is_chain(c)) {
      const double mn = hostsim::mean_segment_mw(r, c) * hostsim::degree_of_polymerization(r, c);
      if (mn > 0.0) xt[k] = x[k] * mw[c - 1] / mn;
    }
    sum += xt[k];
  }
  if (sum != 0.0)
    for (i32 k = 0; k < n; ++k) xt[k] /= sum;
}

void VNT_GETMWN(const i32& /*isub*/, const i32& n, const i32* idx, double* mn) {
  const hostsim::Record r = hostsim::read_record();
  const bool segments = hostsim::with_segments(r);
  for (i32 k = 0; k < n; ++k) {
    const i32 c = idx[k];
    mn[k] = segments && hostsim::is_chain(c)
                ? hostsim::mean_segment_mw(r, c) * hostsim::degree_of_polymerization(r, c)
                : trv::host::molecular_weight(c);
  }
}

}  // extern "C"
