// The argument list of the step-growth kinetics entry TRV_STEPG (49
// arguments, all by reference) and the frame the entry makes of it.
//
// The host hands the set's work arrays, the set identifier, the reacting
// stream and the packed liquid composition with its molar volume, the
// reacting liquid volume, the rate arrays and, for the stirred-tank oligomer
// balance, the stream of the flows into the tank.  Many arguments are only
// handed on to the set's user routines: they are kept untyped, by address.
//
//   extern "C" TRV_EXPORT void TRV_STEPG(TRV_STEPG_PARAMS) TRV_SYMBOL(TRV_STEPG);
//   void TRV_STEPG(TRV_STEPG_PARAMS) { const auto a = TRV_STEPG_ARGS; ... }
#pragma once

#include <cstdint>

namespace trv::stepgrowth {

struct StepGrowthArgs {
  std::int32_t* iwork;          //  1 integer work, sliced by the work-offset table
  double* rwork;                //  2 real work (may be the same storage as 1)
  std::int32_t set_id;          //  3 label of the set's block
  double* stream;               //  4 STRVEC of the reacting mixture
  void* substream[3];           //  5-7 handed to the user routines
  void* arg8;                   //  8 handed to the user routines
  void* property_option;        //  9 handed to the user routines
  const std::int32_t* block;    // 11 calling block: words 1-2 identifier, 7-8 reactor model name
  void* user[4];                // 12-15 user integer count and array, real count and array
  std::int32_t n;               // 16 entries of the packed liquid composition
  const std::int32_t* idx;      // 17 their component numbers
  const double* xp;             // 18 their liquid mole fractions
  void* handed[22];             // 16-37, for the user routines (handed[0] is argument 16)
  double vm;                    // 28 liquid molar volume, m3/kmol
  double volume;                // 33 reacting liquid volume, m3: the scale of every rate
  double* component_rates;      // 38 in/out, kmol/s, added to
  std::int32_t natr;            // 43
  double* attribute_rates;      // 44 in/out, added to
  void* arg43;                  // 43 by address
  const double* inlet;          // 48 flows into a stirred tank (component elements)
  void* arg49;                  // 49 handed to the liquid-composition routine
};

}  // namespace trv::stepgrowth

#define TRV_STEPG_PARAMS                                                                          \
  std::int32_t *s01_iwork, double *s02_rwork, const std::int32_t &s03_set, double *s04_stream,     \
      void *s05, void *s06, void *s07, void *s08, void *s09, [[maybe_unused]] void *s10,           \
      const std::int32_t *s11_block, void *s12, void *s13, void *s14, void *s15,                   \
      const std::int32_t &s16_n, const std::int32_t *s17_idx, const double *s18_xp, void *s19,     \
      void *s20, void *s21, void *s22, void *s23, void *s24, void *s25, void *s26, void *s27,      \
      const double &s28_vm, void *s29, void *s30, void *s31, void *s32, const double &s33_v,       \
      void *s34, void *s35, void *s36, void *s37, double *s38_rates, [[maybe_unused]] void *s39,   \
      [[maybe_unused]] void *s40, [[maybe_unused]] void *s41, [[maybe_unused]] void *s42,          \
      const std::int32_t &s43_natr, double *s44_attr, [[maybe_unused]] void *s45,                  \
      [[maybe_unused]] void *s46, [[maybe_unused]] void *s47, const double *s48_inlet, void *s49
#define TRV_STEPG_ARGS                                                                            \
  ::trv::stepgrowth::StepGrowthArgs {                                                             \
    s01_iwork, s02_rwork, s03_set, s04_stream, {s05, s06, s07}, s08, s09, s11_block,               \
        {s12, s13, s14, s15}, s16_n, s17_idx, s18_xp,                                              \
        {const_cast<std::int32_t*>(&s16_n), const_cast<std::int32_t*>(s17_idx),                    \
         const_cast<double*>(s18_xp), s19, s20, s21, s22, s23, s24, s25, s26, s27,                 \
         const_cast<double*>(&s28_vm), s29, s30, s31, s32, const_cast<double*>(&s33_v), s34, s35,  \
         s36, s37},                                                                                \
        s28_vm, s33_v, s38_rates, s43_natr, s44_attr, const_cast<std::int32_t*>(&s43_natr),        \
        s48_inlet, s49                                                                             \
  }
