// The ionic model's work vectors by their place in the work-offset table.
#include "kinetics/ionic/work.h"

namespace trv::ionic {

// Binds each named view of Work to its numbered vector in the host's real or integer work arrays,
// so that the other code can use names instead of table numbers. The numbers follow the table and
// not the order of the fields, and a real vector must be bound through r and an integer one
// through i. IOMECH reads and writes through the result, so a wrong number here makes it work on
// another quantity's storage.
Work Work::from(const kinetics::KineticsArgs& k, const kinetics::WorkOffsets& w) {
  const auto r = [&](i32 n) { return k.real_vector(w, n); };
  const auto i = [&](i32 n) { return k.int_vector(w, n); };
  Work v;
  v.le = r(1), v.l0 = r(2), v.dle = r(3), v.zmom = r(4), v.dzmom = r(5);
  v.ls = r(6), v.l1 = r(7), v.dls = r(8), v.ss = r(9), v.dss = r(10);
  v.mu2 = r(11), v.mu3 = r(12), v.smom = r(13), v.dsmom = r(14), v.dmu2 = r(15), v.dmu3 = r(16);
  v.tmom = r(17), v.dtmom = r(18);
  v.cion = r(19), v.p0 = r(20), v.pt0 = r(21), v.dcion = r(22), v.dp0 = r(23), v.dpt0 = r(24);
  // The end fractions are not adjacent in the table: the live one is at 26, the D-class one at 141
  // and the associated one at 150.
  v.loss = r(25), v.fl = r(26), v.fd = r(141), v.fa = r(150);
  v.conc = r(27), v.mw = r(29), v.rate = r(30), v.x = r(31);  // W(28) is not used
  v.component = i(64), v.packed = i(65);
  v.map_monomer = i(66), v.map_d = i(67), v.map_a = i(68), v.map_b = i(69), v.map_c = i(70);
  v.map_e = i(71), v.map_f = i(72), v.map_segment = i(127), v.segpos = i(128);
  v.de = r(133), v.dde = r(134), v.ds = r(135), v.dds = r(136);
  v.d2 = r(137), v.dd2 = r(138), v.d3 = r(139), v.dd3 = r(140);
  v.ae = r(142), v.dae = r(143), v.as = r(144), v.das = r(145);
  v.a2 = r(146), v.da2 = r(147), v.a3 = r(148), v.da3 = r(149);

  // Indexed by kind number, so kind[0] stays unbound. Kinds 3 to 6, 8 and 11 to 16 get no reverse
  // views, which matches the kinds that reversible() leaves out.
  KindArrays* K = v.kind;
  K[1].k0 = r(73); K[1].e = r(74); K[1].k = r(48); K[1].k0r = r(75); K[1].er = r(76);
  K[1].kr = r(49); K[1].tref = r(77); K[1].nu = i(78);
  K[2].k0 = r(79); K[2].e = r(80); K[2].k = r(50); K[2].k0r = r(81); K[2].er = r(82);
  K[2].kr = r(51); K[2].tref = r(83); K[2].nu = i(84); K[2].nu2 = i(85);
  K[3].k0 = r(86); K[3].e = r(87); K[3].k = r(52); K[3].tref = r(88);
  K[4].k0 = r(89); K[4].e = r(90); K[4].k = r(53); K[4].tref = r(91); K[4].nu = i(92);
  K[5].k0 = r(93); K[5].e = r(94); K[5].k = r(54); K[5].tref = r(95);
  K[6].k0 = r(96); K[6].e = r(97); K[6].k = r(55); K[6].tref = r(98);
  K[7].k0 = r(99); K[7].e = r(100); K[7].k = r(56); K[7].k0r = r(130); K[7].er = r(131);
  K[7].kr = r(132); K[7].tref = r(101); K[7].nu = i(102);  // W(129) is not used
  K[8].k0 = r(32); K[8].e = r(33); K[8].k = r(34); K[8].tref = r(35);
  // In this kind the integer coefficient (46) comes before the reference temperature (47); in
  // kinds 1, 2, 7 and 10 it comes after.
  K[9].k0 = r(40); K[9].e = r(41); K[9].k = r(42); K[9].k0r = r(43); K[9].er = r(44);
  K[9].kr = r(45); K[9].tref = r(47); K[9].nu = i(46);
  K[10].k0 = r(103); K[10].e = r(104); K[10].k = r(57); K[10].k0r = r(105); K[10].er = r(106);
  K[10].kr = r(58); K[10].tref = r(107); K[10].nu = i(108);
  K[11].k0 = r(109); K[11].e = r(110); K[11].k = r(59); K[11].tref = r(111);
  K[12].k0 = r(112); K[12].e = r(113); K[12].k = r(60); K[12].tref = r(114);
  K[13].k0 = r(36); K[13].e = r(37); K[13].k = r(38); K[13].tref = r(39);
  K[14].k0 = r(115); K[14].e = r(116); K[14].k = r(61); K[14].tref = r(117); K[14].order = r(118);
  K[15].k0 = r(119); K[15].e = r(120); K[15].k = r(62); K[15].tref = r(121); K[15].nu = i(122);
  K[16].k0 = r(123); K[16].e = r(124); K[16].k = r(63); K[16].tref = r(125); K[16].order = r(126);
  // Each constant precedes its inputs here: k is 151 with k0 and e at 152 and 153, and kr is 154
  // with k0r and er at 155 and 156.
  K[17].k0 = r(152); K[17].e = r(153); K[17].k = r(151); K[17].k0r = r(155); K[17].er = r(156);
  K[17].kr = r(154); K[17].tref = r(157);
  return v;
}

}  // namespace trv::ionic
