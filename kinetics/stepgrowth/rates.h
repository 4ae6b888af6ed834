// Step-growth rates in one liquid phase, per unit liquid volume.
//
// The polymer and its oligomers are seen as the segments they are made of
// (SGXPLD); the functional groups are counted on the species.  A generated
// reaction between a nucleophilic reactant A and an electrophilic reactant B
// goes at
//
//     w = Q1·Q2·H·k·[A][B],
//
// Q1, Q2 the numbers of reacting sites on each, k the sum of the
// rate-constant sets assigned to it (SGRATC) and H the share of the third
// reactant among the links on nucleophilic sites for the three-reactant
// shapes (SGRXRT).  User power-law reactions go at w = k·Π C_i^a_i
// (SGPLAW).  SGMPLD finally turns the segment rates into the rates of the
// polymer's segment flows, its zeroth moment and the oligomers.  SGMECH runs
// the whole in order, with the two optional user routines.
//
// Concentrations are kmol/m3, rates kmol/(m3 s); component numbers outside
// 1..NCC and set numbers outside 1..NSC are never used as indices.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/stepgrowth/model_block.h"
#include "kinetics/stepgrowth/packed_rates.h"

namespace trv::stepgrowth {

using host::Vec;

// The model of a set as the rate code reads it: the model block's
// sub-blocks and the POLYMERS lists, located once per call (nothing is
// allocated while the rates are formed).
struct RateModel {
  i32 ncc = 0;
  i32 polymer = 0;
  i32 ng = 0;
  Vec<i32> group_ids;  // group g: elements 2g-1, 2g
  i32 nsp = 0;
  Vec<i32> species;    // component of species s
  i32* counts = nullptr;  // M(s, g) at (g-1)·NSP + s
  i32 ngen = 0;
  Vec<i32> rows;       // Q1..Q4 of reaction r at 4(r-1) + 1..4
  i32 list_length = 0;
  Vec<i32> entries;    // the packed reaction list, entry 1 first
  Vec<i32> assignment; // A(r): position of r's sublist; A(A(r)) its count
  i32 n_molar_change = 0, n_user_molar_change = 0, n_class_codes = 0;
  Vec<double> molar_change, user_molar_change, class_codes;
  i32 nseg = 0;
  Vec<i32> segments;   // SEGLST components
  i32 n_link_codes = 0;
  Vec<i32> link_codes;
  i32 n_olgrec = 0;    // oligomers of the POLYMERS paragraph
  Vec<i32> olgrec_components;
  Vec<double> olgrec_counts;  // n(p, k) at (p-1)·NSEG + k
  i32 noligomers = 0;  // the model's oligomers
  Vec<i32> oligomer_positions;

  static RateModel locate(const ModelBlock& m);

  i32 M(i32 s, i32 g) const { return counts[(std::int64_t{g} - 1) * nsp + s - 1]; }
  host::Name8 group_id(i32 g) const { return host::Name8{{group_ids(2 * g - 1), group_ids(2 * g)}}; }
  i32 link_code(i32 k) const { return k <= n_link_codes ? link_codes(k) : 0; }
  // The concentration of component c, 0 for a number outside 1..NCC.
  double conc(const Vec<double>& c, i32 comp) const { return comp >= 1 && comp <= ncc ? c(comp) : 0.0; }
  bool is_component(i32 comp) const { return comp >= 1 && comp <= ncc; }
  // The model's oligomer j: its OLGREC position (0 when outside the record)
  // and its component.
  i32 oligomer_position(i32 j) const {
    const i32 p = oligomer_positions(j);
    return p >= 1 && p <= n_olgrec ? p : 0;
  }
  double segments_in(i32 p, i32 k) const { return olgrec_counts((std::int64_t{p} - 1) * nseg + k); }
};

// ln k of a step-growth rate constant,
//     ln k = ln k0 − Y·E/R + b·ln X,
// X = T/Tref and Y = 1/T − 1/Tref with a reference temperature, X = T and
// Y = 1/T without one (Tref not a usable temperature); R the host's gas
// constant.
double log_rate_constant(double k0, double e, double b, double t, double tref);
// The bound on ln k (MRV_XFLSHZ real 7).
double log_rate_bound();

// SGRATC: KSET(k) of every rate-constant set, k·F·G with the catalyst factor
// F and the user multiplier G, and KGEN(r) of every generated reaction.
struct RateConstantInput {
  double t;
  Vec<double> c, cg;
  i32 nmult;
  Vec<double> multipliers;
};
void SGRATC(const RateConstantInput& in, const RateModel& m, const RateConstantSets& sets,
            Vec<double> kset, Vec<double> kgen);

// SGRXRT: adds the generated reactions' rates; returns their molecule change.
double SGRXRT(const RateModel& m, Vec<double> c, Vec<double> kgen, Vec<double> rates);

// SGPLAW: adds the user power-law reactions' rates; returns their molecule change.
double SGPLAW(double t, const PowerLawReactions& u, const RateModel& m, Vec<double> c, i32 nmult,
              Vec<double> multipliers, Vec<double> rates);

// SGXPLD: the polymer split into its segments, the oligomers' segments
// added, the group concentrations.
void SGXPLD(const kinetics::StreamVector& s, const RateModel& m, Vec<double> c, Vec<double> cg);

// SGMPLD: oligomer, segment-flow, moment and polymer rates from the segment
// rates; d the set's molecule change; attribute rates of `natr` elements.
struct OligomerBalance {
  bool stirred_tank;
  const double* inlet;  // component flows into the tank, inlet[c-1]
  double volume;        // V, m3
  double flow;          // Q, m3/s
};
void SGMPLD(const RateModel& m, Vec<double> c, Vec<double> rates, kinetics::AttributeRates attr, double d,
            const OligomerBalance& b);

// SGMECH: the set's rates per unit liquid volume into `rates` (NCC) and
// `attribute_rates`, both cleared first.
struct MechanismCall {
  kinetics::StreamVector stream;
  void* const* host_args;   // substreams 5-7, 8, 9 (five addresses)
  void* const* user_args;   // STEPG 12-15 (four addresses)
  void* const* handed;      // STEPG 16-37 (22 addresses)
  i32* sgcall;              // the 10-word call block
  kinetics::PackedData packed;
  UserRoutines routines;
  i32 n_int_work;           // user work (W1, W2) and its sizes
  i32* int_work;
  i32 n_real_work;
  double* real_work;
  double* rwork8;           // W8, W9: handed to the user kinetics routine
  i32* iwork9;
  Vec<double> c, cg, kgen, multipliers, kset;  // W3, W4, W5, W6, W7
  i32 nmult;
  Vec<double> rates;        // W11: the set's component rates
  kinetics::AttributeRates attribute_rates;  // W12
  OligomerBalance balance;
};
void SGMECH(const MechanismCall& call, const RateModel& m);

// The 8-character model name of a stirred-tank reactor.
inline constexpr host::Name8 kStirredTank = host::name8("RCSTR");

}  // namespace trv::stepgrowth
