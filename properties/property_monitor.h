// The property model monitor TRV_MDMON7.
//
// The host's property system reaches every polymer property model through
// one routine and a model number from 301 to 324.  The monitor turns the
// host's request flags into the calculation code KCAL, picks the model by
// number and calls it with the argument list that model expects, built from
// the monitor's own arguments, the scalars of the current property call
// (NMK_PPSCLR, MRV_PPMDMN) and the parameter arrays of the work array.  It
// computes nothing itself.
//
// Each model's argument list is written below as a list of what goes in
// each position (Arg); the one routing table in property_monitor.cpp pairs
// every model number with its list and its routine, and call_model builds
// the list and calls the routine, checking at compile time that the
// routine's arity matches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "exports/export.h"
#include "host/plex.h"

namespace trv {

using host::i32;

// Per-component parameter arrays of the property models, by their WDL_IPOFF1
// word.
namespace param_word {
constexpr int kMolecularWeight = 306;   // MW
constexpr int kCharge = 14;
constexpr int kDnlvk = 574;             // van Krevelen liquid density
constexpr int kDncvk = 575;             // crystalline density
constexpr int kDngvk = 576;             // glassy density
constexpr int kTmvk = 544;              // melt transition temperature
constexpr int kTgvk = 543;              // glass transition temperature
constexpr int kVltait = 595;            // Tait parameters
constexpr int kDhfvk = 694;             // enthalpy of formation
constexpr int kDhcon = 577;
constexpr int kDhsub = 578;
constexpr int kCplvk = 539;             // liquid heat capacity
constexpr int kCpcvk = 538;             // crystalline heat capacity
constexpr int kDgfvk = 695;             // Gibbs energy of formation
constexpr int kDgcon = 541;
constexpr int kDgsub = 542;
constexpr int kCritmw = 682;            // critical molecular weight
constexpr int kViscosityParameters = 683;
constexpr int kHmuvk = 685;             // viscosity-temperature gradient
constexpr int kSolutionViscosity = 696;
constexpr int kCriticalTemperature = 416;
constexpr int kCriticalPressure = 326;
}  // namespace param_word

namespace monitor {

// KCAL from the host's flags: FLAGS(1) = 1 asks for values, FLAGS(2) > 0
// for temperature derivatives; 0 nothing, 1 values, 2 derivatives, 3 both.
constexpr i32 calculation_code(i32 values_flag, i32 derivatives_flag) {
  const bool values = values_flag == 1, slopes = derivatives_flag > 0;
  return values ? (slopes ? 3 : 1) : (slopes ? 2 : 0);
}

// What goes in one position of a model's argument list.
enum class Kind : std::uint8_t {
  T, P, X, N, Idx, Rwk, Iwk, Kcal, Opt, Nset, Kdiag,
  Res, Dres, Res2, Dres2, Ker,
  Count,         // Cj: NMK_PPSCLR word 15 + j
  List,          // Lj: the list at NMK_PPSCLR word 19 + j in the integer scratch area
  W10, W11,      // the monitor's arrays handed through
  Ipoff3Array,   // the array of WDL_IPOFF3 word 59
  Param,         // a real array of a WDL_IPOFF1 word
  IdParam,       // an integer array of a WDL_IPOFF4 word
};
// Where a parameter array is handed over from: its first element, or its
// first element of data set NSET.
enum class DataSet : std::uint8_t {
  First,
  PerComponent,  // `per` values per component: after (NSET-1)·NCOMP·per elements
  PerPair,       // `per` values per ordered pair: after (NSET-1)·NCOMP²·per
  Electrolyte,   // W70·W71·(2·W69 + W70 + W71 - 2) per set (NMK_PPSCLR words 69-71)
};

struct Arg {
  Kind kind;
  int word = 0;  // Count, List: j; Param, IdParam: the offset word
  DataSet set = DataSet::First;
  int per = 1;
};

namespace arg {
constexpr Arg T{Kind::T}, P{Kind::P}, X{Kind::X}, N{Kind::N}, IDX{Kind::Idx}, RWK{Kind::Rwk},
    IWK{Kind::Iwk}, KCAL{Kind::Kcal}, OPT{Kind::Opt}, NSET{Kind::Nset}, KDIAG{Kind::Kdiag},
    RES{Kind::Res}, DRES{Kind::Dres}, RES2{Kind::Res2}, DRES2{Kind::Dres2}, KER{Kind::Ker},
    W10{Kind::W10}, W11{Kind::W11}, IPOFF3_59{Kind::Ipoff3Array};
constexpr Arg C(int j) { return {Kind::Count, j}; }
constexpr Arg L(int j) { return {Kind::List, j}; }
constexpr Arg param(int word) { return {Kind::Param, word}; }
constexpr Arg param_of_set(int word, int per = 1) {
  return {Kind::Param, word, DataSet::PerComponent, per};
}
constexpr Arg pair_param_of_set(int word, int per = 1) {
  return {Kind::Param, word, DataSet::PerPair, per};
}
constexpr Arg electrolyte_param_of_set(int word) {
  return {Kind::Param, word, DataSet::Electrolyte};
}
constexpr Arg ids(int word) { return {Kind::IdParam, word}; }
namespace pw = param_word;
constexpr Arg MW = param(pw::kMolecularWeight), DNLVK = param(pw::kDnlvk),
              DNCVK = param(pw::kDncvk), DNGVK = param(pw::kDngvk), TMVK = param(pw::kTmvk),
              TGVK = param(pw::kTgvk), VLTAIT = param(pw::kVltait), DHFVK = param(pw::kDhfvk),
              DHCON = param(pw::kDhcon), DHSUB = param(pw::kDhsub), CPLVK = param(pw::kCplvk),
              CPCVK = param(pw::kCpcvk), DGFVK = param(pw::kDgfvk), DGCON = param(pw::kDgcon),
              DGSUB = param(pw::kDgsub), CRITMW = param(pw::kCritmw),
              VISCOSITY = param(pw::kViscosityParameters), HMUVK = param(pw::kHmuvk),
              SOLUTION_VISCOSITY = param(pw::kSolutionViscosity);
}  // namespace arg

// The argument lists of the models, in the order of their calls.
namespace lists {
using namespace arg;
template <std::size_t K>
using List = std::array<Arg, K>;

// 301 (and any number outside 301 to 324): GMPL.
inline constexpr List<20> kGmpl = {T, IPOFF3_59, X, N, C(1), C(2), IDX, RWK, L(1), L(2),
                                   IWK, KCAL, OPT, NSET, KDIAG, RES, RES2, DRES, DRES2, KER};
// 302, 317, 318: the activity-coefficient models' common list.
inline constexpr List<14> kActivity = {T,   IPOFF3_59, X,     N,   IDX,  RWK,  IWK,
                                       KCAL, OPT,      NSET,  KDIAG, RES, DRES, KER};
// 303: GMUFV.
inline constexpr List<27> kGmufv = {T,    P,      X,     N,     C(1),  C(2), IDX,
                                    L(1), L(2),   RWK,   IWK,   KCAL,  NSET, KDIAG,
                                    MW,   DNLVK,  DNCVK, DNGVK, TMVK,  TGVK, VLTAIT,
                                    RES,  RES2,   DRES,  DRES2, KER,   W10};
// 304, 315: VLP01, VSP01.
inline constexpr List<17> kVolume = {T,     N,     IDX,   RWK,  IWK,  KCAL, KDIAG, NSET, KER,
                                     MW,    DNLVK, DNCVK, DNGVK, TMVK, TGVK, RES,  DRES};
// 305, 324: TRV_HLP01, HLP02.
inline constexpr List<19> kEnthalpy = {T,     N,     IDX,   RWK,   IWK,   NSET, KDIAG,
                                       KCAL,  KER,   MW,    DHFVK, DHCON, DHSUB, CPLVK,
                                       CPCVK, TMVK,  TGVK,  RES,   DRES};
// 306: VLP02.
inline constexpr List<19> kVolumeTait = {T,     P,     N,    IDX,  RWK,    IWK, KCAL,
                                         KDIAG, NSET,  KER,  MW,   DNLVK,  DNCVK, DNGVK,
                                         TMVK,  TGVK,  VLTAIT, RES, DRES};
// 307: TG001; 308: TM001.
inline constexpr List<9> kGlassTransition = {T, N, IDX, KDIAG, NSET, KER, MW, TGVK, RES};
inline constexpr List<9> kMeltTransition = {T, N, IDX, KDIAG, NSET, KER, MW, TMVK, RES};
// 309: GMPLUF.
inline constexpr List<21> kGmpluf = {T,    P,     X,   N,    C(1), C(2),  IDX,
                                     L(1), L(2),  RWK, IWK,  KCAL, NSET,  KDIAG,
                                     MW,   RES,   RES2, DRES, DRES2, KER, W10};
// 310: GLP01.
inline constexpr List<22> kGibbs = {T,     N,     IDX,   RWK,   IWK,   NSET,  KDIAG, KCAL,
                                    KER,   MW,    DGFVK, DGCON, DGSUB, DHFVK, DHCON, DHSUB,
                                    CPLVK, CPCVK, TMVK,  TGVK,  RES,   DRES};
// 311: HLP01H, as 305 then W10.
inline constexpr List<20> kEnthalpyHost = {T,     N,     IDX,  RWK,   IWK,   NSET,  KDIAG,
                                           KCAL,  KER,   MW,   DHFVK, DHCON, DHSUB, CPLVK,
                                           CPCVK, TMVK,  TGVK, RES,   DRES,  W10};
// 312: MUP01.
inline constexpr List<15> kViscosity = {T,   N,  IDX,    RWK,       IWK,  NSET,  KDIAG, KCAL,
                                        KER, MW, CRITMW, VISCOSITY, TGVK, HMUVK, RES};
// 313: HSP01, as 305 up to TGVK, then OPT, RES, DRES.
inline constexpr List<20> kSolidEnthalpy = {T,     N,     IDX,  RWK,   IWK,   NSET,  KDIAG,
                                            KCAL,  KER,   MW,   DHFVK, DHCON, DHSUB, CPLVK,
                                            CPCVK, TMVK,  TGVK, OPT,   RES,   DRES};
// 314: GSP01, as 310 up to TGVK, then OPT, RES, DRES, W10.
inline constexpr List<24> kSolidGibbs = {T,     N,     IDX,   RWK,   IWK,   NSET,  KDIAG, KCAL,
                                         KER,   MW,    DGFVK, DGCON, DGSUB, DHFVK, DHCON, DHSUB,
                                         CPLVK, CPCVK, TMVK,  TGVK,  OPT,   RES,   DRES,  W10};
// 316: MUP201.
inline constexpr List<12> kSolutionViscosity = {T,    X,     N,    IDX, RWK, IWK,
                                                NSET, KDIAG, KCAL, KER, SOLUTION_VISCOSITY, RES};
// 319: DHL01P.
inline constexpr List<13> kEnthalpyDeparture = {T,   P,    N, IDX, RWK, IWK, KCAL,
                                                OPT, NSET, KDIAG, RES, DRES, KER};
// 320: GM08, electrolyte polymer NRTL.
inline constexpr List<51> kElectrolyte = {
    T, P, X, N, C(1), C(2), C(3), C(4), IDX, L(5), L(1), L(2), L(3), L(4), W10, W11, KCAL, NSET,
    KDIAG, RES, RES2, DRES, DRES2, OPT,
    param(param_word::kCharge),                        // 25 charges
    ids(1),                                            // 26 formula words
    electrolyte_param_of_set(176), electrolyte_param_of_set(177),
    electrolyte_param_of_set(178), electrolyte_param_of_set(180),  // 27-30
    param_of_set(183), param_of_set(182), param_of_set(181),         // 31-33
    pair_param_of_set(481, 8),                                       // 34 NRTL
    pair_param_of_set(174), pair_param_of_set(175), pair_param_of_set(179),  // 35-37
    param_of_set(29, 3),                                             // 38
    MW,                                                              // 39
    param(361),                                                      // 40
    param_of_set(449, 2), pair_param_of_set(450, 2),                 // 41, 42
    param_of_set(656),                                               // 43
    ids(2),                                                          // 44 identifiers
    param(param_word::kCriticalTemperature), param(param_word::kCriticalPressure),  // 45, 46
    param_of_set(443), pair_param_of_set(455), param_of_set(661),    // 47-49
    param_of_set(364, 5),                                            // 50
    param(365)};                                                     // 51
// 321: TRV_VLP03.
inline constexpr List<18> kMixtureVolume = {T,     X,    N, IDX, RWK, IWK,
                                            KCAL,  KDIAG, NSET, KER, MW, DNLVK, DNCVK, DNGVK,
                                            TMVK,  TGVK, RES,  DRES};
// 322: TRV_VLP04.
inline constexpr List<20> kMixtureVolumeTait = {T,    P,     X,     N,     IDX,  RWK,  IWK,
                                                KCAL, KDIAG, NSET,  KER,   MW,   DNLVK, DNCVK,
                                                DNGVK, TMVK, TGVK,  VLTAIT, RES, DRES};
// 323: DHL02P.
inline constexpr List<14> kMixtureEnthalpyDeparture = {T,    P,   X,    N,     IDX, RWK,  IWK,
                                                       KCAL, OPT, NSET, KDIAG, RES, DRES, KER};
}  // namespace lists

// The monitor's arguments of one call, and its KCAL.  Everything else an
// argument list needs is read from the host's areas when the list is built.
struct PropertyCall {
  const i32* idx;
  const double* t;
  const double* p;
  const double* x;
  const i32* nset;
  double* w10;
  double* w11;
  double* res;
  double* res2;
  i32 kcal;
};

// The address handed over in one position of an argument list.
void* argument(const Arg& a, PropertyCall& call);

namespace detail {
template <class F>
struct Arity;
template <class... P>
struct Arity<void (*)(P...)> {
  static constexpr std::size_t value = sizeof...(P);
};
#if defined(_WIN32) && defined(__i386__)
// The exported routines among the models follow the host's calling
// convention there, a type of its own.
template <class... P>
struct Arity<void(TRV_CALL*)(P...)> {
  static constexpr std::size_t value = sizeof...(P);
};
#endif

// An argument by reference or as an array, from its address.
template <class T>
T as(void* p) {
  if constexpr (std::is_reference_v<T>)
    return *static_cast<std::remove_reference_t<T>*>(p);
  else
    return static_cast<T>(p);
}

template <class... P, std::size_t... I>
void invoke(void (*model)(P...), void* const* a, std::index_sequence<I...>) {
  model(as<P>(a[I])...);
}
#if defined(_WIN32) && defined(__i386__)
template <class... P, std::size_t... I>
void invoke(void(TRV_CALL* model)(P...), void* const* a, std::index_sequence<I...>) {
  model(as<P>(a[I])...);
}
#endif
}  // namespace detail

// Builds the argument list `Args` and calls `Model` with it.
template <auto Model, const auto& Args>
void call_model(PropertyCall& call) {
  constexpr std::size_t n = std::tuple_size_v<std::remove_cvref_t<decltype(Args)>>;
  static_assert(detail::Arity<decltype(Model)>::value == n,
                "the routine's arguments do not match its list");
  void* a[n];
  for (std::size_t i = 0; i < n; ++i) a[i] = argument(Args[i], call);
  detail::invoke(Model, a, std::make_index_sequence<n>{});
}

using Dispatch = void (*)(PropertyCall& call);
struct Route {
  i32 model;
  std::string_view routine;
  std::span<const Arg> arguments;
  Dispatch call;
};

// The route of a model number; any number outside 301 to 324 takes the
// route of 301.
const Route& route(i32 model);
constexpr i32 kFirstModel = 301;
constexpr i32 kLastModel = 324;

}  // namespace monitor
}  // namespace trv

extern "C" {
// (MODEL, IDX, T, P, A5, X, A7, FLAGS(2), NSET, W10, W11, RES, RES2, A14):
// calls property model MODEL with KCAL from FLAGS; A5, A7 and A14 are not
// read.  The model's results and status are left in RES, RES2 and KER
// (NMK_PPSCLR word 15).
TRV_EXPORT void TRV_MDMON7(const std::int32_t& model, const std::int32_t* idx, const double& t,
                           const double& p, const void* a5, const double* x, const void* a7,
                           const std::int32_t* flags, const std::int32_t& nset, double* w10,
                           double* w11, double* res, double* res2, void* a14)
    TRV_SYMBOL(TRV_MDMON7);
}
