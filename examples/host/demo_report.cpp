// Section: the reaction-data report of the styrene/AIBN set and the
// chain-length distribution of the polymer made at the start of the batch.
//
// The host writes the set's reaction data (TRV_FRRXWR), then computes the
// instantaneous distribution from the two kinetic ratios of radical
// polymerisation at the start of the batch (styrene_aibn.h):
//   τ = Cm                  (transfer to monomer over propagation; styrene
//                            has no disproportionation here),
//   β = ktc·λ0 / (kp·[M])   (combination over propagation), λ0 the
//                            quasi-steady radical concentration √(f·kd·[I]/kt);
// on a logarithmic grid of 100 chain lengths with the distribution type 1
// (n·W(n), the distribution over ln n) (TRV_CSDCALC), and reports and plots
// it with its summary-file records (TRV_CSDPLOT).  The averages from the
// distribution are printed beside the closed forms of the Schulz-Flory
// statistics, Mn = MW/(τ + β/2) and Mw = MW·(2τ + 3β)/(τ + β)².  The report
// unit goes to a file beside the executable.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/host/demo.h"
#include "examples/host/styrene_aibn.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"

namespace {

using hostsim::i32;
using Mlcipp = void (*)();
using Csdcalc = void (*)(void*, void*, void*, void*, void*, void*, const i32*, void*, void*,
                         const i32&, const double*, const double*, const double*, const double&,
                         const double&, const i32&, const i32&, void*, const i32&, double&,
                         double*, double*, double*, double&);
using Csdplot = void (*)(const i32&, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                         const i32&, const double*, const double*, const i32&, const double&,
                         const i32&);

void run_report(demo::Library& lib) {
  lib.routine<Mlcipp>("TRV_MLCIPP", 0)();
  const styrene::Case c = styrene::setup();
  const auto frrxwr = lib.routine<hostsim::ReportWriter>("TRV_FRRXWR", 35);
  const auto csdcalc = lib.routine<Csdcalc>("TRV_CSDCALC", 24);
  const auto csdplot = lib.routine<Csdplot>("TRV_CSDPLOT", 16);
  const i32 unit = hostsim::config().report_unit;

  // The reaction-data block.
  hostsim::set_report_block(1);
  hostsim::call_report_writer(frrxwr, c.set);
  const std::size_t report_lines = hostsim::unit_lines(unit).size();

  // The kinetic ratios at the start of the batch: 0.05 kmol AIBN in 8.3
  // kmol styrene at 60 °C.
  styrene::Holdup h;
  h.aibn = 0.05;
  h.sty = 8.3;
  const double v = styrene::volume(h), monomer = h.sty / v, initiator = h.aibn / v;
  const double lambda0 = std::sqrt(styrene::kF * styrene::kKd * initiator / styrene::kKt);
  const double tau = styrene::kCm;
  const double beta = 2.0 * styrene::kKt * lambda0 / (styrene::kKp * monomer);
  std::printf("  start of the batch: [M] = %.4f kmol/m3, [I] = %.5f kmol/m3, lambda0 = %.4e kmol/m3\n",
              monomer, initiator, lambda0);
  std::printf("  tau = Cm = %.4e, beta = ktc lambda0/(kp [M]) = %.4e\n", tau, beta);

  // The distribution: one piece, type 1, 100 points; DPmax and DPN not
  // given (the grid then reaches 10^6).
  const i32 request = c.ps;
  hostsim::distribution_request(request, {});
  const i32 type_block = hostsim::distribution_type_block(1);
  const i32 np = 100, one = 1;
  const double rmiss = hostsim::config().rmiss, reference = 0.0;
  double dpmax = rmiss, weight_sum = 0.0;
  const double t[] = {tau}, b[] = {beta}, w[] = {1.0};
  std::vector<double> n(np), dist(np), detail(2 * np);
  void* d = hostsim::dummy_argument();
  csdcalc(d, d, d, d, d, d, &request, d, d, type_block, t, b, w, reference, rmiss, one, one, d,
          np, dpmax, n.data(), dist.data(), detail.data(), weight_sum);

  // Averages from the distribution over ln n (trapezoids; the low end of
  // the grid repeats lengths, which adds nothing).
  double area = 0.0, inverse = 0.0, first = 0.0;
  for (i32 j = 1; j < np; ++j) {
    const double dl = std::log(n[j] / n[j - 1]);
    area += 0.5 * (dist[j] + dist[j - 1]) * dl;
    inverse += 0.5 * (dist[j] / n[j] + dist[j - 1] / n[j - 1]) * dl;
    first += 0.5 * (dist[j] * n[j] + dist[j - 1] * n[j - 1]) * dl;
  }
  const double mw = styrene::kMwStyrene;
  const double mn_csd = mw * area / inverse, mw_csd = mw * first / area;
  const double mn_closed = mw / (tau + beta / 2.0);
  const double mw_closed = mw * (2.0 * tau + 3.0 * beta) / std::pow(tau + beta, 2);
  std::printf("  TRV_CSDCALC: %d points from %.0f to %.0f (DPmax %.0f), area over ln n %.5f\n", np,
              n[0], n[np - 1], dpmax, area);
  std::printf("  Mn = %.1f kg/kmol from the distribution, MW/(tau+beta/2) = %.1f\n", mn_csd,
              mn_closed);
  std::printf("  Mw = %.1f kg/kmol from the distribution, MW (2 tau+3 beta)/(tau+beta)^2 = %.1f\n",
              mw_csd, mw_closed);
  if (std::fabs(mn_csd / mn_closed - 1.0) > 0.01 || std::fabs(mw_csd / mw_closed - 1.0) > 0.01)
    demo::fail("the distribution's averages differ from the closed forms by more than 1 %");

  // Its page, plot and summary records: the distribution, then the detail
  // columns (running average, the piece's contribution); chain lengths times
  // the segment's molecular weight in the summary file.
  hostsim::set_summary_option(1);
  hostsim::set_summary_counters(1, 1, 1);
  std::vector<double> values(dist);
  values.insert(values.end(), detail.begin(), detail.end());
  const i32 columns = 1, scale = 1;
  csdplot(request, d, d, d, d, d, d, d, d, d, np, n.data(), values.data(), columns, mw, scale);
  std::printf("  TRV_FRRXWR wrote %zu report lines, TRV_CSDPLOT %zu more and %zu summary tokens\n",
              report_lines, hostsim::unit_lines(unit).size() - report_lines,
              hostsim::summary_tokens().size());

  const std::string path = demo::beside_executable("tarvik_report.txt");
  if (!hostsim::write_unit_file(unit, path)) demo::fail("cannot write " + path);
  std::printf("  report written to %s\n", path.c_str());
}

const demo::Register reg{{"Reaction-data report and chain-length distribution", 45, run_report}};

}  // namespace
