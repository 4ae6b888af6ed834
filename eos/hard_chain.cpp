// Hard spheres and hard chains: the terms and their derivatives.
#include "eos/hard_chain.h"

#include <cmath>

namespace trv::eos::hard_chain {

// Sums the segment data that the other terms share. The `{}` start matters: the loop only
// accumulates, and `s_t[0]` stays zero because S0 holds no diameter. An empty list gives all
// zeros, which `hard_sphere` cannot take since it divides by S3.
Moments moments(const Segments& seg) {
  Moments mo{};
  for (i32 k = 1; k <= seg.n; ++k) {
    const double xm = seg.x(k) * seg.m(k), d = seg.d(k), dt = seg.d_t(k);
    mo.s[0] += xm;
    mo.s[1] += xm * d;
    mo.s[2] += xm * d * d;
    mo.s[3] += xm * d * d * d;
    mo.s_t[1] += xm * dt;
    mo.s_t[2] += xm * 2.0 * d * dt;
    mo.s_t[3] += xm * 3.0 * d * d * dt;
  }
  return mo;
}

Packing packing(const Moments& mo, double rho) {
  const double c = kPiOver6 * rho;
  return Packing{rho, c, {c * mo.s[0], c * mo.s[1], c * mo.s[2], c * mo.s[3]}};
}

// Written on η alone at fixed composition (ζ_n = η S_n/S3):
//   m̄ ã_hs = A/(1-η)² + (B η - A)/(1-η) + (A - m̄) ln(1-η),
//   A = S2³/S3², B = 3 S1 S2/S3,
// so that ∂/∂ρ = (π/6) S3 d/dη.
Term hard_sphere(const Moments& mo, const Packing& pk) {
  const double s1 = mo.s[1], s2 = mo.s[2], s3 = mo.s[3], mbar = mo.s[0];
  // Needs η below 1, or the logarithm and the inverse powers of u break down. `log1p` keeps the
  // digits of ln(1-η) when η is tiny.
  const double eta = pk.eta(), u = 1.0 - eta, ln_u = std::log1p(-eta);
  const double a = s2 * s2 * s2 / (s3 * s3), b = 3.0 * s1 * s2 / s3;
  const double u1 = 1.0 / u, u2 = u1 * u1, u3 = u2 * u1, u4 = u2 * u2;
  // No division by η or c, so zero density is fine: the result is A - A + 0 = 0. Example: one
  // component with m = d = 1 has A = 1, B = 3; at η = 0.5 this gives 4 + 1 + 0 = 5.
  const double value = a * u2 + (b * eta - a) * u1 + (a - mbar) * ln_u;
  const double d1 = 2.0 * a * u3 + b * u1 + (b * eta - a) * u2 - (a - mbar) * u1;
  const double d2 = 6.0 * a * u4 + 2.0 * b * u2 + 2.0 * (b * eta - a) * u3 - (a - mbar) * u2;
  const double drho = kPiOver6 * s3;

  Term t;
  t.a = value;
  t.a_rho = drho * d1;
  t.a_rhorho = drho * drho * d2;
  // Through A, B, m̄ and η = c S3.
  const double h_a = u2 - u1 + ln_u, h_b = eta * u1;
  t.a_s[0] = -ln_u;
  t.a_s[1] = h_b * 3.0 * s2 / s3;
  t.a_s[2] = h_a * 3.0 * s2 * s2 / (s3 * s3) + h_b * 3.0 * s1 / s3;
  // S3 acts three ways: A falls as 1/S3², B as 1/S3, and η grows by c per unit of S3.
  t.a_s[3] = -h_a * 2.0 * a / s3 - h_b * b / s3 + d1 * pk.c;
  return t;
}

// g = 1/u + 3 D ζ2/u² + 2 D² ζ2²/u³, u = 1 - η; with ζ2 = c S2, η = c S3
// its c-derivatives at fixed composition give the ρ-derivatives.
Contact contact(double dk, double dl, const Moments& mo, const Packing& pk) {
  const double s2 = mo.s[2], s3 = mo.s[3], z2 = pk.zeta[2];
  const double D = dk * dl / (dk + dl);
  const double u1 = 1.0 / (1.0 - pk.eta()), u2 = u1 * u1, u3 = u2 * u1, u4 = u2 * u2,
               u5 = u4 * u1;
  Contact g{};
  g.g = u1 + 3.0 * D * z2 * u2 + 2.0 * D * D * z2 * z2 * u3;
  // First and second derivatives in c; each ρ-derivative then takes one factor π/6 per order.
  const double g_c = s3 * u2 + 3.0 * D * (s2 * u2 + 2.0 * z2 * s3 * u3) +
                     2.0 * D * D * (2.0 * z2 * s2 * u3 + 3.0 * z2 * z2 * s3 * u4);
  const double g_cc = 2.0 * s3 * s3 * u3 + 3.0 * D * (4.0 * s2 * s3 * u3 + 6.0 * z2 * s3 * s3 * u4) +
                      2.0 * D * D *
                          (2.0 * s2 * s2 * u3 + 12.0 * z2 * s2 * s3 * u4 +
                           12.0 * z2 * z2 * s3 * s3 * u5);
  g.g_rho = kPiOver6 * g_c;
  g.g_rhorho = kPiOver6 * kPiOver6 * g_cc;
  g.g_zeta2 = 3.0 * D * u2 + 4.0 * D * D * z2 * u3;
  g.g_eta = u2 + 6.0 * D * z2 * u3 + 6.0 * D * D * z2 * z2 * u4;
  g.g_d = 3.0 * z2 * u2 + 4.0 * D * z2 * z2 * u3;
  return g;
}

void pair_values(const Segments& seg, Vec<const i32> idx, i32 nc, const Moments& mo,
                 const Packing& pk, const PairArrays& pairs) {
  for (i32 k = 1; k <= seg.n; ++k)
    for (i32 l = 1; l <= seg.n; ++l) {
      const Contact g = contact(seg.d(k), seg.d(l), mo, pk);
      // Zero-based and widened before the multiplication so a large nc cannot overflow. With nc =
      // 5, components 2 and 3 land at 1·5 + 3 - 1 = 7.
      const std::int64_t e = std::int64_t{idx(k) - 1} * nc + idx(l) - 1;
      pairs.g[e] = g.g;
      pairs.g_rho[e] = g.g_rho;
      pairs.g_rhorho[e] = g.g_rhorho;
    }
}

Term chain(const Segments& seg, const Moments& mo, const Packing& pk, Vec<double> own_x) {
  Term t;
  double by_zeta2 = 0.0, by_eta = 0.0;
  for (i32 k = 1; k <= seg.n; ++k) {
    // A component with m = 1 has zero weight, so it adds nothing to the chain term.
    const double d = seg.d(k), w = 1.0 - seg.m(k), xw = seg.x(k) * w;
    const Contact g = contact(d, d, mo, pk);
    const double ln_g = std::log(g.g), q = g.g_rho / g.g;
    t.a += xw * ln_g;
    t.a_rho += xw * q;
    // Second derivative of ln g: g''/g - (g'/g)².
    t.a_rhorho += xw * (g.g_rhorho / g.g - q * q);
    by_zeta2 += xw * g.g_zeta2 / g.g;
    by_eta += xw * g.g_eta / g.g;
    t.a_t_own += xw * g.g_d * 0.5 * seg.d_t(k) / g.g;  // D = d/2
    if (own_x.data()) own_x(k) = w * ln_g;
  }
  // ζ2 and η are c times S2 and S3, hence the factor c; S0 and S1 do not enter g, so their
  // partials stay zero.
  t.a_s[2] = pk.c * by_zeta2;
  t.a_s[3] = pk.c * by_eta;
  return t;
}

}  // namespace trv::eos::hard_chain
