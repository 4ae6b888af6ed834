// The SAFT calls as the host makes them: it locates the parameter arrays
// and the scratch with TRV_SFTHLP, fills the number-average molecular
// weights and the true mole fractions of the listed components into their
// scratch areas with its own composition routines (VNT_GETMWN, VNT_XATOXT),
// and hands the located arrays to TRV_ESSAFT (51 arguments) or TRV_ESSFTA
// (50) in the correspondence the locator documents.
//
//   hostsim::SaftCall call;
//   call.idx = {hexane, pe};  call.z = {0.9, 0.1};
//   call.t = 400.0;  call.p = 2.0e6;
//   call.call(TRV_SFTHLP, TRV_ESSAFT);
//   double ln_phi_pe = call.phi[1];
//
// Results not asked for keep kUnwritten.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "eos/saft.h"
#include "hostsim/hostsim.h"

namespace hostsim {

inline constexpr double kSaftUnwritten = -12345.678;

// TRV_SFTHLP's 30 arguments (argument k at [k-1]; 26 is KRW).
struct SaftLocations {
  std::array<i32, 30> at{};
  i32 operator()(int k) const { return at[static_cast<std::size_t>(k - 1)]; }
  double* real(int k) const;  // B(location k)
  i32* integer(int k) const;  // IB(location k)
  void locate(trv::eos::saft::SfthlpRoutine sfthlp, i32 krw);
};

struct SaftCall {
  double t = 300.0, p = 1.0e5;
  std::vector<i32> idx;
  std::vector<double> z;
  i32 kvl = 2;
  i32 kphi = 1, kh = 1, ks = 1, kg = 1, kv = 1;
  i32 set = 1, kdiag = 4, krw = 5;
  i32 ker = 7;
  std::vector<double> phi, dphi;
  double h = kSaftUnwritten, s = kSaftUnwritten, g = kSaftUnwritten, v = kSaftUnwritten;
  double dh = kSaftUnwritten, ds = kSaftUnwritten, dg = kSaftUnwritten, dv = kSaftUnwritten;
  SaftLocations loc;

  void codes(i32 code) { kphi = kh = ks = kg = kv = code; }
  // Lays out the scratch (12·NCOMP + 3·NCOMP² reals after KRW), locates the
  // arrays, fills Mn and x, and presets the results to kSaftUnwritten.
  void assemble(trv::eos::saft::SfthlpRoutine sfthlp);
  // The call itself, with the arguments as assembled.
  void invoke(trv::eos::saft::EssaftRoutine essaft);
  void call(trv::eos::saft::SfthlpRoutine sfthlp, trv::eos::saft::EssaftRoutine essaft) {
    assemble(sfthlp);
    invoke(essaft);
  }
};

struct SaftPureCall {
  double t = 300.0;
  std::vector<double> p;  // one per listed component
  std::vector<i32> idx;
  i32 kvl = 2;
  i32 kphi = 1, kh = 1, ks = 1, kg = 1, kv = 1;
  i32 set = 1, kdiag = 4, krw = 5;
  i32 ker = 7;
  std::vector<double> phi, h, s, g, v, dphi, dh, ds, dg, dv;
  SaftLocations loc;

  void codes(i32 code) { kphi = kh = ks = kg = kv = code; }
  // As SaftCall::assemble; Mn by listed component from VNT_GETMWN.
  void assemble(trv::eos::saft::SfthlpRoutine sfthlp);
  void invoke(trv::eos::saft::EssftaRoutine essfta);
  void call(trv::eos::saft::SfthlpRoutine sfthlp, trv::eos::saft::EssftaRoutine essfta) {
    assemble(sfthlp);
    invoke(essfta);
  }
};

}  // namespace hostsim
