// Section: the POLYMERS paragraph of a polystyrene case, and the polymer's
// averages from its moments.
//
// Polystyrene made in styrene with ethylbenzene as chain-transfer agent:
// the chains are styrene repeat units (C8H8, 104.15) capped by two end
// groups, one from styrene (C8H7, 103.14) and one from ethylbenzene (C8H9,
// 105.16).  The paragraph names the segments, the polymer and the
// attributes the polymer carries; one polymer identifier names no component,
// to show a message.  Then the moments of a most-probable (Flory)
// distribution with p = 0.999 are set and the getters give back
//   DPN = λ1/λ0 = 1/(1-p) = 1000,   Mn = DPN · M̄seg,
//   Mw = (λ2/λ1) · M̄seg = (1+p)/(1-p) · M̄seg,
// M̄seg the mean segment molecular weight.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "components/polymers_record.h"
#include "examples/host/demo.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;
using Polsem = void (*)(const i32& a1, const i32& mode, const i32& a3, const i32& a4,
                        const i32& a5, i32& status);
using Getter = void (*)(const i32& isub, const i32& n, const i32* idx, double* out);

std::string ids(const std::vector<i32>& list) {
  std::string s;
  for (std::size_t k = 1; k < list.size(); ++k) s += " " + hostsim::component_info(list[k]).id;
  return list.size() <= 1 ? " (none)" : s;
}

std::vector<i32> counted(i32 label, int words_per_entry) {
  std::vector<i32> v = hostsim::block_ints(label);
  if (!v.empty()) v.resize(static_cast<std::size_t>(words_per_entry * v[0] + 1));
  return v;
}

void print_record() {
  namespace word = trv::polymers::word;
  const std::vector<i32> rec = hostsim::block_ints(hostsim::polymers_label());
  const std::vector<i32> seg = counted(rec[word::kSegments], 2);
  const char* type_names[] = {"?", "repeat", "end", "3-link branch", "4-link branch"};
  std::printf("  POLYMERS record (label %d)\n", hostsim::polymers_label());
  std::printf("    segments (SEGLST):\n");
  const i32 n = seg[0];
  for (i32 j = 1; j <= n; ++j) {
    const i32 type = seg[static_cast<std::size_t>(n + j)];
    std::printf("      %d  %-8s  %s\n", j, hostsim::component_info(seg[static_cast<std::size_t>(j)]).id.c_str(),
                type_names[type >= 1 && type <= 4 ? type : 0]);
  }
  std::printf("    polymers (PLMLST):      %s\n", ids(counted(rec[word::kPolymers], 1)).c_str());
  std::printf("    repeat segments:        %s\n", ids(counted(rec[word::kRepeatSegments], 1)).c_str());
  std::printf("    end segments:           %s\n", ids(counted(rec[word::kEndSegments], 1)).c_str());
  const std::vector<i32> cnt = hostsim::block_ints(rec[word::kCounts]);
  std::printf("    counts (PLMCNT 0-8):    ");
  for (int e = 0; e <= 8; ++e) std::printf(" %d", cnt[static_cast<std::size_t>(e)]);
  std::printf("\n");
}

void run_polymers(demo::Library& lib) {
  const auto polsem = lib.routine<Polsem>("TRV_POLSEM", 6);
  const auto getdpn = lib.routine<Getter>("TRV_GETDPN", 4);
  const auto getmwn = lib.routine<Getter>("TRV_GETMWN", 4);
  const auto getmww = lib.routine<Getter>("TRV_GETMWW", 4);

  hostsim::add_component("STY", 104.15);
  hostsim::add_component("EB", 106.17);
  const i32 sty_seg = hostsim::add_component("STY-SEG", 104.15, hostsim::Kind::Segment);
  const i32 sty_e = hostsim::add_component("STY-E", 103.14, hostsim::Kind::Segment);
  const i32 eb_e = hostsim::add_component("EB-E", 105.16, hostsim::Kind::Segment);
  const i32 ps = hostsim::add_component("PS", 1.0e5, hostsim::Kind::Polymer);

  hostsim::Paragraph p;
  p.segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}, {"EB-E", "END"}})
      .polymers({"PS", "PMMA"})
      .attributes({{"PS", {"SFRAC", "SFLOW", "ZMOM", "FMOM", "SMOM"}}});
  std::printf("  POLYMERS\n");
  std::printf("    SEGMENTS  STY-SEG REPEAT / STY-E END / EB-E END\n");
  std::printf("    POLYMERS  PS / PMMA\n");
  std::printf("    COMP-ATTR PS SFRAC SFLOW ZMOM FMOM SMOM\n\n");

  hostsim::load_paragraph(p);
  const i32 a1 = 0, translate = 2, a3 = 1, a4 = 1, a5 = 0;
  i32 status = 0;
  polsem(a1, translate, a3, a4, a5, status);

  std::printf("  messages:\n");
  for (const auto& m : hostsim::printed_messages()) {
    std::printf("    %s %d:\n", m.call.routine.c_str(), m.call.number);
    for (const auto& line : m.lines) std::printf("    %s\n", line.c_str());
  }
  std::printf("\n");
  print_record();
  for (const auto& g : hostsim::generated_inputs()) {
    std::printf("    generated ATTR-COMPS input: CV %s", g.component.c_str());
    for (const auto& name : g.names) std::printf(" %s", name.c_str());
    std::printf("\n");
  }

  // A most-probable distribution: chains λ0, segments λ1 = λ0·DPN, second
  // moment λ2 = λ1·DPW; two end groups per chain.
  const double p_flory = 0.999;
  const double dpn = 1.0 / (1.0 - p_flory), dpw = (1.0 + p_flory) / (1.0 - p_flory);
  const double lambda0 = 1.0e-5;  // kmol/s of chains
  const double lambda1 = lambda0 * dpn, lambda2 = lambda1 * dpw;
  const double end_fraction = 1.0 / dpn;  // one of each end group per chain
  const std::vector<double> sfrac = {1.0 - 2.0 * end_fraction, end_fraction, end_fraction};
  std::vector<double> sflow;
  for (double f : sfrac) sflow.push_back(f * lambda1);
  hostsim::set_attribute(ps, "SFRAC", sfrac);
  hostsim::set_attribute(ps, "SFLOW", sflow);
  hostsim::set_attribute(ps, "ZMOM", {lambda0});
  hostsim::set_attribute(ps, "FMOM", {lambda1});
  hostsim::set_attribute(ps, "SMOM", {lambda2});
  const double mseg = sfrac[0] * hostsim::component_info(sty_seg).mw +
                      sfrac[1] * hostsim::component_info(sty_e).mw +
                      sfrac[2] * hostsim::component_info(eb_e).mw;

  const i32 isub = 1, n = 1;
  double got_dpn = 0.0, got_mn = 0.0, got_mw = 0.0;
  getdpn(isub, n, &ps, &got_dpn);
  getmwn(isub, n, &ps, &got_mn);
  getmww(isub, n, &ps, &got_mw);
  std::printf("\n  PS with a most-probable distribution, p = %.3f (mean segment MW %.4f):\n",
              p_flory, mseg);
  std::printf("    %-4s %14s %14s\n", "", "library", "closed form");
  std::printf("    %-4s %14.6E %14.6E\n", "DPN", got_dpn, dpn);
  std::printf("    %-4s %14.6E %14.6E\n", "Mn", got_mn, dpn * mseg);
  std::printf("    %-4s %14.6E %14.6E\n", "Mw", got_mw, dpw * mseg);
  std::printf("    Mw/Mn = %.4f (1 + p = %.4f)\n", got_mw / got_mn, 1.0 + p_flory);
}

const demo::Register reg{{"POLYMERS paragraph", 20, run_polymers}};

}  // namespace
