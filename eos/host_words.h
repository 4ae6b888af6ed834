// WDL_IPOFF1 words of the host's property arrays that the equations of state
// read and complete: the critical constants and molecular weights (one value
// per component, element c) and the SRK constants (one value per component
// and data set, element (s-1)·NCOMP + c).
#pragma once

namespace trv::eos::words {

inline constexpr int kTc = 416;              // TC, K
inline constexpr int kPc = 326;              // PC, Pa
inline constexpr int kMw = 306;              // MW, kg/kmol
inline constexpr int kTcSrk = 424;           // "TCRKS", K
inline constexpr int kPcSrk = 332;           // "PCRKS", Pa
inline constexpr int kSrkCovolume = 144;     // b, m3/kmol
inline constexpr int kSrkAttraction = 513;   // a_c, J m3/kmol²

}  // namespace trv::eos::words
