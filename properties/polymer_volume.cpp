#include "properties/polymer_volume.h"

#include <cmath>
#include <string_view>

#include "components/getters.h"
#include "components/missing_values.h"
#include "host/wendal.h"
#include "properties/pure_polymer.h"
#include "properties/transition_temperatures.h"
#include "runtime/message.h"

namespace trv {

namespace {

using pure::ValueSlope;
using pure::Values;

// A missing secondary coefficient counts as 0.
double or_zero(double x) { return is_missing(x) ? 0.0 : x; }

// Each segment's volume and slope go to W1(s) and W2(s).
template <class Segment>
ValueSlope segment_volume(i32 c, const double* mw, double* w1, double* w2, Segment&& segment) {
  return pure::segment_mean<ValueSlope>(c, mw, segment, [&](i32 s, const ValueSlope& q) {
    w1[s - 1] = q.v;
    w2[s - 1] = q.d;
  });
}

// Crystal or liquid: V = (1 + p2·T)/p1, dV/dT = p2/p1.
ValueSlope linear_density_volume(double t, i32 c, const double* mw, const double* density,
                                 double* w1, double* w2) {
  const Values dn(density, pure::kDensityValues);
  auto volume = [&](i32 k, ValueSlope& vs) {
    const double p1 = dn(k, 1), p2 = dn(k, 2);
    if (!is_present(p1) || !has_value(p2)) return false;  // a zero p1 would give 1/0
    vs = {(1.0 + p2 * t) / p1, p2 / p1};
    return true;
  };
  if (is_present(dn(c, 1))) {
    // The component's own density; a missing expansion coefficient counts
    // as 0, as the set-ups store it.
    const double p1 = dn(c, 1), p2 = or_zero(dn(c, 2));
    return {(1.0 + p2 * t) / p1, p2 / p1};
  }
  return segment_volume(c, mw, w1, w2, volume);
}

// Glass: V = (1 + p2·T + p3·Tg)/p1 with the component's Tg from TG001 (its
// segments' own Tg on the segment path).
ValueSlope glass_volume(double t, i32 c, const i32& kdiag, const i32& nset, const double* mw,
                        const double* dngvk, const double* tgvk, double* w1, double* w2) {
  const Values dn(dngvk, pure::kGlassDensityValues);
  auto volume = [&](i32 k, double tg, ValueSlope& vs) {
    const double p1 = dn(k, 1), p2 = dn(k, 2), p3 = dn(k, 3);
    if (!is_present(p1) || !has_value(p2) || !has_value(p3) || !has_value(tg)) return false;
    vs = {(1.0 + p2 * t + p3 * tg) / p1, p2 / p1};
    return true;
  };
  if (is_present(dn(c, 1))) {
    i32 ker = 0;  // TG001 does not report; its status word is private here
    const double tg = pure::glass_transition(t, c, kdiag, nset, ker, mw, tgvk);
    const double p1 = dn(c, 1), p2 = or_zero(dn(c, 2)), p3 = or_zero(dn(c, 3));
    return {(1.0 + p2 * t + p3 * tg) / p1, p2 / p1};
  }
  return segment_volume(c, mw, w1, w2,
                        [&](i32 s, ValueSlope& vs) { return volume(s, tgvk[s - 1], vs); });
}

// ---------------------------------------------------------------------------
// The Tait equation.

constexpr double kTaitC = 0.0894;     // the universal Tait constant
constexpr double kB0Default = 1.0e8;  // Pa, for a non-positive b0
constexpr host::Name8 kVlptai = host::name8("VLPTAI");
constexpr i32 kTaitClass = 3;

constexpr std::string_view kRangeHeading =
    "6X \"SPECIFIC VOLUME MODEL VL0TAIT IS BEYOND RANGE OF \" \"TAIT EQUATION:\"";
constexpr std::string_view kMissingHeading =
    "6X \"SPECIFIC VOLUME MODEL VL0TAIT HAS MISSING \" \"PARAMETER:\"";
constexpr std::string_view kComponentLine = "6X \"FOR POLYMER COMPONENT \" 2A4";

// One range or parameter message; the first printed in a call carries the
// heading.
struct TaitMessages {
  i32 kdiag;
  i32 c;
  int printed = 0;
  void issue(i32 number, std::string_view heading, std::string_view value_line, double value,
             std::string_view component_line = kComponentLine) {
    msg::Message m(kVlptai, kTaitClass, number, msg::activity_family(kdiag));
    if (!m) return;
    if (printed == 0) m.write(heading);
    m.write(value_line, value);
    m.write(component_line, rt::Ident8{host::component_id(c)});
    m.print();
    ++printed;
  }
};

ValueSlope tait_volume(double t, double p, i32 c, i32 kdiag, double* vltait, i32& ker) {
  ker = 0;
  const pure::PerComponent<double> tait(vltait, pure::kTaitValues);
  const double pmin = tait(c, 6), pmax = tait(c, 7), tmin = tait(c, 8), tmax = tait(c, 9);
  TaitMessages m{kdiag, c};
  // The bounds are compared as stored: a missing lower bound (RMISS) warns
  // on every call, a missing upper bound never.
  if (p < pmin)
    m.issue(1, kRangeHeading, "6X \"PRESSURE SPECIFIED IS OUT OF LOWER BOUND OF \" E12.5 \" N/SQM \"", pmin);
  if (p > pmax)
    m.issue(2, kRangeHeading, "6X \"PRESSURE SPECIFIED IS OUT OF UPPER BOUND OF \" E12.5 \" N/SQM \"", pmax);
  if (t < tmin)
    m.issue(3, kRangeHeading, "6X \"TEMPERATURE SPECIFIED IS OUT OF LOWER BOUND OF \" E12.5 \" K \"", tmin);
  if (t > tmax)
    m.issue(4, kRangeHeading, "6X \"TEMPERATURE SPECIFIED IS OUT OF UPPER BOUND OF \" E12.5 \" K \"", tmax);
  if (tait(c, 4) <= host::rsmall()) {
    // The replacement is written back into the host's array for good, so
    // later calls find 1e8 and say nothing.  A missing b0 (+RMISS) is not
    // repaired: B is then huge and V the zero-pressure volume.
    tait(c, 4) = kB0Default;
    m.issue(5, kMissingHeading, "6X \"TAIT EQUATION CONSTANT B0 WAS LESS THAN \" E12.5",
            host::rsmall(), "\"FOR POLYMER COMPONENT \" 2A4");
  }
  const double a0 = tait(c, 1), a1 = or_zero(tait(c, 2)), a2 = or_zero(tait(c, 3));
  const double b0 = tait(c, 4), b1 = or_zero(tait(c, 5));
  const double tc = t - 273.15;
  const double b = b0 * std::exp(-b1 * tc);
  const double v0 = a0 + a1 * tc + a2 * tc * tc;
  const double mw = host::molecular_weight(c);
  const double arg = 1.0 + p / b;
  if (!(arg > 0.0)) return {mw * v0, mw * (a1 + 2.0 * a2 * tc)};  // below −B: F = 1
  const double f = 1.0 - kTaitC * std::log(arg);
  return {mw * v0 * f, mw * ((a1 + 2.0 * a2 * tc) * f - kTaitC * v0 * b1 * p / (b + p))};
}

// The melt under pressure: its own density if it has one (no pressure
// dependence), else the Tait equation where a0 is present, else the
// segments' densities.  The Tait form is used only without DNLVK p1, so a
// component given both keeps the van Krevelen liquid.
ValueSlope pressure_liquid_volume(double t, double p, i32 c, i32 kdiag, const double* mw,
                                  const double* dnlvk, double* vltait, double* w1, double* w2) {
  if (!is_present(Values(dnlvk, pure::kDensityValues)(c, 1)) &&
      is_present(Values(vltait, pure::kTaitValues)(c, 1))) {
    i32 ker = 0;
    return tait_volume(t, p, c, kdiag, vltait, ker);
  }
  return linear_density_volume(t, c, mw, dnlvk, w1, w2);
}

template <class Liquid>
ValueSlope split_volume(double t, i32 c, const i32& kdiag, const i32& nset, i32& ker,
                        const double* mw, const double* dncvk, const double* dngvk,
                        const double* tmvk, const double* tgvk, double* w1, double* w2,
                        Liquid&& liquid) {
  const double tm = pure::melt_transition(t, c, kdiag, nset, ker, mw, tmvk);
  const double tg = pure::glass_transition(t, c, kdiag, nset, ker, mw, tgvk);
  return pure::by_state(
      pure::state_weights(pure::StateRow::Volume, t, tg, tm, c),
      [&] { return linear_density_volume(t, c, mw, dncvk, w1, w2); }, liquid,
      [&] { return glass_volume(t, c, kdiag, nset, mw, dngvk, tgvk, w1, w2); });
}

}  // namespace

void VLP01L(const double& t, const i32& c, const i32& kcal, const i32& /*kdiag*/,
            const i32& /*nset*/, const double* mw, const double* dnlvk, double* w1, double* w2,
            double& v, double& dvdt) {
  linear_density_volume(t, c, mw, dnlvk, w1, w2).store(kcal, v, dvdt);
}

void VLP01C(const double& t, const i32& c, const i32& kcal, const i32& /*kdiag*/,
            const i32& /*nset*/, const double* mw, const double* dncvk, double* w1, double* w2,
            double& v, double& dvdt) {
  linear_density_volume(t, c, mw, dncvk, w1, w2).store(kcal, v, dvdt);
}

void VLP01G(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            const double* mw, const double* dngvk, const double* tgvk, double* w1, double* w2,
            double& v, double& dvdt) {
  glass_volume(t, c, kdiag, nset, mw, dngvk, tgvk, w1, w2).store(kcal, v, dvdt);
}

void VLP02L(const double& t, const double& p, const i32& c, const i32& kcal, const i32& kdiag,
            const i32& /*nset*/, const double* mw, const double* dnlvk, double* vltait,
            double* w1, double* w2, double& v, double& dvdt) {
  pressure_liquid_volume(t, p, c, kdiag, mw, dnlvk, vltait, w1, w2).store(kcal, v, dvdt);
}

void VLPTAI(const double& t, const double& p, const i32& /*n*/, const i32& c, const i32& kcal,
            const i32& kdiag, double* vltait, double& v, double& dvdt, i32& ker) {
  tait_volume(t, p, c, kdiag, vltait, ker).store(kcal, v, dvdt);
}

void VLP01A(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double* dnlvk, const double* dncvk,
            const double* dngvk, const double* tmvk, const double* tgvk, double* w1, double* w2,
            double& v, double& dvdt) {
  split_volume(t, c, kdiag, nset, ker, mw, dncvk, dngvk, tmvk, tgvk, w1, w2, [&] {
    return linear_density_volume(t, c, mw, dnlvk, w1, w2);
  }).store(kcal, v, dvdt);
}

}  // namespace trv

void TRV_VLP02A(const double& t, const double& p, const std::int32_t& c, const std::int32_t& kcal,
                const std::int32_t& kdiag, const std::int32_t& nset, std::int32_t& ker,
                const double* mw, const double* dnlvk, const double* dncvk, const double* dngvk,
                const double* tmvk, const double* tgvk, double* vltait, double* w1, double* w2,
                double& v, double& dvdt) {
  trv::split_volume(t, c, kdiag, nset, ker, mw, dncvk, dngvk, tmvk, tgvk, w1, w2, [&] {
    return trv::pressure_liquid_volume(t, p, c, kdiag, mw, dnlvk, vltait, w1, w2);
  }).store(kcal, v, dvdt);
}
