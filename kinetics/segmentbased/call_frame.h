// The argument list of the segment-based kinetics entry TRV_SEGBA (48
// arguments, all by reference) and the frame the entry makes of it.
//
// The host evaluates the set in one phase of its reactor: it hands the
// amount (molar flow), packed mole fractions, molar volume and component-rate
// array of each of the vapour, the first and second liquid and the whole
// liquid, the vapour and liquid volumes, the packed component list, the
// attribute-rate array, the work arrays, and the locations of the set's
// packed data and work-offset table.  Arguments marked unused belong to the
// host's reactor interface and are accepted and ignored.
//
//   extern "C" TRV_EXPORT void TRV_SEGBA(TRV_SEGBA_PARAMS) TRV_SYMBOL(TRV_SEGBA);
//   void TRV_SEGBA(TRV_SEGBA_PARAMS) { const auto a = TRV_SEGBA_ARGS; ... }
#pragma once

#include <cstdint>

namespace trv::segmentbased {

using i32 = std::int32_t;

// What the host hands for one phase.
struct PhaseData {
  double amount;        // molar flow of the phase, kmol/s
  const double* x;      // packed mole fractions x[0 .. N-1]
  double molar_volume;  // m3/kmol
  double* rates;        // component rates by component number, rates[0 .. NCOMP-1]
};

// The phases a set may name as its rate basis (PHASE).
enum RatePhase : i32 { kVapour = 1, kLiquid = 2, kLiquid1 = 3, kLiquid2 = 4, kLiquidSolid = 5 };

struct SegmentBasedArgs {
  i32 nr;                  //  1 reactions to evaluate (STOIC rows)
  double* stream;          //  2 STRVEC
  double t;                //  3 K
  double p;                //  4 Pa
  PhaseData vapour;        //  5,  9, 18, 22
  PhaseData liquid1;       //  6, 10, 20, 23
  PhaseData liquid2;       //  7, 11, 21, 24
  PhaseData liquid;        //  8, 12, 19, 25
  i32 n;                   // 14 packed entries
  i32 natr;                // 26
  double* attribute_rates; // 27, indexed like the attribute section of STRVEC
  i32 solvent;             // 30 position of the solvent in the packed list, 0: none
  double vapour_volume;    // 31 m3
  double liquid_volume;    // 32 m3
  double liquid_check;     // 33 must be positive for the liquid basis
  const i32* idx;          // 36 packed component numbers idx[0 .. N-1]
  i32 kdiag;               // 40 message level
  i32* iw;                 // 44 integer work array
  double* rw;              // 45 real work array
  i32 ipack_offset;        // 46 IPACK(k) = IB(arg 46 + k)
  i32 rpack_offset;        // 47 RPACK(k) = B(arg 47 + k)
  i32 work_table;          // 48 W(j) = IB(arg 48 + j)
};

}  // namespace trv::segmentbased

#define TRV_SEGBA_PARAMS                                                                           \
  const std::int32_t &s01_nr, double *s02_stream, const double &s03_t, const double &s04_p,        \
      const double &s05_avap, const double &s06_aliq1, const double &s07_aliq2,                    \
      const double &s08_aliq, const double *s09_xvap, const double *s10_xliq1,                     \
      const double *s11_xliq2, const double *s12_xliq, [[maybe_unused]] void *s13,                 \
      const std::int32_t &s14_n, [[maybe_unused]] void *s15, [[maybe_unused]] void *s16,           \
      [[maybe_unused]] void *s17, const double &s18_vmvap, const double &s19_vmliq,                \
      const double &s20_vmliq1, const double &s21_vmliq2, double *s22_rvap, double *s23_rliq1,     \
      double *s24_rliq2, double *s25_rliq, const std::int32_t &s26_natr, double *s27_attr_rates,   \
      [[maybe_unused]] void *s28, [[maybe_unused]] void *s29, const std::int32_t &s30_solvent,     \
      const double &s31_vvap, const double &s32_vliq, const double &s33_check,                     \
      [[maybe_unused]] void *s34, [[maybe_unused]] void *s35, const std::int32_t *s36_idx,         \
      [[maybe_unused]] void *s37, [[maybe_unused]] void *s38, [[maybe_unused]] void *s39,          \
      const std::int32_t &s40_kdiag, [[maybe_unused]] void *s41, [[maybe_unused]] void *s42,       \
      [[maybe_unused]] void *s43, std::int32_t *s44_iw, double *s45_rw, const std::int32_t &s46_k, \
      const std::int32_t &s47_r, const std::int32_t &s48_w
#define TRV_SEGBA_ARGS                                                                          \
  ::trv::segmentbased::SegmentBasedArgs {                                                       \
    s01_nr, s02_stream, s03_t, s04_p, {s05_avap, s09_xvap, s18_vmvap, s22_rvap},                \
        {s06_aliq1, s10_xliq1, s20_vmliq1, s23_rliq1},                                          \
        {s07_aliq2, s11_xliq2, s21_vmliq2, s24_rliq2}, {s08_aliq, s12_xliq, s19_vmliq, s25_rliq}, \
        s14_n, s26_natr, s27_attr_rates, s30_solvent, s31_vvap, s32_vliq, s33_check, s36_idx,   \
        s40_kdiag, s44_iw, s45_rw, s46_k, s47_r, s48_w                                          \
  }
