// IOMECH: the ionic mechanism.
//
// Seventeen reaction kinds act on the species of IOSPEC, the active centres
// of each active-species type (initiator-derived P0, transfer-derived PT0,
// counter-ions CION) and the chains of each type:
//    1 INIT-DISSOC      associated initiator a ⇄ n initiators b
//    2 ionization       b (+ co-initiator c) ⇄ active centre P0 (+ counter-ion)
//    3 P0 initiation    P0 + M → live chain (s, M)
//    4 direct initiation b + M → live chain (s, M) (+ counter-ion)
//    5 re-initiation    PT0 + M → live chain (s, M)
//    6 propagation      chain (s, m) + M → chain (s, M)
//    7 ASSOCIATION      2 live chains ⇄ a dormant aggregate
//    8, 9, 10, 13       exchanges of a chain between types: with another
//                       chain, an agent d, spontaneous, assisted by monomer
//   11 spontaneous transfer, 12 transfer to monomer, 14 transfer to agent e
//   15 counter-ion termination, 16 agent termination by f
//   17 COUPLING         two live chains with one end segment ⇄ a D-class chain
// Every rate constant is k = k0·exp(-E/R·(1/T - 1/Tref)) with R = 8314.39
// J/(kmol K) (no reference temperature: k0 is the pre-exponential factor).
// Concentrations are kmol/m3, rates kmol/(m3 s); the core multiplies by the
// phase volume.
#pragma once

#include "kinetics/ionic/work.h"

namespace trv::ionic {

// t: temperature (K); mwpol: the polymer's number-average molecular weight;
// coupling: the set has COUPLING (then the ASSOCIATION terms are not used).
// Reads the species concentrations and chain state of w, writes every rate
// constant, the species rates (accumulated into w.rate), the active-centre
// rates and the chain, segment and moment rates of every type.
void IOMECH(const Counts& n, const Work& w, double t, double mwpol, bool coupling);

// Number of elements of kind k's dense arrays.
i32 kind_elements(const Counts& n, int kind);

}  // namespace trv::ionic
