/*
 * Computes molar volume, enthalpy and Gibbs energy for lists that mix polymers or oligomers with
 * conventional components, and builds liquid enthalpy departures and mixture molar volumes on top.
 * The pure-component routines all pass through run_member, which asks for the POLYMERS label, then
 * sends a polymer to its segment-based routine and the rest to a host model. Mixture volumes split
 * the list the same way, but ask the host for all solvents together and add the polymers by mole
 * fraction. Work arrays are slices of the host's scratch at the caller's offsets, so a nested call
 * needs an offset beyond the slices its caller still uses. The label and the enthalpy array
 * locations are kept in one saved state that later calls overwrite.
 */
#include "properties/property_front_ends.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "components/missing_values.h"
#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/felgra.h"
#include "host/helcon.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "properties/host_arrays.h"
#include "properties/polymer_thermo.h"
#include "properties/polymer_volume.h"
#include "properties/property_monitor.h"
#include "properties/property_scratch.h"
#include "properties/pure_polymer.h"

namespace trv {

namespace front_ends {
namespace {
// constinit makes the compiler reject an initializer that would have to run at start-up, so the
// state is ready before any routine here can be called. It lives as long as the program and is
// shared by all callers.
constinit SavedState g_saved{};
}  // namespace
// Hands out the one instance by reference: what run_member, mixture_volume or
// fetch_enthalpy_locations write through it stays until the next write.
SavedState& saved_state() { return g_saved; }
}  // namespace front_ends

namespace {

using host_arrays::first;
using host_arrays::id_table;
using host_arrays::of_set;
using host_arrays::pairs_of_set;
namespace pw = param_word;
using front_ends::kEnergyVectors;
using front_ends::kVolumeVectors;

// ---------------------------------------------------------------------------
// The family: one member per model number, told by its polymer routine, its
// host model and whether it returns at once when nothing is asked for.

struct Member {
  std::string_view name;
  i32 model;
  bool returns_at_once;     // for KCAL <= 0: nothing is called, nothing written
  std::int64_t vectors;     // NCOMP vectors of real scratch W1, W2, ...
};
// The enumerators are the indices of kMembers, so both lists must keep the same order. kHsp01, for
// example, is 6 and picks the seventh row, HSP01 with model 313; a member inserted in one list
// alone would shift every later one to the wrong row.
enum Id : int { kVlp01, kVlp02, kVsp01, kHlp01, kHlp02, kHlp01h, kHsp01, kGlp01, kGsp01 };
// The members' polymer routine (scratch) and host model:
//   VLP01   VLP01A (W1, W2)        MRV_VL004
//   VLP02   TRV_VLP02A (W1, W2)    MRV_VL004 (without P)
//   VSP01   VLP01A                 MRV_VS001
//   HLP01   HLP01A (W1 to W4)      HLP01B
//   HLP02   HLP01A                 HLP02B
//   HLP01H  HLP01A                 HLC_HL001
//   HSP01   HLP01A                 MRV_HS002
//   GLP01   GLP01A (W1 to W4)      GLP01B
//   GSP01   GLP01A                 MRV_GS002
constexpr std::array<Member, 9> kMembers = {{
    {"VLP01", 304, false, kVolumeVectors},
    {"VLP02", 306, false, kVolumeVectors},
    {"VSP01", 315, false, kVolumeVectors},
    {"TRV_HLP01", 305, true, kEnergyVectors},
    {"HLP02", 324, true, kEnergyVectors},
    {"HLP01H", 311, true, kEnergyVectors},
    {"HSP01", 313, true, kEnergyVectors},
    {"GLP01", 310, true, kEnergyVectors},
    {"GSP01", 314, true, kEnergyVectors},
}};

// The work vectors lent to a polymer routine. Only the first Member::vectors pointers are set and
// the others stay null, so a volume routine may use w[0] and w[1] only. A member with more than
// four vectors would need a longer array.
struct Scratch {
  double* w[4] = {nullptr, nullptr, nullptr, nullptr};
};

// Decides between the polymer routine and the host model both in run_member and in mixture_volume,
// so an oligomer is treated as a polymer in pure and mixture results alike.
bool is_polymer_or_oligomer(i32 c) { return polymers::is_polymer(c) || polymers::is_oligomer(c); }

// The family algorithm.  polymer(c, w, value, slope) is the member's polymer
// routine for component c; host_model(n, idx, result, dresult) its host
// model for n listed components.
template <class Polymer, class HostModel>
void run_member(Id id, i32 n, const i32* idx, i32 roff, i32 kcal, double* result,
                double* dresult, Polymer&& polymer, HostModel&& host_model) {
  // The id chooses the early return and the scratch size only. The routines actually called are
  // the two callables, which the caller must choose to fit the row.
  const Member& m = kMembers[id];
  // This comes before any scratch is taken and before the label is stored, so such a call leaves
  // the saved state as it was. The volume members have the flag off and go on to their routines
  // even for KCAL <= 0.
  if (m.returns_at_once && kcal <= 0) return;
  const std::int64_t nc = host::ncomp();
  // The vectors are cut one after another from ROFF onwards, NCOMP reals each. They are sized by
  // the component count of the run, not by N.
  ScratchSlices<double> reals(host::real_scratch(roff));
  Scratch w;
  for (std::int64_t v = 0; v < m.vectors; ++v) w.w[v] = reals.take(nc).data();
  if (reals.used() > m.vectors * nc) return;  // the host provides m.vectors NCOMP vectors

  i32 label = 0;
  CVK_FIPOLM(label);
  // The label is stored before the branch, so the saved state reflects this call whichever path it
  // takes.
  front_ends::saved_state().polymers_label = label;
  if (label < 1) {
    // Without a POLYMERS label the host model gets the whole list in one call, and no component is
    // tested for being a polymer.
    host_model(n, idx, result, dresult);
    return;
  }
  // Results go by position in the list, not by component number. With idx = {3, 7} and 7 a
  // polymer, the host model is called for one component with &idx[0] and fills result[0], then the
  // polymer routine gets c = 7 and fills result[1]. The same work vectors serve each polymer in
  // turn, so nothing may be kept in them between components.
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx[i - 1];
    if (is_polymer_or_oligomer(c))
      polymer(c, w, result[i - 1], dresult[i - 1]);
    else
      host_model(i32{1}, &idx[i - 1], &result[i - 1], &dresult[i - 1]);
  }
}

// The leading dimension told to the host models. It has to agree with the 12 values per data set
// used to locate words 798, 799 and 802; changing one without the other would make the host read
// another set's values.
constexpr i32 kDimension = 12;

// Host models of conventional components.
void liquid_volume(double t, i32 n, const i32* idx, i32 kcal, i32 kdiag, i32 nset, i32& ker,
                   double* result, double* dresult) {
  // Word 364 holds five values per data set, as MRV_VL202 and the
  // electrolyte model read it: one array has one shape.
  MRV_VL004(t, n, idx, kcal, kdiag, nset, first(pw::kCriticalTemperature),
            first(pw::kCriticalPressure), first(pw::kCharge), of_set(364, 5, nset),
            of_set(658, 1, nset), id_table(), of_set(99, 7, nset), of_set(428, 8, nset), result,
            dresult, ker, of_set(768, 6, nset), first(439), first(pw::kMolecularWeight),
            of_set(799, 12, nset), kDimension);
}

void solid_volume(double t, i32 n, const i32* idx, i32 kcal, i32 kdiag, i32 nset,
                  double* result, double* dresult) {
  // MRV_VS001 takes NSET, KDIAG, KCAL in that order, the reverse of MRV_VL004. All three are
  // integers, so a swap would compile without complaint. It also has no KER argument, so in VSP01
  // only the polymer routine is handed the caller's KER.
  MRV_VS001(t, n, idx, nset, kdiag, kcal, first(pw::kCriticalTemperature), of_set(460, 7, nset),
            of_set(100, 7, nset), of_set(428, 8, nset), id_table(), of_set(663, 1, nset), result,
            dresult, of_set(798, 12, nset), kDimension);
}

// Refers to the element in the host's own area rather than to a copy, and looks the address up at
// each use, so the host models see its current value.
const double& ppglob_real2() { return *host::ppglob_area().real(2).address(); }

void solid_enthalpy(double t, i32 n, const i32* idx, i32 kcal, i32 kdiag, i32 nset,
                    const i32* options, double* result, double* dresult) {
  // Word 589 from its first element here, per data set for MRV_GS002: each
  // host model reads the array its own way.
  MRV_HS002(t, n, idx, nset, kdiag, kcal, of_set(42, 8, nset), of_set(41, 7, nset),
            of_set(428, 8, nset), first(80), of_set(637, 1, nset), id_table(), first(589),
            ppglob_real2(), of_set(44, 10, nset), of_set(45, 10, nset), of_set(46, 10, nset),
            of_set(47, 10, nset), of_set(48, 10, nset), of_set(49, 10, nset),
            of_set(50, 10, nset), result, dresult, options, of_set(802, 12, nset), kDimension);
}

// The scratch here is the caller's own array, apart from the W1 to W4 that run_member cuts for the
// polymer routine. When the list is handled one component at a time, successive host calls reuse
// it.
void solid_gibbs(double t, i32 n, const i32* idx, i32 kcal, i32 kdiag, i32 nset,
                 const i32* options, double* scratch, double* result, double* dresult) {
  // The argument list resembles that of MRV_HS002 but is not the same: word 61 is added, words 589
  // and 637 come earlier, and the scratch stands before the identifier table. The two calls cannot
  // be copied from one another.
  MRV_GS002(t, n, idx, nset, kdiag, kcal, of_set(42, 8, nset), of_set(41, 7, nset),
            of_set(428, 8, nset), first(80), first(61), ppglob_real2(), of_set(589, 1, nset),
            of_set(637, 1, nset), scratch, id_table(), of_set(44, 10, nset), of_set(45, 10, nset),
            of_set(46, 10, nset), of_set(47, 10, nset), of_set(48, 10, nset),
            of_set(49, 10, nset), of_set(50, 10, nset), result, dresult, options,
            of_set(802, 12, nset), kDimension);
}

// HLC_HL001's arrays at the locations of MRV_IDLGSF: the array of L_k starts
// at element L_k + 1, as every location the host returns.
struct EnthalpyLocations {
  // Borrowed pointer to the saved locations, with L_k held in l[k - 1]. The values are meaningful
  // only after fetch_enthalpy_locations has filled them.
  const i32* l;
  // Takes k as numbered from 1. If L_44 is 500, then r(44) reads l[43] and returns the address of
  // element 501. The location is widened to 64 bits before the 1 is added, so the sum cannot
  // overflow a 32-bit integer.
  const double* r(int k) const { return host::b_address(std::int64_t{l[k - 1]} + 1); }
  // The same offset rule applied to the host's integer array; the call below uses it for locations
  // 7 and 10 only.
  const i32* i(int k) const { return host::ib_address(std::int64_t{l[k - 1]} + 1); }
};

void host_liquid_enthalpy(double t, i32 n, const i32* idx, i32 kcal, i32 kdiag, i32 nset,
                          double* scratch, double* result, double* dresult) {
  // Relies on fetch_enthalpy_locations having run earlier in the same HLP01H call.
  const EnthalpyLocations L{front_ends::saved_state().enthalpy_locations};
  // The numbers in the list are argument positions, the first six being T to KCAL. Each of the 47
  // locations is used exactly once, though not in numerical order, which gives a way to check an
  // edit. In the last group each array is followed by its dimension: 12 for words 801, 804 and
  // 800, and 19 for word 803.
  HLC_HL001(t, n, idx, nset, kdiag, kcal,
            // 7 to 16
            L.r(44), L.r(32), L.r(33), L.r(40), L.r(41), L.r(27), L.r(28), L.r(42), L.r(43),
            L.r(11),
            // 17, 18
            of_set(635, 1, nset), of_set(509, 1, nset),
            // 19 to 28
            L.r(5), L.r(24), L.r(1), L.r(2), L.r(3), L.r(4), L.r(6), L.i(7), L.r(8), L.r(9),
            // 29 to 40
            L.r(12), L.r(13), L.r(14), L.r(15), L.r(16), L.r(17), L.r(18), L.r(19), L.r(20),
            L.r(21), L.r(22), L.r(23),
            // 41 to 51
            L.r(25), L.r(26), L.r(29), L.r(30), L.r(31), L.r(34), L.r(35), L.r(36), L.r(37),
            L.r(38), L.r(39),
            // 52 to 58
            scratch, L.i(10), L.r(47), result, dresult, L.r(46), L.r(45),
            // 59 to 66
            first(801), kDimension, first(803), 19, first(804), kDimension, first(800),
            kDimension);
}

// Refreshes all 47 locations in the saved state, overwriting those of the previous call.
void fetch_enthalpy_locations() {
  i32* l = front_ends::saved_state().enthalpy_locations;
  // The outputs are bound in order, so the k-th location lands in l[k - 1], the numbering
  // EnthalpyLocations counts on. The saved array must hold at least 47 elements.
  MRV_IDLGSF(1, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11], l[12],
             l[13], l[14], l[15], l[16], l[17], l[18], l[19], l[20], l[21], l[22], l[23], l[24],
             l[25], l[26], l[27], l[28], l[29], l[30], l[31], l[32], l[33], l[34], l[35], l[36],
             l[37], l[38], l[39], l[40], l[41], l[42], l[43], l[44], l[45], l[46]);
}

// The enthalpy members differ only in their host model.
template <class HostModel>
void enthalpy_member(Id id, const double& t, const i32& n, const i32* idx, const i32& roff,
                     const i32& nset, const i32& kdiag, const i32& kcal, i32& ker,
                     const double* mw, const double* dhfvk, const double* dhcon,
                     const double* dhsub, const double* cplvk, const double* cpcvk,
                     const double* tmvk, const double* tgvk, double* result, double* dresult,
                     HostModel&& host_model) {
  // The lambda captures by reference, which is sound because run_member uses it only before
  // returning. KER is therefore the caller's own variable, passed anew for every polymer in the
  // list.
  run_member(
      id, n, idx, roff, kcal, result, dresult,
      [&](i32 c, const Scratch& w, double& h, double& dh) {
        // HLP01A expects KCAL, KDIAG, NSET, whereas the enthalpy members receive NSET, KDIAG,
        // KCAL. The order is turned round here, and as the types are equal the compiler would not
        // notice a mistake.
        HLP01A(t, c, kcal, kdiag, nset, ker, mw, dhfvk, dhcon, dhsub, cplvk, cpcvk, tmvk, tgvk,
               w.w[0], w.w[1], w.w[2], w.w[3], h, dh);
      },
      host_model);
}

// The Gibbs counterpart of enthalpy_member. Its polymer routine is given the enthalpy and heat
// capacity coefficients as well as the Gibbs ones, and needs all four work vectors. The switch
// from NSET, KDIAG, KCAL to KCAL, KDIAG, NSET happens here too.
template <class HostModel>
void gibbs_member(Id id, const double& t, const i32& n, const i32* idx, const i32& roff,
                  const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
                  const double* dgfvk, const double* dgcon, const double* dgsub,
                  const double* dhfvk, const double* dhcon, const double* dhsub,
                  const double* cplvk, const double* cpcvk, const double* tmvk,
                  const double* tgvk, double* result, double* dresult, HostModel&& host_model) {
  run_member(
      id, n, idx, roff, kcal, result, dresult,
      [&](i32 c, const Scratch& w, double& g, double& dg) {
        GLP01A(t, c, kcal, kdiag, nset, ker, mw, dgfvk, dgcon, dgsub, dhfvk, dhcon, dhsub, cplvk,
               cpcvk, tmvk, tgvk, w.w[0], w.w[1], w.w[2], w.w[3], g, dg);
      },
      host_model);
}

// Shared by VLP01 and VSP01. VLP01A is not told which of them is calling, so at equal arguments a
// polymer gets the same volume from both; only conventional components differ between the liquid
// and solid members. VLP02 goes to run_member directly because its polymer routine also takes P
// and the Tait values.
template <class HostModel>
void volume_member(Id id, const double& t, const i32& n, const i32* idx, const i32& roff,
                   const i32& kcal, const i32& kdiag, const i32& nset, i32& ker,
                   const double* mw, const double* dnlvk, const double* dncvk,
                   const double* dngvk, const double* tmvk, const double* tgvk, double* result,
                   double* dresult, HostModel&& host_model) {
  run_member(
      id, n, idx, roff, kcal, result, dresult,
      [&](i32 c, const Scratch& w, double& v, double& dv) {
        VLP01A(t, c, kcal, kdiag, nset, ker, mw, dnlvk, dncvk, dngvk, tmvk, tgvk, w.w[0], w.w[1],
               v, dv);
      },
      host_model);
}

}  // namespace

// IOFF is accepted to keep the argument list but not used: the pure-component members need no
// integer scratch.
void VLP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& /*ioff*/,
           const i32& kcal, const i32& kdiag, const i32& nset, i32& ker, const double* mw,
           const double* dnlvk, const double* dncvk, const double* dngvk, const double* tmvk,
           const double* tgvk, double* result, double* dresult) {
  volume_member(kVlp01, t, n, idx, roff, kcal, kdiag, nset, ker, mw, dnlvk, dncvk, dngvk, tmvk,
                tgvk, result, dresult, [&](i32 k, const i32* list, double* r, double* dr) {
                  // k and list are whatever run_member passes, either the whole list or a single
                  // component, so the outer n and idx must not be used here.
                  liquid_volume(t, k, list, kcal, kdiag, nset, ker, r, dr);
                });
}

void VSP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& /*ioff*/,
           const i32& kcal, const i32& kdiag, const i32& nset, i32& ker, const double* mw,
           const double* dnlvk, const double* dncvk, const double* dngvk, const double* tmvk,
           const double* tgvk, double* result, double* dresult) {
  volume_member(kVsp01, t, n, idx, roff, kcal, kdiag, nset, ker, mw, dnlvk, dncvk, dngvk, tmvk,
                tgvk, result, dresult, [&](i32 k, const i32* list, double* r, double* dr) {
                  solid_volume(t, k, list, kcal, kdiag, nset, r, dr);
                });
}

// P and VLTAIT reach only the polymer routine. A conventional component in the same list therefore
// has the same volume at any P.
void VLP02(const double& t, const double& p, const i32& n, const i32* idx, const i32& roff,
           const i32& /*ioff*/, const i32& kcal, const i32& kdiag, const i32& nset, i32& ker,
           const double* mw, const double* dnlvk, const double* dncvk, const double* dngvk,
           const double* tmvk, const double* tgvk, double* vltait, double* result,
           double* dresult) {
  run_member(
      kVlp02, n, idx, roff, kcal, result, dresult,
      [&](i32 c, const Scratch& w, double& v, double& dv) {
        TRV_VLP02A(t, p, c, kcal, kdiag, nset, ker, mw, dnlvk, dncvk, dngvk, tmvk, tgvk, vltait,
                   w.w[0], w.w[1], v, dv);
      },
      [&](i32 k, const i32* list, double* r, double* dr) {
        liquid_volume(t, k, list, kcal, kdiag, nset, ker, r, dr);
      });
}

// Its parameters must stay in step with those of HLP01, since enthalpy_departure calls either one
// through the same expression.
void HLP02(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& /*ioff*/,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dhfvk, const double* dhcon, const double* dhsub, const double* cplvk,
           const double* cpcvk, const double* tmvk, const double* tgvk, double* result,
           double* dresult) {
  enthalpy_member(kHlp02, t, n, idx, roff, nset, kdiag, kcal, ker, mw, dhfvk, dhcon, dhsub, cplvk,
                  cpcvk, tmvk, tgvk, result, dresult,
                  [&](i32 k, const i32* list, double* r, double* dr) {
                    HLP02B(t, k, list, nset, kdiag, kcal, r, dr);
                  });
}

void HLP01H(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& /*ioff*/,
            const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
            const double* dhfvk, const double* dhcon, const double* dhsub, const double* cplvk,
            const double* cpcvk, const double* tmvk, const double* tgvk, double* result,
            double* dresult, double* scratch) {
  // run_member would return for this KCAL as well, but only after the fetch below had already
  // replaced the saved locations.
  if (kcal <= 0) return;
  // The locations come before the POLYMERS test, on every call.
  fetch_enthalpy_locations();
  enthalpy_member(kHlp01h, t, n, idx, roff, nset, kdiag, kcal, ker, mw, dhfvk, dhcon, dhsub,
                  cplvk, cpcvk, tmvk, tgvk, result, dresult,
                  [&](i32 k, const i32* list, double* r, double* dr) {
                    host_liquid_enthalpy(t, k, list, kcal, kdiag, nset, scratch, r, dr);
                  });
}

// The options go to the host model alone; the polymer routine does not receive them.
void HSP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& /*ioff*/,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dhfvk, const double* dhcon, const double* dhsub, const double* cplvk,
           const double* cpcvk, const double* tmvk, const double* tgvk, const i32* options,
           double* result, double* dresult) {
  enthalpy_member(kHsp01, t, n, idx, roff, nset, kdiag, kcal, ker, mw, dhfvk, dhcon, dhsub, cplvk,
                  cpcvk, tmvk, tgvk, result, dresult,
                  [&](i32 k, const i32* list, double* r, double* dr) {
                    solid_enthalpy(t, k, list, kcal, kdiag, nset, options, r, dr);
                  });
}

void GLP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& /*ioff*/,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dgfvk, const double* dgcon, const double* dgsub, const double* dhfvk,
           const double* dhcon, const double* dhsub, const double* cplvk, const double* cpcvk,
           const double* tmvk, const double* tgvk, double* result, double* dresult) {
  gibbs_member(kGlp01, t, n, idx, roff, nset, kdiag, kcal, ker, mw, dgfvk, dgcon, dgsub, dhfvk,
               dhcon, dhsub, cplvk, cpcvk, tmvk, tgvk, result, dresult,
               [&](i32 k, const i32* list, double* r, double* dr) {
                 GLP01B(t, k, list, nset, kdiag, kcal, r, dr);
               });
}

// The scratch and options are passed on to the host model only. The polymers work in the vectors
// cut at ROFF, so the caller must supply both areas.
void GSP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& /*ioff*/,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dgfvk, const double* dgcon, const double* dgsub, const double* dhfvk,
           const double* dhcon, const double* dhsub, const double* cplvk, const double* cpcvk,
           const double* tmvk, const double* tgvk, const i32* options, double* result,
           double* dresult, double* scratch) {
  gibbs_member(kGsp01, t, n, idx, roff, nset, kdiag, kcal, ker, mw, dgfvk, dgcon, dgsub, dhfvk,
               dhcon, dhsub, cplvk, cpcvk, tmvk, tgvk, result, dresult,
               [&](i32 k, const i32* list, double* r, double* dr) {
                 solid_gibbs(t, k, list, kcal, kdiag, nset, options, scratch, r, dr);
               });
}

// ---------------------------------------------------------------------------
// Liquid enthalpy departures: H − H_ig.

namespace {

// x: the mixture's mole fractions, or nullptr for none (the ideal gas is
// then asked at mole fraction 0 for every component).
// enthalpy: TRV_HLP01 or HLP02.
template <class Enthalpy>
void enthalpy_departure(Enthalpy&& enthalpy, const double& t, const double* x, i32 n,
                        const i32* idx, i32 roff, i32 ioff, i32 kcal, i32 nset, i32 kdiag,
                        double* result, double* dresult, i32& ker) {
  // Example of the layout for NCOMP = 5 and ROFF = 100: W1 to W4 take 20 reals and the spare one
  // more, so the enthalpy routine is given offset 100 + 1 + 20 = 121 and cuts its own four vectors
  // from there. W1 and W2, which receive its results, are thus out of its reach.
  const std::int64_t nc = host::ncomp();
  // W1 to W4 from the first element of the area; the enthalpy routine's
  // scratch after them and one element more.
  ScratchSlices<double> reals(host::real_scratch(roff));
  const host::Vec<double> w1 = reals.take(nc), w2 = reals.take(nc), w3 = reals.take(nc),
                          w4 = reals.take(nc);
  // This element matches the + 1 in enthalpy_roff; the two must change together, or the slices
  // taken next would no longer start where the enthalpy routine's scratch does.
  reals.take(1);
  // Once the enthalpy routine has returned its scratch is free: N zeros for
  // a call without mole fractions, and one N-element array for the ten
  // result slots of the ideal gas that are not asked for (their codes are 0:
  // the host writes none of them).
  const host::Vec<double> zeros = reals.take(n), unused = reals.take(n);
  // Tested before anything is written, so a request beyond the agreed size leaves the results
  // untouched.
  if (reals.used() > front_ends::departure_scratch(nc)) return;
  const i32 enthalpy_roff = roff + 1 + static_cast<i32>(4 * nc);

  // The departure routines receive no polymer coefficients from their caller, so these are looked
  // up in the host's parameter arrays. The liquid enthalpies arrive in W1 and their slopes in W2,
  // by position in the list.
  enthalpy(t, n, idx, enthalpy_roff, ioff, nset, kdiag, kcal, ker,
           host_arrays::first(pw::kMolecularWeight), host_arrays::first(pw::kDhfvk), host_arrays::first(pw::kDhcon),
           host_arrays::first(pw::kDhsub), host_arrays::first(pw::kCplvk), host_arrays::first(pw::kCpcvk),
           host_arrays::first(pw::kTmvk), host_arrays::first(pw::kTgvk), w1.data(), w2.data());

  // The zeros may be written only now: they occupy space that the enthalpy routine has just used
  // as scratch.
  if (x == nullptr) {
    for (i32 i = 1; i <= n; ++i) zeros(i) = 0.0;
    x = zeros.data();
  }
  double* u = unused.data();
  // KCAL stands in the enthalpy's code slot, and W3 and W4 receive the ideal-gas enthalpy and its
  // temperature slope, in the same list order as W1 and W2.
  MRV_IDLGAS(t, x, n, idx, kdiag, 1, kcal, 0, 0, 0, 0, 0, w3.data(), u, u, w4.data(), u, u, u, u,
             u, u, u, u, ker);
  // Only the parts KCAL asks for are subtracted, because the others need not have been written to
  // the work vectors. With a liquid value of -2.5e8 and an ideal-gas value of -2.0e8 the departure
  // is -5.0e7.
  for (i32 i = 1; i <= n; ++i) {
    if (pure::wants_value(kcal)) result[i - 1] = w1(i) - w3(i);
    if (pure::wants_slope(kcal)) dresult[i - 1] = w2(i) - w4(i);
  }
}

}  // namespace

// P is not used, so the departure does not change with pressure. The null pointer makes the ideal
// gas be asked at zero mole fractions.
void DHL01P(const double& t, const double& /*p*/, const i32& n, const i32* idx, const i32& roff,
            const i32& ioff, const i32& kcal, const i32* /*options*/, const i32& nset,
            const i32& kdiag, double* result, double* dresult, i32& ker) {
  enthalpy_departure(HLP01, t, nullptr, n, idx, roff, ioff, kcal, nset, kdiag, result,
                     dresult, ker);
}

// Differs from DHL01P in the liquid enthalpy routine and in handing the mole fractions to the
// ideal-gas call. They do not enter the liquid term, which stays a pure-component value.
void DHL02P(const double& t, const double& /*p*/, const double* x, const i32& n, const i32* idx,
            const i32& roff, const i32& ioff, const i32& kcal, const i32* /*options*/,
            const i32& nset, const i32& kdiag, double* result, double* dresult, i32& ker) {
  enthalpy_departure(HLP02, t, x, n, idx, roff, ioff, kcal, nset, kdiag, result, dresult, ker);
}

// ---------------------------------------------------------------------------
// Mixture molar volume.

namespace {

// polymer(c, w1, w2, v, dv): the polymer routine for component c.
template <class Polymer>
void mixture_volume(double t, const double* x, i32 n, const i32* idx, i32 roff, i32 ioff,
                    i32 kcal, i32 kdiag, i32 nset, double& v, double& dvdt, Polymer&& polymer) {
  // Takes its own fractions and list, so that it can serve the whole mixture when there is no
  // POLYMERS label and the solvents alone when there is.
  auto host_mixture = [&](const double* xs, i32 k, const i32* list, double& vm, double& dvm) {
    MRV_VL202(t, xs, k, list, kcal, kdiag, nset, vm, dvm, first(pw::kCriticalTemperature),
              first(pw::kCriticalPressure), of_set(443, 1, nset), pairs_of_set(455, 1, nset),
              of_set(661, 1, nset), id_table(), of_set(364, 5, nset));
  };
  i32 label = 0;
  CVK_FIPOLM(label);
  front_ends::saved_state().polymers_label = label;
  if (label < 1) {
    // Here the host model receives the caller's fractions as they are and writes V and DVDT
    // directly, without the splitting and summing below.
    host_mixture(x, n, idx, v, dvdt);
    return;
  }
  const std::int64_t nc = host::ncomp();
  ScratchSlices<double> reals(host::real_scratch(roff));
  ScratchSlices<i32> ints(host::int_scratch(ioff));
  const host::Vec<double> w1 = reals.take(nc), w2 = reals.take(nc), w3 = reals.take(nc);
  const host::Vec<i32> iw = ints.take(nc);
  if (reals.used() > front_ends::kMixtureVolumeVectors * nc || ints.used() > nc) return;

  // The solvents, renormalised.
  i32 k = 0;
  // s collects the solvents' total mole fraction, needed first to renormalise them and later to
  // weight their volume.
  double s = 0.0;
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx[i - 1];
    if (is_polymer_or_oligomer(c)) continue;
    // Checked before k is raised, so iw and w3 are never written past their NCOMP elements, even
    // if a list repeats components. V and DVDT are then left unwritten.
    if (k == nc) return;  // more solvents listed than the scratch holds
    iw(++k) = c;
    w3(k) = x[i - 1];
    s += x[i - 1];
  }
  // Solvents listed at a zero total fraction have no composition to
  // renormalise: they contribute nothing, and the host is not asked.
  pure::ValueSlope vs{};
  // For fractions 0.3 and 0.1 of two solvents and 0.6 of a polymer, s is 0.4 and the host sees
  // 0.75 and 0.25, which add up to 1. The threshold also keeps the division away from a vanishing
  // s; vs then stays zero.
  if (k > 0 && s > host::rsmall()) {
    for (i32 j = 1; j <= k; ++j) w3(j) /= s;
    host_mixture(w3.data(), k, iw.data(), vs.v, vs.d);
  }
  pure::ValueSlope vp{};
  // A second pass over the original list, in which polymers keep their fractions in the whole
  // mixture and are not renormalised. W1 and W2 are reused for each of them.
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx[i - 1];
    if (!is_polymer_or_oligomer(c)) continue;
    // Starts from zero for every polymer, so a value or slope that the routine does not write for
    // this KCAL adds nothing, instead of repeating the previous polymer's.
    pure::ValueSlope one{};
    polymer(c, w1.data(), w2.data(), one.v, one.d);
    vp += one * x[i - 1];
  }
  // Multiplying by s returns the solvent volume to a per-mole-of-mixture basis. In the example
  // above, a solvent volume of 0.1 and a polymer volume of 1.5 give 0.4 · 0.1 + 0.6 · 1.5 = 0.94.
  // The slope is scaled alike, since s does not depend on temperature.
  pure::ValueSlope total = vs * s;
  total += vp;
  total.store(kcal, v, dvdt);
}

}  // namespace

// Serves two routes: the exported TRV_HLP01 and, passed as a callable, the departure routine
// DHL01P. A change to its parameters affects both.
void HLP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& /*ioff*/,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dhfvk, const double* dhcon, const double* dhsub, const double* cplvk,
           const double* cpcvk, const double* tmvk, const double* tgvk, double* result,
           double* dresult) {
  enthalpy_member(kHlp01, t, n, idx, roff, nset, kdiag, kcal, ker, mw, dhfvk, dhcon, dhsub, cplvk,
                  cpcvk, tmvk, tgvk, result, dresult,
                  [&](i32 k, const i32* list, double* r, double* dr) {
                    HLP01B(t, k, list, nset, kdiag, kcal, r, dr);
                  });
}

void VLP03(const double& t, const double* x, const i32& n, const i32* idx, const i32& roff,
           const i32& ioff, const i32& kcal, const i32& kdiag, const i32& nset, i32& ker,
           const double* mw, const double* dnlvk, const double* dncvk, const double* dngvk,
           const double* tmvk, const double* tgvk, double& v, double& dvdt) {
  // No pressure enters on either side, so this volume depends on temperature and composition only.
  // KER is handed to the polymer routine but not to the host mixture model.
  mixture_volume(t, x, n, idx, roff, ioff, kcal, kdiag, nset, v, dvdt,
                 [&](i32 c, double* w1, double* w2, double& vp, double& dvp) {
                   VLP01A(t, c, kcal, kdiag, nset, ker, mw, dnlvk, dncvk, dngvk, tmvk, tgvk, w1,
                          w2, vp, dvp);
                 });
}

// P acts on the polymers' share alone. The solvents' share comes from the same host call as in
// VLP03, so for a list without polymers the two routines give the same volume.
void VLP04(const double& t, const double& p, const double* x, const i32& n, const i32* idx,
           const i32& roff, const i32& ioff, const i32& kcal, const i32& kdiag, const i32& nset,
           i32& ker, const double* mw, const double* dnlvk, const double* dncvk,
           const double* dngvk, const double* tmvk, const double* tgvk, double* vltait, double& v,
           double& dvdt) {
  mixture_volume(t, x, n, idx, roff, ioff, kcal, kdiag, nset, v, dvdt,
                 [&](i32 c, double* w1, double* w2, double& vp, double& dvp) {
                   TRV_VLP02A(t, p, c, kcal, kdiag, nset, ker, mw, dnlvk, dncvk, dngvk, tmvk,
                              tgvk, vltait, w1, w2, vp, dvp);
                 });
}

}  // namespace trv

// Entry point in the global namespace. The arguments are forwarded by reference, so KER and the
// results are written straight into the caller's storage.
void TRV_HLP01(const double& t, const std::int32_t& n, const std::int32_t* idx,
               const std::int32_t& roff, const std::int32_t& ioff, const std::int32_t& nset,
               const std::int32_t& kdiag, const std::int32_t& kcal, std::int32_t& ker,
               const double* mw, const double* dhfvk, const double* dhcon, const double* dhsub,
               const double* cplvk, const double* cpcvk, const double* tmvk, const double* tgvk,
               double* result, double* dresult) {
  trv::HLP01(t, n, idx, roff, ioff, nset, kdiag, kcal, ker, mw, dhfvk, dhcon, dhsub, cplvk, cpcvk,
             tmvk, tgvk, result, dresult);
}

// Passes on to VLP03 with the arguments in unchanged order; here both offsets matter, because the
// mixture split uses real and integer scratch.
void TRV_VLP03(const double& t, const double* x, const std::int32_t& n, const std::int32_t* idx,
               const std::int32_t& roff, const std::int32_t& ioff, const std::int32_t& kcal,
               const std::int32_t& kdiag, const std::int32_t& nset, std::int32_t& ker,
               const double* mw, const double* dnlvk, const double* dncvk, const double* dngvk,
               const double* tmvk, const double* tgvk, double& v, double& dvdt) {
  trv::VLP03(t, x, n, idx, roff, ioff, kcal, kdiag, nset, ker, mw, dnlvk, dncvk, dngvk, tmvk, tgvk,
             v, dvdt);
}

// As TRV_VLP03, with P placed after T and the Tait values after TGVK. VLTAIT is not const and is
// handed through as the caller's own array.
void TRV_VLP04(const double& t, const double& p, const double* x, const std::int32_t& n,
               const std::int32_t* idx, const std::int32_t& roff, const std::int32_t& ioff,
               const std::int32_t& kcal, const std::int32_t& kdiag, const std::int32_t& nset,
               std::int32_t& ker, const double* mw, const double* dnlvk, const double* dncvk,
               const double* dngvk, const double* tmvk, const double* tgvk, double* vltait,
               double& v, double& dvdt) {
  trv::VLP04(t, p, x, n, idx, roff, ioff, kcal, kdiag, nset, ker, mw, dnlvk, dncvk, dngvk, tmvk,
             tgvk, vltait, v, dvdt);
}
