// The Sanchez-Lacombe parameters of a call: the user's characteristic
// temperature, pressure and close-packed density ("SLTSTR", "SLPSTR",
// "SLRSTR") copied into the working arrays ("TSTARL", "PSTARL", "DSTARL")
// that the equations read, a polymer's or oligomer's derived from its
// segments when the user gave none, defaults with messages for what is
// still missing, and (mixtures) the binary k_ij and η_ij settled for every
// pair.  All arrays are found by name at every call.
#pragma once

#include <string_view>

#include "eos/frame.h"
#include "host/plex.h"

namespace trv::eos::sanchez_lacombe {

// The named arrays of one data set: element i of each per-component view is
// component i's value; pair (i, j) of a binary array is pair(i, j).
struct Arrays {
  host::PlexReals user_t, user_p, user_rho;  // "SLTSTR", "SLPSTR", "SLRSTR"
  host::PlexReals t, p, rho;                 // "TSTARL", "PSTARL", "DSTARL"
  host::PlexReals mw;                        // "MW"
  host::PlexReals kij, eta;                  // "SLKIJ", "SLETIJ", per pair
  i32 ncomp;
  double* mw_first() const { return host::b_address(mw.offset() + 1); }
  // Element (i, j) of a binary array of this data set.
  static host::RealRef pair(host::PlexReals a, i32 i, i32 j, i32 n) {
    return a(static_cast<std::int64_t>(j - 1) * n + i);
  }
  static Arrays locate(i32 set);
};

// Defaults of a parameter still missing after the segments were consulted.
constexpr double kDefaultTstar = 415.0;    // K
constexpr double kDefaultPstar = 3.0e8;    // Pa
constexpr double kDefaultRhostar = 736.0;  // kg/m3

// How a routine tells a missing value: the mixture routines by equality with
// RMISS, the pure-component routine by a magnitude of at least RMISS.
enum class MissingTest { EqualsRmiss, MagnitudeAtLeastRmiss };

// Who is preparing, for the messages: the routine's name and the word its
// characteristic-temperature line begins with.
struct Caller {
  Name8 routine;
  std::string_view tstar_word;
  MissingTest missing;
  i32 kdiag;
};

// Working T*, P*, ρ* of the listed components (list order): the user's
// values, a polymer's or oligomer's from its segments (SLSEGP, with Mn from
// m, its work starting at work + k - 1 for the k-th listed component) when
// its T* is RMISS, then the defaults with their messages.
void prepare_components(const Arrays& a, i32 n, Vec<const i32> idx, Vec<const double> m,
                        double* work, const Caller& caller, i32 set);

// The working k_ij and η_ij of every pair of the problem's components for
// data set `set`, each working array holding element
// (set-1)·NCOMP² + (j-1)·NCOMP + i at kij[that - 1], and the symmetry rule
// with its messages; in the run modes other than 1 and 100 (WDL_GLOBAL word
// 30) the user's arrays are made symmetric.
void settle_binary_parameters(const Arrays& a, i32 set, double* kij, double* eta,
                              const Name8& routine);

// The characteristic parameters of a polymer or oligomer from those of its
// segments (segment weight fractions w_j, volume fractions φ_j):
// v* = Σ φ_j v*_j, ε* = Σ_j Σ_k φ_j φ_k √(ε*_j ε*_k) (v*_j + v*_k)/2 / v*,
// T* = ε*/R, P* = ε*/v*, ρ* = Σ φ_j v*_j ρ*_j / v*.  The user arrays are
// positioned at element 1 of the data set; work holds one real per segment.
void SLSEGP(host::PlexReals tstar, host::PlexReals pstar, host::PlexReals rhostar, i32 component,
            double mn, double& tstar_out, double& pstar_out, double& rhostar_out, double* work);

}  // namespace trv::eos::sanchez_lacombe
