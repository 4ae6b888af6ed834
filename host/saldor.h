// saldor: the host's property monitor.  Molar volumes of a packed mixture.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

// Molar volume Vm (m3/kmol) of the liquid (SLD_VOLL) or vapour (SLD_VOLV)
// of a packed mixture at T (K) and P (Pa): n components with numbers idx and
// mole fractions x, the property option set kop, message level kdiag,
// calculation code kcal (1 values, 2 derivatives, 3 both); dvm its
// temperature derivative, kerr the status (0 when the volume was computed).
void TRV_CALL SLD_VOLL(const double& t, const double& p, const double* x, const trv_i32& n,
              const trv_i32* idx, const trv_i32& kop, const trv_i32& kdiag, const trv_i32& kcal,
              double& vm, double& dvm, trv_i32& kerr);
void TRV_CALL SLD_VOLV(const double& t, const double& p, const double* x, const trv_i32& n,
              const trv_i32* idx, const trv_i32& kop, const trv_i32& kdiag, const trv_i32& kcal,
              double& vm, double& dvm, trv_i32& kerr);
}
