// The kinetics call frame: the argument lists by which the host calls every
// kinetics model, and typed views of the stream vector and the attribute-rate
// vector they carry.
//
//  - the kinetics entries TRV_FRAD, TRV_EMUL, TRV_ZNAT, TRV_IONI: 37 arguments;
//  - the component hooks (*PACK): K, R, component, flag;
//  - the attribute hooks (*CAPK): K, R, attribute table, -, component,
//    attribute number, flag;
//  - the after-input hooks (ZRXN*): IPACK, RPACK;
//  - the report writers (*RXWR): 35 arguments (the segment-based one 37).
// Every argument is passed by reference.  An entry declares itself with the
// parameter-list macro and turns its arguments into the frame in one line:
//
//   extern "C" TRV_EXPORT void TRV_FRAD(TRV_KINETICS_PARAMS) TRV_SYMBOL(TRV_FRAD);
//   void TRV_FRAD(TRV_KINETICS_PARAMS) { const auto args = TRV_KINETICS_ARGS; ... }
#pragma once

#include <cstdint>

#include "components/attributes.h"
#include "host/corvik.h"
#include "host/plex.h"
#include "kinetics/framework/reaction_set.h"

namespace trv::kinetics {

using host::Vec;

// ---------------------------------------------------------------------------
// STRVEC: component molar flows 1..NCC (kmol/s), total flow, T (K), P (Pa),
// a host state value, vapour fraction, liquid fraction, two host state
// values, mean molecular weight, then the component-attribute values
// (element k of an attribute by the attribute rule, components/attributes.h).
class StreamVector {
 public:
  StreamVector(double* s, i32 ncc) : s_(s), ncc_(ncc) {}

  double& operator()(i32 i) const { return s_[i - 1]; }  // element i
  double& flow(i32 c) const { return (*this)(c); }       // kmol/s
  double& total_flow() const { return (*this)(ncc_ + 1); }
  double& temperature() const { return (*this)(ncc_ + 2); }  // K
  double& pressure() const { return (*this)(ncc_ + 3); }     // Pa
  double& state_value() const { return (*this)(ncc_ + 4); }
  double& vapour_fraction() const { return (*this)(ncc_ + 5); }
  double& liquid_fraction() const { return (*this)(ncc_ + 6); }
  double& state_value_7() const { return (*this)(ncc_ + 7); }
  double& state_value_8() const { return (*this)(ncc_ + 8); }
  double& mean_molecular_weight() const { return (*this)(ncc_ + 9); }
  // Element k of a component's attribute.
  double& attribute(const attr::Attribute& a, i32 k = 1) const { return a.in_stream(Vec<double>(s_), k); }

  i32 ncc() const { return ncc_; }
  // Elements before the attribute section (WDL_NCOMP word 6).
  i32 fixed_elements() const { return ncc_ + 9; }
  double* data() const { return s_; }

 private:
  double* s_;
  i32 ncc_;
};

// The attribute-rate vector: one rate per attribute value, indexed like the
// attribute section of the stream vector (the attribute rule).  Per second.
class AttributeRates {
 public:
  AttributeRates(double* r, i32 count) : r_(r), n_(count) {}
  // The rate of element k of a component's attribute.
  double& operator()(const attr::Attribute& a, i32 k = 1) const { return a.in_rates(Vec<double>(r_), k); }
  double& element(i32 e) const { return r_[e - 1]; }  // element e, 1-based
  i32 size() const { return n_; }
  void clear() const {
    for (i32 e = 1; e <= n_; ++e) element(e) = 0.0;
  }
  double* data() const { return r_; }

 private:
  double* r_;
  i32 n_;
};

// ---------------------------------------------------------------------------
// The 37 kinetics arguments.  Arguments the models only hand on to the host
// or to a user routine are kept untyped.
struct KineticsArgs {
  double* stream;                 //  1 STRVEC (read and written)
  void* substream[3];             //  2-4 substream descriptors, for CVK_CAUPDT
  const i32* n_user_ints;         //  5
  i32* user_ints;                 //  6 element 1: diagnostic print interval
  const i32* n_user_reals;        //  7
  double* user_reals;             //  8
  void* user_value_9;             //  9 handed to the user gel-effect routine
  void* user_value_10;            // 10 handed to the user gel-effect routine
  i32* property_option;           // 11 handed to every molar-volume call
  const i32* ncc;                 // 12
  void* unused_13;                // 13
  double* component_rates;        // 14 out, kmol/s
  const double* time;             // 15
  const i32* set_id;              // 16 label of the set's block
  const i32* n_attribute_rates;   // 17
  double* attribute_rates;        // 18 out
  void* unused_19;                // 19
  void* unused_20;                // 20
  const i32* n_summary;           // 21
  double* summary;                // 22 out
  const double* vapour_volume;    // 23 m3
  const double* liquid_volume;    // 24 m3
  void* phase_split_value;        // 25 handed to the emulsion phase split
  void* unused_26;                // 26
  void* unused_27;                // 27
  i32* int_work;                  // 28 sliced by the work-offset table
  double* real_work;              // 29 sliced likewise
  void* unused_30;                // 30
  double* rate_summary[4];        // 31-34 out: element 1 (one per site type, Ziegler-Natta)
  double* mw_over_dpn;            // 35 out
  double* dpn;                    // 36 out
  i32* polymer;                   // 37 out

  i32 n_components() const { return *ncc; }
  StreamVector stream_vector() const { return StreamVector(stream, *ncc); }
  AttributeRates attribute_rate_vector() const {
    return AttributeRates(attribute_rates, *n_attribute_rates);
  }
  Vec<double> component_rate_vector() const { return Vec<double>(component_rates); }
  Vec<i32> user_integers() const { return Vec<i32>(user_ints); }
  Vec<double> user_real_values() const { return Vec<double>(user_reals); }
  Vec<double> summary_values() const { return Vec<double>(summary); }
  // Work vector k of the set's work-offset table, in the integer or real work array.
  Vec<i32> int_vector(const WorkOffsets& w, i32 k) const { return w.vector(int_work, k); }
  Vec<double> real_vector(const WorkOffsets& w, i32 k) const { return w.vector(real_work, k); }
};

// The set's packed data as a kinetics entry hands it to its driver: the
// length of IPACK (header word 5), IPACK from its first word, the length of
// RPACK (header word 7), RPACK from its first real.
struct PackedArgs {
  const i32* lipack;
  i32* ipack;
  const i32* lrpack;
  double* rpack;
  PackedData data() const { return PackedData::from_arrays(ipack, rpack); }
};

// The parameter list of a kinetics entry, and the frame built from it.
#define TRV_KINETICS_PARAMS                                                                  \
  double *k01_stream, void *k02_sub, void *k03_sub, void *k04_sub,                           \
      const std::int32_t &k05_nuint, std::int32_t *k06_uint, const std::int32_t &k07_nureal, \
      double *k08_ureal, void *k09_user, void *k10_user, std::int32_t &k11_propopt,          \
      const std::int32_t &k12_ncc, void *k13, double *k14_rates, const double &k15_time,     \
      const std::int32_t &k16_set, const std::int32_t &k17_nattr, double *k18_attr_rates,    \
      void *k19, void *k20, const std::int32_t &k21_nsummary, double *k22_summary,           \
      const double &k23_vvap, const double &k24_vliq, void *k25_split, void *k26, void *k27, \
      std::int32_t *k28_iwork, double *k29_rwork, void *k30, double *k31_sum1,               \
      double *k32_sum2, double *k33_sum3, double *k34_sum4, double &k35_mwdpn,               \
      double &k36_dpn, std::int32_t &k37_polymer
#define TRV_KINETICS_ARGS                                                                     \
  ::trv::kinetics::KineticsArgs {                                                             \
    k01_stream, {k02_sub, k03_sub, k04_sub}, &k05_nuint, k06_uint, &k07_nureal, k08_ureal,    \
        k09_user, k10_user, &k11_propopt, &k12_ncc, k13, k14_rates, &k15_time, &k16_set,      \
        &k17_nattr, k18_attr_rates, k19, k20, &k21_nsummary, k22_summary, &k23_vvap,          \
        &k24_vliq, k25_split, k26, k27, k28_iwork, k29_rwork, k30,                            \
        {k31_sum1, k32_sum2, k33_sum3, k34_sum4}, &k35_mwdpn, &k36_dpn, &k37_polymer          \
  }

// ---------------------------------------------------------------------------
// Hooks.

// Component hook (K, R, component, flag): the hook sets the flag to 1 when
// the component takes part in the set, and never to 0 (the host presets it).
struct ComponentHook {
  PackedData packed;
  i32 component;
  i32* flag;
  static ComponentHook from(const i32& k, const i32& r, const i32& component, i32& flag) {
    return ComponentHook{PackedData::from_hook_offsets(k, r), component, &flag};
  }
  void takes_part() const { *flag = 1; }
};

// Attribute hook (K, R, A, -, component, attribute number, flag): the hook
// sets the flag to 1 first and to 0 when the set supplies no rate for the
// attribute.  A is the host's attribute-table reference, for CVK_CAID.
struct AttributeHook {
  PackedData packed;
  const i32* attribute_table;
  i32 component;
  i32 attribute;
  i32* flag;
  static AttributeHook from(const i32& k, const i32& r, const i32& a, const i32& component,
                            const i32& attribute, i32& flag) {
    return AttributeHook{PackedData::from_hook_offsets(k, r), &a, component, attribute, &flag};
  }
  // The attribute's 8-character name (CVK_CAID).
  host::Name8 name() const {
    host::Name8 n{};
    CVK_CAID(*attribute_table, component, attribute, n.w);
    return n;
  }
};

// After-input hook (IPACK, RPACK): called once per set after its input is
// translated; completes the packed integers in place.
struct AfterInputHook {
  PackedData packed;
  static AfterInputHook from(i32* ipack, const double* rpack) {
    return AfterInputHook{PackedData::from_arrays(ipack, rpack)};
  }
};

// ---------------------------------------------------------------------------
// Report writers, 35 arguments.  The free-radical and Ziegler-Natta writers
// read four: (1) the set identifier, (4) the component identifiers (two
// 4-character words each), (7) IPACK and (8) RPACK; the others are kept for
// writers that need (2) the number of substreams, (3) the substream
// descriptor or (5) the identifiers of the components numbered above NCOMP.
struct ReportWriterArgs {
  i32 set_id;
  const i32* n_substreams;
  void* substream;
  const i32* component_ids;
  const i32* further_ids;
  PackedData packed;
  // The 8-character identifier of component c, as two words.
  host::Name8 component_id(i32 c) const {
    return host::Name8{{component_ids[2 * (c - 1)], component_ids[2 * (c - 1) + 1]}};
  }
};

#define TRV_REPORT_WRITER_PARAMS                                                               \
  [[maybe_unused]] const std::int32_t &r01_set, [[maybe_unused]] const std::int32_t *r02_nsub,  \
      [[maybe_unused]] void *r03_sub, [[maybe_unused]] const std::int32_t *r04_ids,             \
      [[maybe_unused]] const std::int32_t *r05_ids, [[maybe_unused]] void *r06,                 \
      [[maybe_unused]] std::int32_t *r07_ipack, [[maybe_unused]] const double *r08_rpack,       \
      [[maybe_unused]] void *r09, [[maybe_unused]] void *r10, [[maybe_unused]] void *r11,       \
      [[maybe_unused]] void *r12, [[maybe_unused]] void *r13, [[maybe_unused]] void *r14,       \
      [[maybe_unused]] void *r15, [[maybe_unused]] void *r16, [[maybe_unused]] void *r17,       \
      [[maybe_unused]] void *r18, [[maybe_unused]] void *r19, [[maybe_unused]] void *r20,       \
      [[maybe_unused]] void *r21, [[maybe_unused]] void *r22, [[maybe_unused]] void *r23,       \
      [[maybe_unused]] void *r24, [[maybe_unused]] void *r25, [[maybe_unused]] void *r26,       \
      [[maybe_unused]] void *r27, [[maybe_unused]] void *r28, [[maybe_unused]] void *r29,       \
      [[maybe_unused]] void *r30, [[maybe_unused]] void *r31, [[maybe_unused]] void *r32,       \
      [[maybe_unused]] void *r33, [[maybe_unused]] void *r34, [[maybe_unused]] void *r35
// The segment-based writer's list has two arguments more (37), which it
// does not read either.
#define TRV_REPORT_WRITER37_PARAMS \
  TRV_REPORT_WRITER_PARAMS, [[maybe_unused]] void *r36, [[maybe_unused]] void *r37
#define TRV_REPORT_WRITER_ARGS                                                   \
  ::trv::kinetics::ReportWriterArgs {                                            \
    r01_set, r02_nsub, r03_sub, r04_ids, r05_ids,                                \
        ::trv::kinetics::PackedData::from_arrays(r07_ipack, r08_rpack)           \
  }

}  // namespace trv::kinetics
