/*
 * Turns one property request into one call of a model routine. TRV_MDMON7 packs its arguments and
 * the calculation code into a PropertyCall, route picks the table entry for the model number, and
 * that entry's call_model instance asks argument for one address per position before it calls the
 * routine. Addresses come from the PropertyCall, from the host's scalar words or from its
 * parameter arrays, so those words must be set before the monitor is called. Routines get
 * addresses, not copies, and write results and status straight into the caller's arrays and the
 * host's words.
 */
#include "properties/property_monitor.h"

#include "host/morvath.h"
#include "host/numok.h"
#include "host/wendal.h"
#include "properties/electrolyte_nrtl.h"
#include "properties/flory_huggins.h"
#include "properties/polymer_nrtl.h"
#include "properties/polymer_nrtl_derivatives.h"
#include "properties/polymer_unifac.h"
#include "properties/polymer_viscosity.h"
#include "properties/property_front_ends.h"
#include "properties/transition_temperatures.h"

namespace trv::monitor {

namespace {

namespace ppsclr = host::ppsclr;
namespace ppmdmn = host::ppmdmn;

// Elements before data set NSET of a parameter array laid out as `set`.
std::int64_t set_offset(const Arg& a, i32 nset) {
  // Data sets count from 1, so set 1 gives offset 0. With NSET = 2, NCOMP = 5 and per = 8, a
  // PerPair array skips 1·5·5·8 = 200 elements. The 64-bit type keeps these products from
  // overflowing 32 bits.
  const std::int64_t before = std::int64_t{nset} - 1, ncomp = host::ncomp();
  switch (a.set) {
    case DataSet::First:
      return 0;
    case DataSet::PerComponent:
      return before * ncomp * a.per;
    case DataSet::PerPair:
      return before * ncomp * ncomp * a.per;
    case DataSet::Electrolyte: {
      const std::int64_t w69 = ppsclr::electrolyte_size(69), w70 = ppsclr::electrolyte_size(70),
                         w71 = ppsclr::electrolyte_size(71);
      // With W69 = 3, W70 = 2 and W71 = 2 one set takes 2·2·(6 + 2 + 2 − 2) = 32 elements, so set
      // 3 starts after 64.
      return before * w70 * w71 * (2 * w69 + w70 + w71 - 2);
    }
  }
  return 0;
}

void* word_address(host::WordRef w) { return w.address(); }

}  // namespace

// The untyped result is cast back to the routine's parameter type in detail::as. Only the number
// of arguments is checked at compile time, so a list with two positions swapped still compiles and
// hands over wrong data.
void* argument(const Arg& a, PropertyCall& c) {
  switch (a.kind) {
    case Kind::T: return const_cast<double*>(c.t);
    case Kind::P: return const_cast<double*>(c.p);
    case Kind::X: return const_cast<double*>(c.x);
    case Kind::N: return word_address(ppsclr::list_length());
    case Kind::Idx: return const_cast<i32*>(c.idx);
    case Kind::Rwk: return word_address(ppmdmn::real_work_offset());
    case Kind::Iwk: return word_address(ppsclr::int_work_offset());
    // Points into the PropertyCall itself, so the address is good only while that object lives.
    case Kind::Kcal: return &c.kcal;
    case Kind::Opt: return host::ib_address(ppsclr::options_location());
    case Kind::Nset: return const_cast<i32*>(c.nset);
    case Kind::Kdiag: return word_address(ppsclr::message_level());
    case Kind::Res: return c.res;
    // The derivative start is a 1-based position in RES: a value of 4 puts DRES at res + 3. The
    // second start below is a count of elements to skip and is added unchanged.
    case Kind::Dres: return c.res + (std::int64_t{ppmdmn::derivative_start()} - 1);
    case Kind::Res2: return c.res2;
    case Kind::Dres2: return c.res2 + std::int64_t{ppsclr::second_derivative_after()};
    case Kind::Ker: return word_address(ppsclr::status());
    case Kind::Count: return word_address(ppsclr::list_count(a.word));
    case Kind::List: return host::int_work_list(ppsclr::list_offset(a.word));
    case Kind::W10: return c.w10;
    case Kind::W11: return c.w11;
    case Kind::Ipoff3Array:
      // The stored word is the offset before the array, so its first element lies at that offset
      // plus 1; Param adds the data set's offset as well.
      return host::b_address(std::int64_t{host::ipoff3().word(59)} + 1);
    case Kind::Param:
      return host::b_address(std::int64_t{host::ipoff1().word(a.word)} + set_offset(a, *c.nset) + 1);
    case Kind::IdParam:
      return host::ib_address(std::int64_t{host::ipoff4().word(a.word)} + 1);
  }
  return nullptr;
}

namespace {

// The routing table: every model number with its routine and argument list
// (the model table of the monitor's interface).
constexpr std::array<Route, kLastModel - kFirstModel + 1> kRoutes = {{
    {301, "GMPL", lists::kGmpl, call_model<&GMPL, lists::kGmpl>},
    {302, "GMFLOR", lists::kActivity, call_model<&GMFLOR, lists::kActivity>},
    {303, "GMUFV", lists::kGmufv, call_model<&GMUFV, lists::kGmufv>},
    {304, "VLP01", lists::kVolume, call_model<&VLP01, lists::kVolume>},
    {305, "TRV_HLP01", lists::kEnthalpy, call_model<&HLP01, lists::kEnthalpy>},
    {306, "VLP02", lists::kVolumeTait, call_model<&VLP02, lists::kVolumeTait>},
    {307, "TG001", lists::kGlassTransition, call_model<&TG001, lists::kGlassTransition>},
    {308, "TM001", lists::kMeltTransition, call_model<&TM001, lists::kMeltTransition>},
    {309, "GMPLUF", lists::kGmpluf, call_model<&GMPLUF, lists::kGmpluf>},
    {310, "GLP01", lists::kGibbs, call_model<&GLP01, lists::kGibbs>},
    {311, "HLP01H", lists::kEnthalpyHost, call_model<&HLP01H, lists::kEnthalpyHost>},
    {312, "MUP01", lists::kViscosity, call_model<&MUP01, lists::kViscosity>},
    {313, "HSP01", lists::kSolidEnthalpy, call_model<&HSP01, lists::kSolidEnthalpy>},
    {314, "GSP01", lists::kSolidGibbs, call_model<&GSP01, lists::kSolidGibbs>},
    {315, "VSP01", lists::kVolume, call_model<&VSP01, lists::kVolume>},
    {316, "MUP201", lists::kSolutionViscosity,
     call_model<&MUP201, lists::kSolutionViscosity>},
    {317, "GMFH01", lists::kActivity, call_model<&GMFH01, lists::kActivity>},
    {318, "GMNRTL", lists::kActivity, call_model<&GMNRTL, lists::kActivity>},
    {319, "DHL01P", lists::kEnthalpyDeparture, call_model<&DHL01P, lists::kEnthalpyDeparture>},
    {320, "GM08", lists::kElectrolyte, call_model<&GM08, lists::kElectrolyte>},
    {321, "TRV_VLP03", lists::kMixtureVolume, call_model<&VLP03, lists::kMixtureVolume>},
    {322, "TRV_VLP04", lists::kMixtureVolumeTait, call_model<&VLP04, lists::kMixtureVolumeTait>},
    {323, "DHL02P", lists::kMixtureEnthalpyDeparture, call_model<&DHL02P, lists::kMixtureEnthalpyDeparture>},
    {324, "HLP02", lists::kEnthalpy, call_model<&HLP02, lists::kEnthalpy>},
}};

// route indexes the table by model number without searching, so entry i must hold model 301 + i;
// index 3, for instance, must be 304.
constexpr bool routes_in_model_order() {
  for (std::size_t i = 0; i < kRoutes.size(); ++i)
    if (kRoutes[i].model != kFirstModel + static_cast<i32>(i)) return false;
  return true;
}
// A row out of order stops the build here. So does a missing one, since the array would be filled
// up with an entry whose model is 0.
static_assert(routes_in_model_order());

}  // namespace

const Route& route(i32 model) {
  // The replacement must come before the subtraction, or a number below 301 would give a huge
  // index after the cast. Model 310 takes index 9, model 400 index 0.
  if (model < kFirstModel || model > kLastModel) model = kFirstModel;
  return kRoutes[static_cast<std::size_t>(model - kFirstModel)];
}

}  // namespace trv::monitor

void TRV_MDMON7(const std::int32_t& model, const std::int32_t* idx, const double& t,
                const double& p, const void* /*a5*/, const double* x, const void* /*a7*/,
                const std::int32_t* flags, const std::int32_t& nset, double* w10, double* w11,
                double* res, double* res2, void* /*a14*/) {
  // The initialisers follow the member order of PropertyCall, so the two must change together.
  // Flags (1, 0) give KCAL 1, (0, 2) give 2 and (1, 1) give 3.
  trv::monitor::PropertyCall call{idx, &t,  &p,   x,    &nset, w10,
                                  w11, res, res2, trv::monitor::calculation_code(flags[0], flags[1])};
  // The model is called even when KCAL is 0; what to do then is left to the routine.
  trv::monitor::route(model).call(call);
}
