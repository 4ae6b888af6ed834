// The emulated host's property call: the scalars the host sets before it
// calls a property model, the scratch areas and the component lists of the
// call, and the NRTL binary parameters.
#include <algorithm>
#include <cstdint>

#include "host/morvath.h"
#include "host/numok.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

constexpr i32 kGuardWords = 16;
constexpr i32 kIntGuard = 0x5A5A5A5A;
constexpr double kRealGuard = -7.0e77;
constexpr int kNrtlWord = 481;
constexpr int kNrtlValues = 8;

}  // namespace

void set_property_call(const PropertyCallInput& in) {
  auto& areas = state().property_call;
  const i32 nc = ncomp();
  const i32 nreal = in.real_scratch >= 0 ? in.real_scratch : 6 * nc * nc + 9 * nc + 7;
  const i32 nint = in.int_scratch >= 0 ? in.int_scratch : 2 * nc;

  // Integer area (word k at IB(L + k), WDL_IPWORK word 1 = L): the lists,
  // then the model's integer scratch after word IWK, then the guard.
  i32 list_words = 1;
  for (const auto& list : in.lists) list_words += static_cast<i32>(list.size()) + 1;
  const i32 iwk = list_words + in.iwk_gap;
  areas.int_label = alloc_ints(iwk + 1 + nint + kGuardWords);
  const i32 li = WDL_LOCATI(areas.int_label);
  host::Area(WDL_IPWORK).word(1) = li;
  i32 at = 1;
  for (std::size_t j = 0; j < in.lists.size() && j < 5; ++j) {
    const auto& list = in.lists[j];
    host::ppsclr::list_offset(static_cast<int>(j + 1)) = at;
    if (j < 4) host::ppsclr::list_count(static_cast<int>(j + 1)) = static_cast<i32>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) host::IB(li + at + static_cast<i32>(i)) = list[i];
    at += static_cast<i32>(list.size()) + 1;
  }
  areas.int_guard = iwk + 1 + nint;
  for (i32 k = 0; k < kGuardWords; ++k) host::IB(li + areas.int_guard + k) = kIntGuard;

  // Real area (element e at B(L + e)): WDL_PPWORK word 1 + RWK = L, so the
  // model's scratch starts at the block's first element.
  areas.real_label = alloc_reals(nreal + kGuardWords);
  const i32 lr = WDL_LOCATR(areas.real_label);
  host::Area(WDL_PPWORK).word(1) = lr - in.rwk;
  areas.real_guard = nreal + 1;
  for (i32 k = 0; k < kGuardWords; ++k) host::B(lr + areas.real_guard + k) = kRealGuard;

  // The option integers from IB(word 10 + 9).
  const i32 opt = alloc_ints(9 + std::max<i32>(1, static_cast<i32>(in.options.size())));
  const i32 lo = WDL_LOCATI(opt);
  host::ppsclr_area().word(10) = lo;
  for (std::size_t i = 0; i < in.options.size(); ++i)
    host::IB(lo + 9 + static_cast<i32>(i)) = in.options[i];

  const auto count = [&](std::size_t j) {
    return j < in.lists.size() ? static_cast<i32>(in.lists[j].size()) : 0;
  };
  host::ppsclr::list_length() = in.n;
  host::ppsclr::message_level() = in.kdiag;
  host::ppsclr::int_work_offset() = iwk;
  host::ppsclr::status() = in.ker;
  host::ppsclr::second_derivative_after() =
      in.second_derivative_after >= 0 ? in.second_derivative_after : count(0) * count(1);
  for (int w = 0; w < 3; ++w) host::ppsclr::electrolyte_size(69 + w) = in.electrolyte_sizes[w];
  host::ppmdmn::real_work_offset() = in.rwk;
  host::ppmdmn::derivative_start() = in.derivative_start > 0 ? in.derivative_start : in.n + 1;
}

i32 property_status() { return host::ppsclr::status(); }
void set_property_status(i32 ker) { host::ppsclr::status() = ker; }

bool property_scratch_intact() {
  const auto& areas = state().property_call;
  if (areas.real_label == 0 || !block(areas.real_label) || !block(areas.int_label)) return true;
  const i32 lr = WDL_LOCATR(areas.real_label), li = WDL_LOCATI(areas.int_label);
  for (i32 k = 0; k < kGuardWords; ++k) {
    if (static_cast<double>(host::B(lr + areas.real_guard + k)) != kRealGuard) return false;
    if (static_cast<i32>(host::IB(li + areas.int_guard + k)) != kIntGuard) return false;
  }
  return true;
}

void set_nrtl(i32 i, i32 j, const Nrtl& p, int set) {
  const double v[6] = {p.a, p.b, p.c, p.d, p.e, p.f};
  for (int e = 1; e <= 6; ++e)
    set_pair_param(kNrtlWord, i, j, v[e - 1], e, set, ParamShape{kNrtlValues, set});
}

namespace {

constexpr int kFhchiWord = 705, kFhSizeWord = 706;
constexpr int kAlphfh = 546, kBethfh = 547, kPsihfh = 548, kWorkingCopy = 3;

// Value e of the ordered pair (i, j) in data set `set` of a pair array as
// it stands in the work array (0 where the array is not laid out).
double pair_value(int word, i32 i, i32 j, int e, int set, int per) {
  const i32 o = param_offset(word);
  if (o == 0) return 0.0;
  return host::B(std::int64_t{o} + host::pair_element(i, j, e, set, per, ncomp()));
}

FhConcentration concentration(int base, i32 i, i32 j, int set) {
  return {pair_value(base, i, j, 1, set, 1), pair_value(base + 1, i, j, 1, set, 3),
          pair_value(base + 1, i, j, 2, set, 3), pair_value(base + 1, i, j, 3, set, 3),
          pair_value(base + 2, i, j, 1, set, 1)};
}

}  // namespace

void set_fh_chi(i32 i, i32 j, double a, double b, int set) {
  set_pair_param(kFhchiWord, i, j, a, 1, set, ParamShape{2, set});
  set_pair_param(kFhchiWord, i, j, b, 2, set, ParamShape{2, set});
}
double fh_chi(i32 i, i32 j, int e, int set) { return pair_value(kFhchiWord, i, j, e, set, 2); }

void set_fh_size(i32 c, double p1, double p2) {
  set_param(kFhSizeWord, c, p1, 1, 1, ParamShape{2, 1});
  set_param(kFhSizeWord, c, p2, 2, 1, ParamShape{2, 1});
}

void set_fh_concentration(i32 i, i32 j, const FhConcentration& p, int set) {
  set_pair_param(kAlphfh, i, j, p.alpha, 1, set, ParamShape{1, set});
  set_pair_param(kBethfh, i, j, p.beta1, 1, set, ParamShape{3, set});
  set_pair_param(kBethfh, i, j, p.beta2, 2, set, ParamShape{3, set});
  set_pair_param(kBethfh, i, j, p.beta3, 3, set, ParamShape{3, set});
  set_pair_param(kPsihfh, i, j, p.psi, 1, set, ParamShape{1, set});
  // The working copies, laid out for as many data sets (their values are
  // the set-up's to write).
  for (int w = 0; w < 3; ++w) {
    const int word = kAlphfh + kWorkingCopy + w, per = w == 1 ? 3 : 1;
    set_pair_param(word, i, j, 0.0, 1, set, ParamShape{per, set});
  }
}

FhConcentration fh_concentration_input(i32 i, i32 j, int set) {
  return concentration(kAlphfh, i, j, set);
}
FhConcentration fh_concentration_working(i32 i, i32 j, int set) {
  return concentration(kAlphfh + kWorkingCopy, i, j, set);
}

}  // namespace hostsim
