// The emulated host's SAFT arrays and its SAFT calls.
#include "hostsim/saft.h"

#include "host/vantry.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;

namespace {

constexpr int kMWord = 876, kV00Word = 877, kU0Word = 878, kEWord = 879;
constexpr int kPairWords[] = {880, 881, 882, 883, 895};
constexpr int kKijWord = 882, kLijWord = 883;

// Every pair array laid out for data sets 1..sets (values kept).
void lay_out_pairs(int sets) {
  // An ipoff1 word of 0 is taken as an array without a location, so B is read only when the word
  // is set; otherwise 0.0 is kept. The element read, location + 1, is written back as pair (1,1)
  // of set 1, so laying out the array does not change that value.
  for (int word : kPairWords) {
    const double kept = host::ipoff1().word(word) != 0 && ncomp() > 0
                            ? static_cast<double>(host::B(host::ipoff1().word(word) + 1))
                            : 0.0;
    set_pair_param(word, 1, 1, kept, 1, 1, ParamShape{1, sets});
  }
}

}  // namespace

void set_saft(i32 c, const Saft& p) {
  const double rmiss = config().rmiss;
  // The comparison with kMissing is exact: a parameter left at that mark is stored as the
  // configured missing value, any other as given.
  const auto put = [&](int word, double v) { set_param(word, c, v == Saft::kMissing ? rmiss : v); };
  put(kMWord, p.m);
  put(kV00Word, p.v00);
  put(kU0Word, p.u0_k);
  put(kEWord, p.e_k);
  lay_out_pairs(1);
}

void set_saft_binary(i32 i, i32 j, double kij, double lij, int set) {
  // The five pair arrays are laid out for `set` data sets before the two values go in, and both
  // writes repeat that shape so that the arrays agree on their number of sets.
  lay_out_pairs(set);
  set_pair_param(kKijWord, i, j, kij, 1, set, ParamShape{1, set});
  set_pair_param(kLijWord, i, j, lij, 1, set, ParamShape{1, set});
}

double* SaftLocations::real(int k) const { return host::b_address((*this)(k)); }
i32* SaftLocations::integer(int k) const { return host::ib_address((*this)(k)); }

void SaftLocations::locate(trv::eos::saft::SfthlpRoutine sfthlp, i32 krw) {
  at.fill(0);
  // KRW is the one input among the 30 arguments. It goes in after the fill, which would otherwise
  // wipe it.
  at[25] = krw;
  auto& a = at;
  sfthlp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13],
         a[14], a[15], a[16], a[17], a[18], a[19], a[20], a[21], a[22], a[23], a[24], a[25], a[26],
         a[27], a[28], a[29]);
}

namespace {
void lay_out_scratch(i32 krw) {
  // The explicit size replaces set_eos_call's default. With krw 5 the work base becomes L + 12, so
  // base + krw is L + 17, the first real behind the 16 guards.
  set_eos_call({krw, static_cast<i32>(trv::eos::saft::scratch_reals(ncomp()))});
}
}  // namespace

void SaftCall::assemble(trv::eos::saft::SfthlpRoutine sfthlp) {
  lay_out_scratch(krw);
  // Locating comes after the layout, which moves the work base, and before the fills, which write
  // through the locations found here.
  loc.locate(sfthlp, krw);
  const i32 n = static_cast<i32>(idx.size());
  VNT_GETMWN(1, n, idx.data(), loc.real(23));
  // The count comes from idx alone, so z needs at least as many entries, in the same order.
  VNT_XATOXT(n, idx.data(), loc.real(7), z.data(), loc.real(24));
  phi.assign(idx.size(), kSaftUnwritten);
  dphi.assign(idx.size(), kSaftUnwritten);
  h = s = g = v = dh = ds = dg = dv = kSaftUnwritten;
}

void SaftCall::invoke(trv::eos::saft::EssaftRoutine essaft) {
  const i32 n = static_cast<i32>(idx.size());
  const SaftLocations& l = loc;
  // The arrays are not passed in location order (5 and 6 precede 1 to 4, 21 precedes 9), and 26 to
  // 28 are not passed. idx must be as it was in assemble, which sized phi and dphi by it.
  essaft(t, p, z.data(), n, idx.data(), kvl, kphi, kh, ks, kg, kv, set, kdiag, ker, l.integer(8),
         l.real(5), l.real(6), l.real(1), l.real(2), l.real(3), l.real(4), l.real(21), l.real(9),
         l.real(10), l.real(11), l.real(12), l.real(13), l.real(14), l.real(15), l.real(16),
         l.real(17), l.real(7), l.real(23), l.real(24), l.real(25), l.real(22), l.real(18),
         l.real(19), l.real(20), phi.data(), h, s, g, v, dphi.data(), dh, ds, dg, dv, l.real(29),
         l.real(30));
}

void SaftPureCall::assemble(trv::eos::saft::SfthlpRoutine sfthlp) {
  lay_out_scratch(krw);
  loc.locate(sfthlp, krw);
  // There is no mixture here, hence no z and no VNT_XATOXT call: location 24 is not filled.
  VNT_GETMWN(1, static_cast<i32>(idx.size()), idx.data(), loc.real(23));
  for (auto* a : {&phi, &h, &s, &g, &v, &dphi, &dh, &ds, &dg, &dv})
    a->assign(idx.size(), kSaftUnwritten);
}

void SaftPureCall::invoke(trv::eos::saft::EssftaRoutine essfta) {
  const i32 n = static_cast<i32>(idx.size());
  const SaftLocations& l = loc;
  // p is passed as an array and needs an entry for each listed component; h, s, g, v and their
  // derivatives are arrays too.
  essfta(t, p.data(), n, idx.data(), kvl, kphi, kh, ks, kg, kv, set, kdiag, ker, l.integer(8),
         l.real(5), l.real(6), l.real(1), l.real(2), l.real(3), l.real(4), l.real(21), l.real(9),
         l.real(10), l.real(11), l.real(12), l.real(13), l.real(14), l.real(15), l.real(16),
         l.real(17), l.real(7), l.real(23), l.real(24), l.real(25), l.real(22), l.real(18),
         l.real(19), l.real(20), phi.data(), h.data(), s.data(), g.data(), v.data(), dphi.data(),
         dh.data(), ds.data(), dg.data(), dv.data(), l.real(29), l.real(30));
}

}  // namespace hostsim
