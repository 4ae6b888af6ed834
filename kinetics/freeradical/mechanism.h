// FRMECH: the free-radical polymerization mechanism.
//
// Fourteen reaction types -- initiator decomposition and catalysed
// initiation, special initiation by monomer, chain initiation, propagation,
// transfer to monomer, polymer, agent and solvent, beta-scission,
// termination by disproportionation and combination, inhibition, short-chain
// branching -- evaluated for given concentrations in the terminal model.  It
// returns the rate constants, the live-radical state (solved algebraically
// where the quasi-steady switches say so), species rates, polymer and
// live-chain moment rates, branching and segment rates and reaction totals,
// all per unit volume of the reacting phase.
//
// Vector layouts (1-based):
//  - species vector (concentrations, molecular weights, species rates):
//    NI initiators, NC catalysts, NX special-initiation partners, M monomers,
//    M segments of the monomers (neither read nor written here), NA agents,
//    NS solvents, NH inhibitors, the polymer;
//  - rate-constant vector (k0, E, ΔV, Tref, k): 14 consecutive blocks in
//    reaction-type order, a pair block (p, q) of P×Q at offset (p-1)·Q + q;
//  - M×M pair matrices stored by columns, row = radical type.
#pragma once

#include <cstdint>

namespace trv::freeradical {

using i32 = std::int32_t;

// Numbers of species in each class of the species vector: initiators,
// catalysts, special-initiation partners, monomers, chain-transfer agents,
// solvents, inhibitors.
struct SpeciesCounts {
  i32 ni, nc, nx, m, na, ns, nh;
};

// The species vector: entry i of a class sits at the class offset + i, in
// the order initiators, catalysts, partners, monomers, the monomers' live
// segments, agents, solvents, inhibitors, then the polymer last.
struct SpeciesLayout {
  i32 ini, cat, par, mon, seg, agt, sol, inh, pol;
  explicit constexpr SpeciesLayout(const SpeciesCounts& n)
      : ini(0),
        cat(ini + n.ni),
        par(cat + n.nc),
        mon(par + n.nx),
        seg(mon + n.m),
        agt(seg + n.m),
        sol(agt + n.na),
        inh(sol + n.ns),
        pol(inh + n.nh + 1) {}
  constexpr i32 length() const { return pol; }
};

// State kept between calls: the diagnostic-listing call counter.
struct MechanismCalls {
  i32 since_listing = 0;
};
extern constinit MechanismCalls frmech_calls;

// Arguments in their calling order; "n" is the argument number.  Arguments
// 25, 26 and 72 to 76 are not read.
void FRMECH(const double& t,         // 1  temperature, K
            const double& p,         // 2  pressure, Pa
            const double& mu0,       // 3  polymer zeroth moment (listed only)
            const double& mu1,       // 4  polymer first moment (listed only)
            const double& mu2,       // 5  polymer second moment
            const double& mu3,       // 6  polymer third moment
            double& lam0,            // 7  live zeroth moment λ0
            double& lam1,            // 8  live first moment λ1
            double& lam2,            // 9  live second moment λ2
            const double* f,         // 10 polymer segment fractions F_j
            const double* sf,        // 11 polymer segment concentrations SF_j
            double* g,               // 12 live-segment fractions; solver scratch
            double* ls,              // 13 live segments LS_j
            double* phi,             // 14 terminal fractions φ_m
            double* prad,            // 15 live radicals P_m
            const i32& ncc,          // 16 component count
            double* rate,            // 17 species rates
            const i32& ni,           // 18 initiators
            const i32& nc,           // 19 catalysts
            const i32& nx,           // 20 special-initiation partners
            const i32& m,            // 21 monomers (radical types)
            const i32& na,           // 22 chain-transfer agents
            const i32& ns,           // 23 solvents
            const i32& nh,           // 24 inhibitors
            const i32& npolymer,     // 25 not read
            const i32& nseg,         // 26 not read
            i32& nrate,              // 27 out: length of the rate-constant vector
            const double* conc,      // 28 concentrations, kmol/m3
            const double* mw,        // 29 molecular weights, kg/kmol
            const double* k0,        // 30 reference rate constants
            const double* eact,      // 31 activation energies, J/kmol
            const double* vact,      // 32 activation volumes, m3/kmol
            const i32& s1,           // 33 all live quantities quasi-steady
            const i32& s2,           // 34 end fractions and λ0 quasi-steady
            const i32& s3,           // 35 λ1 and live segments algebraic
            const i32& s4,           // 36 λ2 algebraic
            double& primary,         // 37 out: primary-radical concentration
            const i32* nu,           // 38 radicals per initiation event
            const double* eff,       // 39 initiator efficiencies
            const double* o1,        // 40 special-initiation order on the partner
            const double* o2,        // 41 ... on the monomer
            const double* o3,        // 42 ... on the third base
            const double& base3,     // 43 the third base
            double* k,               // 44 out: rate constants
            double* loss,            // 45 out: first-order loss constants L_m
            double* rp_into,         // 46 out: Σ_j Rp(j,m)
            double* rp_from,         // 47 out: Σ_j Rp(m,j)
            double* ls_loss,         // 48 out: LS_m·Σ_j L_j
            double* rp,              // 49 scratch matrix, then out: Rp (M×M)
            double* rsc,             // 50 out: short-branching rates Rsc (M×M)
            double* rtrp,            // 51 out: transfer-to-polymer rates Rtrp (M×M)
            double& dzmom,           // 52 out: dμ0/dt
            double& dsmom,           // 53 out: dμ2/dt
            double& dtmom,           // 54 out: dμ3/dt
            double& rlcb,            // 55 out: long-chain branching rate
            double& rscb,            // 56 out: short-chain branching rate
            double* sflow,           // 57 out: segment formation rates
            double* dlsflow,         // 58 out: dLS_j/dt
            double* dleflow,         // 59 out: dP_m/dt
            double& dlsmom,          // 60 out: dλ2/dt
            const double& mwp,       // 61 polymer molecular weight
            double& rtc_total,       // 62 out: termination by combination
            double& rtd_total,       // 63 out: termination by disproportionation
            double& rz_total,        // 64 out: inhibition
            double& ri,              // 65 out: initiation rate RI
            double& rsp,             // 66 out: special-initiation rate RSP
            double& rtrm_total,      // 67 out: transfer to monomer
            double& rtra_total,      // 68 out: transfer to agents
            double& rtrs_total,      // 69 out: transfer to solvents
            double& rb_total,        // 70 out: beta-scission
            const i32& interval,     // 71 diagnostic print interval
            const double& unused72,  // 72 not read
            const double& unused73,  // 73 not read
            const double& unused74,  // 74 not read
            const double& unused75,  // 75 not read
            const double& unused76,  // 76 not read
            double& wtd,             // 77 out: MW-weighted disproportionation
            double& wtrm,            // 78 out: MW-weighted transfer to monomer
            double& wtra,            // 79 out: MW-weighted transfer to agents
            double& wtrs,            // 80 out: MW-weighted transfer to solvents
            double& wz,              // 81 out: MW-weighted inhibition
            double& wb,              // 82 out: MW-weighted beta-scission
            double& wtc,             // 83 out: MW-weighted combination
            const double* tref);     // 84 reference temperatures, K

}  // namespace trv::freeradical
