// norbel: the host's electrolyte property library.  Four routines that the
// electrolyte polymer NRTL model hands its species to, in this order: the
// interaction set-up (NRB_WGMPE), the mixture's dielectric and solvent
// compositions (NRB_DICOMP, NRB_DSCOMP), and the activity coefficients of
// the molecular, cation and anion species with the infinite-dilution ln γ of
// each molecular species in each other (NRB_GM10).
//
// Species are counted n_sp in all, n_mol molecular, n_cat cations, n_an
// anions; the lists hold species positions (molecular, cation, anion and
// solvent lists) or component numbers (the species list).  Slice arguments
// are arrays of the caller's scratch, of the lengths the caller sizes them
// by; pNN are parameter arrays of the caller's argument list, handed on.
#pragma once

#include <cstdint>

#include "host/abi.h"

extern "C" {
using trv_norbel_i32 = std::int32_t;

// (T, n_sp, n_mol, n_cat, n_an, 14 slices: molecular x, cation z·x, anion
// |z|·x, cation z, anion |z|, three of n_mol·n_sp and six of
// n_cat·n_an·n_sp that it fills; the species, molecular, cation and anion
// lists; NSET; the water position w; the option integers; eight parameter
// arrays; three integer work slices of n_mol, n_cat, n_an; E1, E2 returned).
void TRV_CALL NRB_WGMPE(const double& t, const trv_norbel_i32& nsp, const trv_norbel_i32& nmol,
               const trv_norbel_i32& ncat, const trv_norbel_i32& nan, double* xmol, double* zxcat,
               double* zxan, double* zcat, double* zan, double* s10, double* s11, double* s12,
               double* s13, double* s14, double* s15, double* s16, double* s17, double* s18,
               const trv_norbel_i32* species, const trv_norbel_i32* molecular,
               const trv_norbel_i32* cations, const trv_norbel_i32* anions,
               const trv_norbel_i32& nset, const trv_norbel_i32& w, const trv_norbel_i32* opt,
               const double* p27, const double* p28, const double* p29, const double* p30,
               const double* p31, const double* p32, const double* p33, const double* p34,
               trv_norbel_i32* i1, trv_norbel_i32* i2, trv_norbel_i32* i3, double& e1,
               double& e2);
// (T, P, n_sp, n_solv, x of every species, the species and solvent lists,
// D1, D2 returned, KDIAG, three parameter arrays).
void TRV_CALL NRB_DICOMP(const double& t, const double& p, const trv_norbel_i32& nsp,
                const trv_norbel_i32& nsolv, const double* x, const trv_norbel_i32* species,
                const trv_norbel_i32* solvents, double& d1, double& d2,
                const trv_norbel_i32& kdiag, const double* p38, const double* p39,
                const double* p40);
// (T, P, n_sp, n_solv, x, the species and solvent lists, integer work of
// n_mol, a slice of n_mol it fills, F1, F2 returned, KDIAG, a second slice of
// n_mol it fills, integer work of n_mol, NSET, MW, the charges, ten
// parameter arrays).
void TRV_CALL NRB_DSCOMP(const double& t, const double& p, const trv_norbel_i32& nsp,
                const trv_norbel_i32& nsolv, const double* x, const trv_norbel_i32* species,
                const trv_norbel_i32* solvents, trv_norbel_i32* iwork, double* s26, double& f1,
                double& f2, const trv_norbel_i32& kdiag, double* s27, trv_norbel_i32* iwork2,
                const trv_norbel_i32& nset, const double* mw, const double* charges,
                const double* p41, const double* p42, const double* p43, const trv_norbel_i32* p44,
                const double* p45, const double* p46, const double* p47, const double* p48,
                const double* p49, const double* p50);
// (T, P, n_sp, n_mol, n_cat, n_an, work of n_sp, the 14 slices of
// NRB_WGMPE, the n_mol × n_mol ln γ∞ matrix returned (element (j-1)·n_mol + i
// for molecular species j in i), two outputs of n_cat and n_an, ln γ of the
// molecular, cation and anion species returned, w, the cation, anion,
// molecular and species lists, D1, D2, F2, F1, a parameter array, E1, E2,
// the slices of n_mol and n_mol that NRB_DSCOMP filled, three work slices,
// and the rest of the caller's scratch).
void TRV_CALL NRB_GM10(const double& t, const double& p, const trv_norbel_i32& nsp,
              const trv_norbel_i32& nmol, const trv_norbel_i32& ncat, const trv_norbel_i32& nan,
              double* work, double* xmol, double* zxcat, double* zxan, double* zcat, double* zan,
              double* s10, double* s11, double* s12, double* s13, double* s14, double* s15,
              double* s16, double* s17, double* s18, double* lninf, double* s21, double* s22,
              double* lnmol, double* lncat, double* lnan, const trv_norbel_i32& w,
              const trv_norbel_i32* cations, const trv_norbel_i32* anions,
              const trv_norbel_i32* molecular, const trv_norbel_i32* species, const double& d1,
              const double& d2, const double& f2, const double& f1, const double* p51,
              const double& e1, const double& e2, double* s26, double* s27, double* s28,
              double* s29, double* s30, double* rest);
}
