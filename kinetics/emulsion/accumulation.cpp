// EMRADD and EMXPAK.
#include "kinetics/emulsion/accumulation.h"

#include "components/attributes.h"
#include "host/plex.h"
#include "host/wendal.h"

namespace trv::emulsion {

// Turns one pass's per-volume rates into flows by multiplying by v, in three steps: species rates
// to components, the polymer's rate on its own basis, then moments and branching. It adds to both
// rate vectors and never clears them, so the caller must zero them once before the first pass;
// EMU01 does so, then calls this for the water and again for the particles.
void EMRADD(double* s_arg, const double* rate_arg, const double& v, const double& v_live,
            const i32* component_arg, const double& mwp, const i32& /*ncc*/,
            double* component_rates_arg, const double*, double* attribute_rates_arg,
            const double*, const double*, const double*, const double*, const double*,
            const double*, const i32& na, const i32& nb, const i32& nc, const i32& nd,
            const i32& ne, const i32& m, const i32& ng, const i32& nh, const i32& nj,
            const i32& /*np*/, const double*, const i32& sa, const i32& sb, const i32& sc,
            const i32& sd, const i32& se, const i32& sm, const i32& sg, const i32& sh,
            const i32& sj, const i32& sp, const i32&, const i32&, const i32&, const i32&,
            const double* lsflow_arg, const double* leflow_arg, const double& lsmom,
            const double*, const double*, const double& rzmom, const double& rsmom,
            const double& rtmom, const double& rlcb, const double& rscb,
            const double* rsflow_arg, const double*, const double*, const double*,
            const double*, const double*, const double*, const double*, const double*,
            const double*, const double*, const double*, const double*, const double*,
            const i32& zmom, const i32& smom, const i32& tmom, const i32& sflow, const i32&,
            const i32&, const i32&, const i32& lsmom_at, const i32& lsflow_at, const i32&,
            const i32& leflow_at, const i32&, const i32& lcb, const i32& scb,
            const i32* seglst_arg) {
  const host::Vec<double> s(s_arg), rates(component_rates_arg), attr_rates(attribute_rates_arg);
  const host::Vec<const double> r(rate_arg), lsflow(lsflow_arg), leflow(leflow_arg),
      rsflow(rsflow_arg);
  const host::Vec<const i32> component(component_arg), seglst(seglst_arg);

  // 1. Every species of classes A to J, in its component.
  const i32 count[] = {na, nb, nc, nd, ne, m, ng, nh, nj};
  // Same class order as count; the two must stay in step. Starts are 1-based: with sa = 1 and na =
  // 2, positions 1 and 2 are read. A class with count 0 is skipped.
  const i32 start[] = {sa, sb, sc, sd, se, sm, sg, sh, sj};
  for (int cl = 0; cl < 9; ++cl)
    for (i32 i = 0; i < count[cl]; ++i) rates(component(start[cl] + i)) += r(start[cl] + i) * v;

  // 2. The polymer, counted by the host on its molecular-weight parameter.
  const i32 cp = component(sp);
  // Scaling by mwp over the component's molecular weight keeps mass: r = 2, mwp = 50000, weight
  // 100 and v = 0.1 add 100, and 100 * 100 equals 2 * 50000 * 0.1. EMU01 relies on this when it
  // multiplies the rate by that weight to get particle growth.
  rates(cp) += r(sp) * mwp / host::molecular_weight(cp) * v;

  // 3. Polymer moments and branching.
  const auto add = [&](i32 pos, double value) {
    // Position 0 marks an attribute the polymer lacks, so its rate is dropped.
    if (pos > 0) attr::Attribute{pos}.in_rates(attr_rates, 1) += value * v;
  };
  add(zmom, rzmom);
  add(smom, rsmom);
  add(tmom, rtmom);
  add(lcb, rlcb);
  add(scb, rscb);

  // 4, 5. The live quantities are quasi-steady: written, not integrated.
  if (lsmom_at > 0) attr::Attribute{lsmom_at}.in_stream(s, 1) = lsmom * v_live;
  // i counts monomers while k is the segment's element, so monomers sharing a segment sum into one
  // SFLOW rate.
  for (i32 i = 1; i <= m; ++i) {
    const i32 k = seglst(i);
    if (k < 1) continue;  // no segment element of its own
    if (sflow > 0) attr::Attribute{sflow}.in_rates(attr_rates, k) += rsflow(i) * v;
    if (lsflow_at > 0) attr::Attribute{lsflow_at}.in_stream(s, k) = lsflow(i) * v_live;
    if (leflow_at > 0) attr::Attribute{leflow_at}.in_stream(s, k) = leflow(i) * v_live;
  }
}

// Needs two sweeps, since a fraction is known only after the full sum. Flows 3, 0, 1 give total 4
// and, with a threshold of 0.1, n = 2, idx 1, 3 and x 0.75, 0.25. idx and x need room for ncomp
// entries.
void EMXPAK(const double* flow_arg, i32& n, i32* idx_arg, double* x_arg, double& total) {
  const host::Vec<const double> flow(flow_arg);
  const host::Vec<i32> idx(idx_arg);
  const host::Vec<double> x(x_arg);
  const i32 ncomp = host::ncomp();
  const double threshold = host::rglob_area().real(5);
  total = 0.0;
  for (i32 i = 1; i <= ncomp; ++i) total += flow(i);
  n = 0;
  // Written as a negation so that a NaN total also ends here, with n = 0 and idx and x untouched.
  if (!(total > 1.0e-30)) {
    total = 0.0;
    return;
  }
  for (i32 i = 1; i <= ncomp; ++i) {
    const double xi = flow(i) / total;
    // Dropped components still count in total, so the packed fractions may sum to slightly less
    // than 1.
    if (xi > threshold) {
      ++n;
      idx(n) = i;
      x(n) = xi;
    }
  }
}

}  // namespace trv::emulsion
