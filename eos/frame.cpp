// The shared frame of the polymer equations of state.
#include "eos/frame.h"

#include "components/binary_symmetry.h"

#include <algorithm>

#include "host/felgra.h"
#include "host/morvath.h"

namespace trv::eos {

namespace {

// Solver statuses the frame tells apart: 1-3 evaluate and call again,
// 4 converged, 5 failed; anything else from the vapour-like solver hands
// the search to the liquid-like one.
constexpr i32 kStart = 4, kConverged = 4, kFailed = 5;
constexpr i32 kNoDerivative = 2;  // derivative switch: the solver wants F alone

bool evaluate_again(i32 status) { return status >= 1 && status <= 3; }

// The heading option of the equation-of-state messages.
host::WordRef heading_option() { return host::errtwo_area().word(20); }

}  // namespace

// ---------------------------------------------------------------------------

void copy_pure_results(const Codes& codes, i32 k, const Cells& r, const PureResults& out) {
  if (codes.phi.value) out.phi(k) = r.phi;
  if (codes.h.value) out.h(k) = r.h;
  if (codes.s.value) out.s(k) = r.s;
  if (codes.g.value) out.g(k) = r.g;
  if (codes.v.value) out.v(k) = r.v;
  if (codes.phi.derivative) out.dphi(k) = r.dphi;
  if (codes.h.derivative) out.dh(k) = r.dh;
  if (codes.s.derivative) out.ds(k) = r.ds;
  if (codes.g.derivative) out.dg(k) = r.dg;
  if (codes.v.derivative) out.dv(k) = r.dv;
}

void pure_component_loop(MixtureRoutine mixture, const PureCall& c) {
  const Codes codes = c.codes();
  const i32 one = 1;
  const double unit = 1.0;
  const PureResults out{c.phi, c.h, c.s, c.g, c.v, c.dphi, c.dh, c.ds, c.dg, c.dv};
  for (i32 k = 1; k <= c.n; ++k) {
    const i32 component = c.idx(k);
    Cells r;
    mixture(c.t, c.p(k), &unit, one, &component, c.krw, c.kiw, c.kvl, c.kphi, c.kh, c.ks, c.kg,
            c.kv, c.nset, c.kdiag, &r.phi, r.h, r.s, r.g, r.v, &r.dphi, r.dh, r.ds, r.dg, r.dv,
            *c.ker, c.pass);
    copy_pure_results(codes, k, r, out);
  }
}

void scale_to_apparent_basis(double f, const Codes& codes, const Extensive& r) {
  if (codes.v.value) *r.v *= f;
  if (codes.v.derivative) *r.dv *= f;
  if (codes.h.value) *r.h *= f;
  if (codes.h.derivative) *r.dh *= f;
  if (codes.s.value) *r.s *= f;
  if (codes.s.derivative) *r.ds *= f;
  if (codes.g.value) *r.g *= f;
  if (codes.g.derivative) *r.dg *= f;
}

namespace {
template <class Mw>
double basis_factor_of(i32 n, Vec<const double> z, Vec<const i32> idx, const Mw& mw,
                       Vec<const double> m) {
  double f = 0.0;
  for (i32 k = 1; k <= n; ++k) f += z(k) * mw(idx(k)) / m(k);
  return f;
}
}  // namespace

double basis_factor(i32 n, Vec<const double> z, Vec<const i32> idx, host::PlexReals mw,
                    Vec<const double> m) {
  return basis_factor_of(n, z, idx, mw, m);
}
double basis_factor(i32 n, Vec<const double> z, Vec<const i32> idx, Vec<const double> mw,
                    Vec<const double> m) {
  return basis_factor_of(n, z, idx, mw, m);
}

// ---------------------------------------------------------------------------

Root find_root(const RootSearch& rs, PressureFunction pressure) {
  const double rmiss = host::rmiss();
  host::RealRef esdpdv = host::esdpdv();
  double* dfdv_cell = rs.dfdv_cell ? rs.dfdv_cell : esdpdv.address();
  const bool liquid = rs.kvl == 2;
  const auto flag = [&](int word) {
    if (rs.pure || rs.flag_mixtures) host::esroot_area().word(word) = host::logical(rs.pure);
  };
  const auto solver = [](bool lq) { return lq ? FGR_LQROOT : FGR_VPROOT; };

  i32 status = kStart, dswitch = 1;
  double v = rs.start, f = rmiss;
  *dfdv_cell = rmiss;
  bool evaluated = false;  // F (and dF/dV) belong to the current v
  double fv = 0.0;         // ... and were evaluated there

  flag(liquid ? 1 : 2);
  bool in_liquid = liquid;
  solver(in_liquid)(status, dswitch, rs.bound, rs.scale, rs.start, rs.t, rs.p, v, f, *dfdv_cell,
                    rs.model.w, rs.kdiag);
  for (;;) {
    if (!in_liquid && status != kConverged && status != kFailed && !evaluate_again(status)) {
      // The vapour-like search hands over to the liquid-like solver, which
      // takes the arguments as they stand.
      flag(1);
      in_liquid = true;
      solver(true)(status, dswitch, rs.bound, rs.scale, rs.start, rs.t, rs.p, v, f, *dfdv_cell,
                   rs.model.w, rs.kdiag);
      continue;
    }
    if (status == kConverged || status == kFailed) break;
    double dfdv = *dfdv_cell;
    pressure(v, dswitch != kNoDerivative, f, dfdv);
    if (dswitch != kNoDerivative) *dfdv_cell = dfdv;
    evaluated = dswitch != kNoDerivative;
    fv = v;
    // Later evaluations go back to the solver the selector names.
    in_liquid = liquid;
    solver(in_liquid)(status, dswitch, rs.bound, rs.scale, rs.start, rs.t, rs.p, v, f,
                      *dfdv_cell, rs.model.w, rs.kdiag);
  }

  const bool failed = status == kFailed;
  if (failed && rs.ker) *rs.ker = 0;
  if (rs.volume_out) *rs.volume_out = v;
  // The results belong to the solver's volume: when it ended elsewhere than
  // where F and its slope were last evaluated, evaluate them there.
  double dfdv = *dfdv_cell;
  if (!evaluated || fv != v) pressure(v, true, f, dfdv);
  return Root{v, f, dfdv, failed};
}

// ---------------------------------------------------------------------------

namespace {

constexpr int kBufferLines = 10;
constexpr int kHeadingLines = 4;
constexpr const char* kListingLine = "6X 2A4 3X E10.4 5X 2A4 3X E10.4";
constexpr const char* kListingLastLine = "6X 2A4 3X E10.4";

// Table lines first to last of the listing (line k names components 2k-1
// and 2k), written into m.
void write_listing(msg::Message& m, const Listing& l, i32 first, i32 last) {
  for (i32 line = first; line <= last; ++line) {
    const i32 a = 2 * line - 1, b = 2 * line;
    if (b <= l.n)
      m.write(kListingLine, rt::Ident8{host::component_id(l.idx(a))}, l.z(a),
              rt::Ident8{host::component_id(l.idx(b))}, l.z(b));
    else
      m.write(kListingLastLine, rt::Ident8{host::component_id(l.idx(a))}, l.z(a));
  }
}

void infeasible_message(const Listing& l) {
  const i32 lines = (l.n + 1) / 2;
  const i32 first_print = std::min(lines, kBufferLines - kHeadingLines);
  {
    msg::Message m(l.routine, 2, 7, msg::activity_family(l.kdiag));
    if (!m) return;
    m.write("6X \"EQUATION OF STATE MODEL \" A \" FAILED DUE TO \" \"INFEASIBLE\"", l.model_word);
    m.write("6X \"CONDITIONS (DATA SET \" I3 \") AT TEMPERATURE \" E10.3 \"K\"", l.set, l.t);
    m.write("6X \"AND PRESSURE \" E10.3 \" PA.\"", l.p);
    m.write("6X \"COMPONENT  MOLE FRACTION  COMPONENT  MOLE FRACTION\"");
    write_listing(m, l, 1, first_print);
  }
  if (lines > first_print) {
    // The rest of the table, at most one more buffer: the first check has
    // let the message through, so this one's answer is not consulted.
    msg::Message m(l.routine, 1, 8, msg::Family{l.kdiag, host::imiss(), 0, 1, 0},
                   msg::regardless);
    write_listing(m, l, first_print + 1, std::min(lines, first_print + kBufferLines));
  }
  heading_option() = 0;
}

}  // namespace

Solution check_solution(double& f, const Listing& l) {
  if (f < 0.0 || (f == 0.0 && l.p > host::esroot_area().real(4))) {
    infeasible_message(l);
    f = l.p;
    return Solution::Infeasible;
  }
  if (f == 0.0) {
    msg::Message m(l.routine, 3, 6, msg::activity_family(l.kdiag));
    m.write("6X \"CONVERGENCE DIFFICULTIES WERE ENCOUNTERED IN \" A \" MODEL\"",
            l.convergence_word.empty() ? l.model_word : l.convergence_word);
    m.write("6X \"FOR (DATA SET \" I3 \") AT TEMPERATURE \" E10.3 \"K\"", l.set, l.t);
    m.write("6X \"AND PRESSURE \" E10.3 \" PA.  RESULTS MAY NOT BE \" \"STABLE.\"", l.p);
    f = l.p;
    return Solution::Difficult;
  }
  return Solution::Feasible;
}

void MissingParameters::write_heading(msg::Message& m) const {
  m.write("6X \"EQUATION OF STATE MODEL \" A \" HAS MISSING \" \"PARAMETERS:\"", word_);
}

void MissingParameters::clear_heading_option() { heading_option() = 0; }

void symmetry_message(const Name8& routine, i32 cls, std::string_view parameter, i32 ci, i32 cj,
                      i32 set, double value) {
  binary_symmetry_message(routine, cls, 1, parameter, ci, cj, set, value);
}

}  // namespace trv::eos
