// The property model monitor: calculation codes, routing, argument lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <set>
#include <vector>

#include "host/morvath.h"
#include "host/numok.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "properties/property_monitor.h"
#include "tests/properties/nrtl_systems.h"

namespace {

using tests::i32;
using tests::MonitorCall;
using tests::Vector;
namespace monitor = trv::monitor;

// The code is a sum of two parts. Values add 1 when their flag is exactly 1, so 2 and −1 add
// nothing; slopes add 2 when their flag is positive, so 5 and 7 count like 1. Flags {2, 5}
// therefore give 2, and {1, 7} give 3.
TEST(PropertyMonitor, CalculationCodeFromTheFlags) {
  const struct {
    i32 values, slopes, kcal;
  } cases[] = {{1, 0, 1}, {1, 1, 3}, {0, 1, 2}, {0, 0, 0}, {2, 0, 0},
               {1, -1, 1}, {0, -1, 0}, {2, 5, 2}, {-1, 0, 0}, {1, 7, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(monitor::calculation_code(c.values, c.slopes), c.kcal) << c.values << "," << c.slopes;
}

TEST(PropertyMonitor, NumbersOutsideTheTableTakeModel301) {
  // Addresses are compared, so an unknown number must yield the very entry of model 301 and not a
  // copy of it. 300 and 325 are the nearest numbers on either side of the table, and −301 shows
  // that the sign is not dropped.
  for (i32 model : {300, 325, 0, -301, 1000})
    EXPECT_EQ(&monitor::route(model), &monitor::route(301)) << model;
  for (i32 model = monitor::kFirstModel; model <= monitor::kLastModel; ++model)
    EXPECT_EQ(monitor::route(model).model, model);

  tests::Homopolymer mix;
  MonitorCall call;
  call.idx = {mix.eb, mix.sty, mix.ps};
  call.x = {0.5, 0.2, 0.3};
  call.media = {1, 3};
  call.dilute = {2};
  call.model = 301;
  // The reference run. The loop changes nothing but the model number, so all four result arrays
  // must agree exactly, which carries the routing check through to the numbers.
  const auto want = call.run();
  for (i32 model : {300, 325, 0}) {
    call.model = model;
    const auto got = call.run();
    EXPECT_EQ(got.lng, want.lng) << model;
    EXPECT_EQ(got.dlng, want.dlng) << model;
    EXPECT_EQ(got.inf, want.inf) << model;
    EXPECT_EQ(got.dinf, want.dinf) << model;
  }
}

// Every model number reaches a routine of its own: models of different
// routines never share a call, and no model is left without one.
TEST(PropertyMonitor, EveryModelIsRoutedToItsRoutine) {
  for (i32 a = monitor::kFirstModel; a <= monitor::kLastModel; ++a) {
    const monitor::Route& ra = monitor::route(a);
    EXPECT_NE(ra.call, nullptr) << a;
    // Each pair is compared once. The call pointer must coincide exactly when routine name and
    // argument list both do. The lists are compared by where they are stored, not by content, so
    // two lists with equal entries in separate arrays count as different.
    for (i32 b = a + 1; b <= monitor::kLastModel; ++b) {
      const monitor::Route& rb = monitor::route(b);
      EXPECT_EQ(ra.call == rb.call, ra.routine == rb.routine && ra.arguments.data() == rb.arguments.data())
          << a << " " << b;
    }
  }
  EXPECT_EQ(monitor::route(303).routine, "GMUFV");
  EXPECT_EQ(monitor::route(309).routine, "GMPLUF");
}

// Looks for the kind alone; word, data set and position in the list play no part.
bool has(const monitor::Route& r, monitor::Kind k) {
  return std::any_of(r.arguments.begin(), r.arguments.end(),
                     [k](const monitor::Arg& a) { return a.kind == k; });
}

// The shape of every model's list: its length, which models receive the
// second result array, which receive no derivative array.
TEST(PropertyMonitor, EveryModelHasItsArgumentList) {
  // Indexed by model − 301, so model 320 reads entry 19 and expects 51 arguments. Adding an
  // argument to a model means changing its number here and its line in the written-out table
  // further down.
  const std::size_t length[] = {20, 14, 27, 17, 19, 19, 9,  9,  21, 22, 20, 15,
                                20, 24, 17, 12, 14, 14, 13, 51, 18, 20, 14, 19};
  const std::set<i32> second_array = {301, 303, 309, 320};
  const std::set<i32> no_derivatives = {307, 308, 312, 316};
  for (i32 model = 301; model <= 324; ++model) {
    const monitor::Route& r = monitor::route(model);
    EXPECT_EQ(r.arguments.size(), length[model - 301]) << model;
    // The comparison runs both ways: a model in the set must have the array, and a model outside
    // it must not.
    EXPECT_EQ(has(r, monitor::Kind::Res2), second_array.count(model) == 1) << model;
    EXPECT_EQ(has(r, monitor::Kind::Dres2), second_array.count(model) == 1) << model;
    EXPECT_EQ(has(r, monitor::Kind::Dres), no_derivatives.count(model) == 0) << model;
    EXPECT_TRUE(has(r, monitor::Kind::T) && has(r, monitor::Kind::Idx) && has(r, monitor::Kind::Res))
        << model;
  }
  EXPECT_EQ(monitor::route(318).routine, "GMNRTL");
  EXPECT_EQ(monitor::route(301).routine, "GMPL");
}

// Every model's list, argument by argument, written out from the model
// table: parameter arrays by the WDL_IPOFF1 word of their offset (Wn), with
// @cK, @pK for an array handed over at data set NSET with K values per
// component or per ordered pair and @e for the electrolyte set size;
// In an integer array of WDL_IPOFF4 word n; IP3 the array of WDL_IPOFF3
// word 59.
std::string token(const monitor::Arg& a) {
  using K = monitor::Kind;
  // The text carries everything that tells two arguments apart, so comparing lists of strings
  // compares kind, word and data set at once, and a mismatch prints in readable form.
  switch (a.kind) {
    case K::T: return "T";
    case K::P: return "P";
    case K::X: return "X";
    case K::N: return "N";
    case K::Idx: return "IDX";
    case K::Rwk: return "RWK";
    case K::Iwk: return "IWK";
    case K::Kcal: return "KCAL";
    case K::Opt: return "OPT";
    case K::Nset: return "NSET";
    case K::Kdiag: return "KDIAG";
    case K::Res: return "RES";
    case K::Dres: return "DRES";
    case K::Res2: return "RES2";
    case K::Dres2: return "DRES2";
    case K::Ker: return "KER";
    case K::Count: return "C" + std::to_string(a.word);
    case K::List: return "L" + std::to_string(a.word);
    // W10 and W11 are arguments of the property call itself, unlike tokens such as W14 or W361,
    // which name parameter words.
    case K::W10: return "W10";
    case K::W11: return "W11";
    case K::Ipoff3Array: return "IP3";
    case K::IdParam: return "I" + std::to_string(a.word);
    case K::Param: {
      std::string t = "W" + std::to_string(a.word);
      // A first-element array gets no suffix. Word 364 at five values per component becomes
      // W364@c5, and word 481 at eight values per pair becomes W481@p8. The electrolyte form has
      // no count, because its size depends on the electrolyte set.
      switch (a.set) {
        case monitor::DataSet::First: break;
        case monitor::DataSet::PerComponent: t += "@c" + std::to_string(a.per); break;
        case monitor::DataSet::PerPair: t += "@p" + std::to_string(a.per); break;
        case monitor::DataSet::Electrolyte: t += "@e"; break;
      }
      return t;
    }
  }
  // Reached by a kind the switch does not list. No entry of the table is written this way, so such
  // an argument makes the comparison fail.
  return "?";
}

TEST(PropertyMonitor, EveryArgumentListAsTheModelTableGivesIt) {
  // The table's names of the parameter arrays and their words.
  const std::map<std::string, std::string> names = {
      {"MW", "W306"},    {"DNLVK", "W574"}, {"DNCVK", "W575"}, {"DNGVK", "W576"},
      {"TMVK", "W544"},  {"TGVK", "W543"},  {"VLTAIT", "W595"}, {"DHFVK", "W694"},
      {"DHCON", "W577"}, {"DHSUB", "W578"}, {"CPLVK", "W539"}, {"CPCVK", "W538"},
      {"DGFVK", "W695"}, {"DGCON", "W541"}, {"DGSUB", "W542"}, {"CRITMW", "W682"},
      {"VISC", "W683"},  {"HMUVK", "W685"}, {"TC", "W416"},    {"PC", "W326"}};
  const std::string common = "T IP3 X N IDX RWK IWK KCAL OPT NSET KDIAG RES DRES KER";
  // The shared part stops before the results because the enthalpy models end differently: 305 and
  // 324 add RES DRES, 311 puts W10 after them and 313 puts OPT before them.
  const std::string enthalpy =
      "T N IDX RWK IWK NSET KDIAG KCAL KER MW DHFVK DHCON DHSUB CPLVK CPCVK TMVK TGVK";
  const std::string gibbs =
      "T N IDX RWK IWK NSET KDIAG KCAL KER MW DGFVK DGCON DGSUB DHFVK DHCON DHSUB CPLVK CPCVK "
      "TMVK TGVK";
  const std::string volume =
      "T N IDX RWK IWK KCAL KDIAG NSET KER MW DNLVK DNCVK DNGVK TMVK TGVK RES DRES";
  // The lists are split at blanks, so a literal broken over two lines must end its first part with
  // a blank, or the words on either side of the break would run together.
  const std::map<i32, std::string> table = {
      {301, "T IP3 X N C1 C2 IDX RWK L1 L2 IWK KCAL OPT NSET KDIAG RES RES2 DRES DRES2 KER"},
      {302, common},
      {303, "T P X N C1 C2 IDX L1 L2 RWK IWK KCAL NSET KDIAG MW DNLVK DNCVK DNGVK TMVK TGVK "
            "VLTAIT RES RES2 DRES DRES2 KER W10"},
      {304, volume},
      {305, enthalpy + " RES DRES"},
      {306, "T P N IDX RWK IWK KCAL KDIAG NSET KER MW DNLVK DNCVK DNGVK TMVK TGVK VLTAIT RES "
            "DRES"},
      {307, "T N IDX KDIAG NSET KER MW TGVK RES"},
      {308, "T N IDX KDIAG NSET KER MW TMVK RES"},
      {309, "T P X N C1 C2 IDX L1 L2 RWK IWK KCAL NSET KDIAG MW RES RES2 DRES DRES2 KER W10"},
      {310, gibbs + " RES DRES"},
      {311, enthalpy + " RES DRES W10"},
      {312, "T N IDX RWK IWK NSET KDIAG KCAL KER MW CRITMW VISC TGVK HMUVK RES"},
      {313, enthalpy + " OPT RES DRES"},
      {314, gibbs + " OPT RES DRES W10"},
      {315, volume},
      {316, "T X N IDX RWK IWK NSET KDIAG KCAL KER W696 RES"},
      {317, common},
      {318, common},
      {319, "T P N IDX RWK IWK KCAL OPT NSET KDIAG RES DRES KER"},
      {320, "T P X N C1 C2 C3 C4 IDX L5 L1 L2 L3 L4 W10 W11 KCAL NSET KDIAG RES RES2 DRES DRES2 "
            "OPT W14 I1 W176@e W177@e W178@e W180@e W183@c1 W182@c1 W181@c1 W481@p8 W174@p1 "
            "W175@p1 W179@p1 W29@c3 MW W361 W449@c2 W450@p2 W656@c1 I2 TC PC W443@c1 W455@p1 "
            "W661@c1 W364@c5 W365"},
      {321, "T X N IDX RWK IWK KCAL KDIAG NSET KER MW DNLVK DNCVK DNGVK TMVK TGVK RES DRES"},
      {322, "T P X N IDX RWK IWK KCAL KDIAG NSET KER MW DNLVK DNCVK DNGVK TMVK TGVK VLTAIT RES "
            "DRES"},
      {323, "T P X N IDX RWK IWK KCAL OPT NSET KDIAG RES DRES KER"},
      {324, enthalpy + " RES DRES"}};
  for (const auto& [model, text] : table) {
    std::vector<std::string> want;
    std::istringstream in(text);
    // A name found in the map is replaced by its word, for example DNLVK by W574. A word not found
    // there, such as KER or W696, already is a token and goes in unchanged.
    for (std::string w; in >> w;) want.push_back(names.count(w) ? names.at(w) : w);
    std::vector<std::string> got;
    for (const monitor::Arg& a : monitor::route(model).arguments) got.push_back(token(a));
    EXPECT_EQ(got, want) << "model " << model;
  }
}

// ---------------------------------------------------------------------------
// Where each argument comes from.

class ArgumentSources : public ::testing::Test {
 protected:
  // Sets up three components and plants distinct values at the places the arguments should point
  // to, so that reading a value back shows which element was reached.
  void SetUp() override {
    hostsim::reset();
    a = hostsim::add_component("EB", 106.17);
    b = hostsim::add_component("STY", 104.15);
    c = hostsim::add_component("PS", 1.0e5, hostsim::Kind::Polymer);
    hostsim::set_param(574, a, 0.875);
    // The trailing numbers are element, data set and shape: element 1 of data set 2, in an array
    // of three values per component and two sets. The next line plants element 2 for the second
    // component.
    hostsim::set_param(29, a, 4.25, 1, 2, {3, 2});
    hostsim::set_param(29, b, 5.5, 2, 2, {3, 2});
    hostsim::set_nrtl(a, a, {9.5, 0, 0, 0, 0, 0}, 2);
    // The array is addressed here as if it had 18 values per component, so element 1 of the second
    // component is flat element 18 + 1 = 19. That is where data set 2 begins when one electrolyte
    // set takes 18 values.
    hostsim::set_param(176, b, 6.5, 1, 1, {18, 1});  // element 19
    hostsim::set_param_in(WDL_IPOFF3, 59, a, 7.5);
    hostsim::PropertyCallInput input;
    input.n = 3;
    input.kdiag = 5;
    input.ker = 11;
    input.lists = {{2, 3}, {1}, {3, 1, 2}, {2}, {1, 1}};
    input.options = {42, 43};
    input.rwk = 7;
    // The two starts are counted differently. This one is the one-based element where the
    // derivatives begin, so 5 means res + 4, while the one below is the number of elements that
    // come before them, so 6 means res2 + 6.
    input.derivative_start = 5;
    input.second_derivative_after = 6;
    input.electrolyte_sizes[0] = 2;  // W69
    input.electrolyte_sizes[1] = 1;  // W70
    input.electrolyte_sizes[2] = 3;  // W71: 1·3·(4 + 1 + 3 - 2) = 18 per set
    hostsim::set_property_call(input);
    // The call keeps the addresses of the fixture's members, so the tests can recognise an
    // argument by its pointer. The final 3 is KCAL, for values and slopes together.
    call = {idx, &t, &p, x, &nset, w10, w11, res, res2, 3};
  }
  // The cast from a void pointer is unchecked, so T must be the type the argument really has: i32
  // for counts, codes and lists, double for parameters.
  template <class T>
  T at(const monitor::Arg& arg) {
    return *static_cast<T*>(monitor::argument(arg, call));
  }
  void* address(const monitor::Arg& arg) { return monitor::argument(arg, call); }

  i32 a = 0, b = 0, c = 0;
  i32 idx[3] = {1, 2, 3};
  double t = 400.0, p = 2.0e5, x[3] = {0.2, 0.3, 0.5};
  i32 nset = 2;
  // Large enough for the derivative starts in use: res + 4 lies within eight elements and res2 + 6
  // within twelve.
  double w10[4] = {}, w11[4] = {}, res[8] = {}, res2[12] = {};
  monitor::PropertyCall call{};
};

// Pointers are compared rather than values, because a routine that was given a copy of RES or DRES
// would store its results where the caller does not see them.
TEST_F(ArgumentSources, MonitorArgumentsAreHandedThrough) {
  namespace arg = monitor::arg;
  EXPECT_EQ(address(arg::T), &t);
  EXPECT_EQ(address(arg::P), &p);
  EXPECT_EQ(address(arg::X), x);
  EXPECT_EQ(address(arg::IDX), idx);
  EXPECT_EQ(address(arg::NSET), &nset);
  EXPECT_EQ(address(arg::W10), w10);
  EXPECT_EQ(address(arg::W11), w11);
  EXPECT_EQ(address(arg::RES), res);
  EXPECT_EQ(address(arg::RES2), res2);
  EXPECT_EQ(address(arg::KCAL), &call.kcal);
  EXPECT_EQ(address(arg::DRES), res + 4);    // from element MRV_PPMDMN word 6 = 5
  EXPECT_EQ(address(arg::DRES2), res2 + 6);  // after element NMK_PPSCLR word 25 = 6
}

TEST_F(ArgumentSources, ScalarsOfThePropertyCall) {
  namespace arg = monitor::arg;
  EXPECT_EQ(at<i32>(arg::N), 3);
  EXPECT_EQ(at<i32>(arg::KDIAG), 5);
  EXPECT_EQ(at<i32>(arg::RWK), 7);
  EXPECT_EQ(at<i32>(arg::IWK), trv::host::ppsclr::int_work_offset());
  EXPECT_EQ(at<i32>(arg::KER), 11);
  *static_cast<i32*>(address(arg::KER)) = 12;  // the host's own word
  // Reading the status back through the host shows that KER refers to the host's word, so an error
  // code stored by a model reaches the host.
  EXPECT_EQ(hostsim::property_status(), 12);
  EXPECT_EQ(at<i32>(arg::OPT), 42);
  EXPECT_EQ(static_cast<i32*>(address(arg::OPT))[1], 43);
  const std::vector<std::vector<i32>> lists = {{2, 3}, {1}, {3, 1, 2}, {2}, {1, 1}};
  for (int j = 1; j <= 5; ++j) {
    const i32* l = static_cast<i32*>(address(arg::L(j)));
    for (std::size_t i = 0; i < lists[j - 1].size(); ++i) EXPECT_EQ(l[i], lists[j - 1][i]) << j;
    // The fifth list has no count argument of its own, so counts are checked for the first four.
    if (j <= 4) {
      EXPECT_EQ(at<i32>(arg::C(j)), static_cast<i32>(lists[j - 1].size())) << j;
    }
  }
}

TEST_F(ArgumentSources, ParameterArraysAtTheirDataSet) {
  namespace arg = monitor::arg;
  // Word 306 is handed over from its first element, whatever NSET is, so the second component's
  // molar mass stands at index b − 1 = 1.
  EXPECT_EQ(static_cast<double*>(address(arg::MW))[b - 1], 104.15);
  EXPECT_EQ(at<double>(arg::DNLVK), 0.875);
  EXPECT_EQ(at<double>(arg::IPOFF3_59), 7.5);
  // Data set 2 of three values per component starts with component 1's.
  EXPECT_EQ(at<double>(arg::param_of_set(29, 3)), 4.25);
  // Within a data set the values of one component lie together: three for the first, then the
  // second value of the second, which is index 3 + 1 = 4.
  EXPECT_EQ(static_cast<double*>(address(arg::param_of_set(29, 3)))[3 + 1], 5.5);
  // Data set 2 of eight values per pair starts with the pair (1, 1).
  EXPECT_EQ(at<double>(arg::pair_param_of_set(481, 8)), 9.5);
  // The electrolyte arrays by their set size.
  EXPECT_EQ(at<double>(arg::electrolyte_param_of_set(176)), 6.5);
  // Identifiers (WDL_IPOFF4 word 2), two words per component.
  const char* ids = static_cast<const char*>(address(arg::ids(2)));
  // Two four-byte words make eight bytes per component, so the second identifier starts at byte 8.
  // It is padded with blanks to its full width and has no terminator, hence memcmp over eight
  // bytes.
  EXPECT_EQ(std::memcmp(ids + 8, "STY     ", 8), 0);
}

// The list is built in order and each argument reaches the routine by
// reference or as an array, as its parameter is declared.
struct Seen {
  double t;
  const double* x;
  i32 n, c1, c2, l1, l2, kcal, nset, kdiag;
  double* res;
  double* res2;
  double* dres;
  double* dres2;
  i32* ker;
} seen;

// The parameters follow the activity list position by position, and those the test does not look
// at stay unnamed. Fields without a counterpart in this list are set to zero or null.
void activity_probe(const double& t, const double*, const double* x, const i32& n, const i32*,
                    const i32&, const i32&, const i32& kcal, const i32*, const i32& nset,
                    const i32& kdiag, double* res, double* dres, i32& ker) {
  seen = {t, x, n, 0, 0, 0, 0, kcal, nset, kdiag, res, nullptr, dres, nullptr, &ker};
}
// Takes the counts by reference and the lists as pointers, next to each other in the order of
// model 301's list. Just the first entry of each list is kept.
void gmpl_probe(const double& t, const double*, const double* x, const i32& n, const i32& c1,
                const i32& c2, const i32*, const i32&, const i32* l1, const i32* l2, const i32&,
                const i32& kcal, const i32*, const i32& nset, const i32& kdiag, double* res,
                double* res2, double* dres, double* dres2, i32& ker) {
  seen = {t, x, n, c1, c2, l1[0], l2[0], kcal, nset, kdiag, res, res2, dres, dres2, &ker};
}

TEST_F(ArgumentSources, ArgumentsReachTheRoutineInListOrder) {
  // Routine and list are both template arguments, so the pairing of parameters with arguments is
  // fixed at compile time and the call needs nothing but the property call.
  monitor::call_model<&activity_probe, monitor::lists::kActivity>(call);
  EXPECT_EQ(seen.t, 400.0);
  EXPECT_EQ(seen.x, x);
  EXPECT_EQ(seen.n, 3);
  EXPECT_EQ(seen.kcal, 3);
  EXPECT_EQ(seen.nset, 2);
  EXPECT_EQ(seen.kdiag, 5);
  EXPECT_EQ(seen.res, res);
  EXPECT_EQ(seen.dres, res + 4);
  // The address of the reference is compared, which shows that the routine got the host's status
  // word itself and not a temporary.
  EXPECT_EQ(seen.ker, trv::host::ppsclr::status().address());

  monitor::call_model<&gmpl_probe, monitor::lists::kGmpl>(call);
  // The first list is {2, 3} and the second {1}, so the counts are 2 and 1 and the first entries
  // are 2 and 1 as well.
  EXPECT_EQ(seen.c1, 2);
  EXPECT_EQ(seen.c2, 1);
  EXPECT_EQ(seen.l1, 2);
  EXPECT_EQ(seen.l2, 1);
  EXPECT_EQ(seen.res2, res2);
  EXPECT_EQ(seen.dres2, res2 + 6);
  EXPECT_EQ(seen.kdiag, 5);
}

}  // namespace
