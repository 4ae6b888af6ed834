// TRV_CSDCALC and TRV_CSDPLOT: the chain-length distribution, its report
// page and plot, and its summary-file records.
#include "kinetics/framework/chain_length_distribution.h"

#include <cmath>

#include "host/corvik.h"
#include "host/plex.h"
#include "host/tabrin.h"
#include "host/wendal.h"
#include "runtime/format.h"

namespace trv::kinetics {

constinit CsdState csdcalc_state{};

namespace {

using host::i32;

// Largest chain length of the grid when neither it nor DPN is given.
constexpr double kDefaultDpMax = 1.0e6;

// The distribution type that weights W(n) by n (the distribution over
// ln n, whose area is 1).
constexpr i32 kTypeTimesN = 1;

// Weight fraction of chains of length n for one piece.
double weight_fraction(double n, double tau, double beta) {
  const double x = tau + beta;
  return n * x * (tau + (n - 1.0) * beta * x / 2.0) * std::exp(-x * n);
}

// Grid point j (1 .. np): the user's length, or 10^(j·log10(DPmax)/(NP-1)),
// its fraction dropped.  The grid runs over j = 1 .. NP, so its first point
// is DPmax^(1/(NP-1)) and its last lies above DPmax; with one point the grid
// is DPmax itself.  Lengths are truncated in floating point: they may exceed
// any integer type.
double chain_length(i32 j, i32 np, double dpmax, i32 list_location) {
  double n;
  if (list_location != 0) n = host::B(std::int64_t{list_location} + j + 1);
  else if (np == 1) n = dpmax;
  else n = std::pow(10.0, j * std::log10(dpmax) / (np - 1));
  return std::trunc(n);
}

}  // namespace
}  // namespace trv::kinetics

void TRV_CSDCALC(void*, void*, void*, void*, void*, void*, const std::int32_t* request, void*,
                 void*, const std::int32_t& type_label, const double* tau, const double* beta,
                 const double* weight, const double& reference, const double& dpn,
                 const std::int32_t& n1, const std::int32_t& n2, void*, const std::int32_t& np,
                 double& dpmax, double* lengths, double* distribution, double* detail,
                 double& weight_sum) {
  namespace host = trv::host;
  using host::i32;
  auto& st = trv::kinetics::csdcalc_state;

  // 1. The user's chain-length list (word 23 of the polymer's request) and
  // the distribution type (kept from the previous call when argument 10
  // leads nowhere).
  i32 l1 = 0, l2 = 0, l3 = 0, l4 = 0;
  CVK_LOCATS(request, l1, l2, l3, l4);
  const i32 list_label = host::IB(std::int64_t{l1} + 23);
  st.list_location = list_label > 0 ? host::locate_mixed(list_label).lr : 0;
  if (type_label > 0) {
    const i32 l = WDL_LOCATI(type_label);
    const i32 block = host::IB(std::int64_t{l} + 1);
    if (block > 0) {
      const auto b = host::locate_mixed(block);
      st.type = b.word(4 * std::int64_t{b.count()} + 1);
    }
  }

  // 2. The result matrix: column 1 the running average, column i + 1 the
  // contribution of first index i.
  const host::Mat<double> a(detail, np);
  if (n2 >= 1)
    for (i32 c = 1; c <= n1 + 1; ++c)
      for (i32 j = 1; j <= np; ++j) a(j, c) = 0.0;

  // 3. DPmax: as given, else 5·DPN, else 10^6; written back.
  const double rmiss = host::rmiss(), rsmall = host::rsmall();
  if (!(dpmax > 0.0 && dpmax < rmiss))
    dpmax = dpn > rsmall && dpn < rmiss ? 5.0 * dpn : trv::kinetics::kDefaultDpMax;

  // 4. The pieces, s outer and i inner, averaged by weight as they come: C
  // is the weight of the pieces done.  The per-s weight S_s is formed when
  // its s starts.
  const host::Vec<double> n_out(lengths), w_out(distribution);
  double c = 0.0;
  for (i32 s = 1; s <= n2; ++s) {
    double sum_s = 0.0;
    for (i32 i = 1; i <= n1; ++i) sum_s += weight[(s - 1) * n1 + i - 1];
    for (i32 i = 1; i <= n1; ++i) {
      const std::int64_t k = std::int64_t{s - 1} * n1 + i - 1;
      const double w = weight[k];
      for (i32 j = 1; j <= np; ++j) {
        const double n = trv::kinetics::chain_length(j, np, dpmax, st.list_location);
        double wn = trv::kinetics::weight_fraction(n, tau[k], beta[k]);
        if (st.type == trv::kinetics::kTypeTimesN) wn *= n;
        n_out(j) = n;
        w_out(j) = c + w <= 0.0 ? wn : (wn * w + c * a(j, 1)) / (w + c);
        if (n1 > 1 && sum_s > 0.0) a(j, i + 1) += wn * w / sum_s;
      }
      if (n1 > 1 || n2 > 1)
        for (i32 j = 1; j <= np; ++j) a(j, 1) = w_out(j);
      c += w;
    }
  }

  // 5. The weight of the polymer, relative to argument 14 when that is
  // positive.
  weight_sum = reference > 0.0 ? c / reference : c;
}

// ---------------------------------------------------------------------------

namespace {

using trv::host::i32;

// Summary-file tokens (code, n, value, array); unused positions get the
// host's dummy argument.
struct Summary {
  i32 imiss;
  void* dummy;
  void open() const { WDL_SUMOUT(imiss, 0, dummy, dummy); }
  // The record-set separator (IMISS, 0, 0) around a block of values.
  void separator() const {
    const i32 zero = 0;
    WDL_SUMOUT(imiss, 0, &zero, dummy);
  }
  template <std::size_t N>
  void keyword(i32 code, const char (&text)[N]) const {
    WDL_SUMOUT(code, static_cast<i32>(N - 1), text, dummy);
  }
  void integer(i32 v) const { WDL_SUMOUT(0, 0, &v, dummy); }
  void real(double v) const { WDL_SUMOUT(0, -1, dummy, &v); }
  void begin() const { WDL_SUMOUT(1, 1, " ", dummy); }
  void end() const { WDL_SUMOUT(2, 1, " ", dummy); }
  // An identified set: open; "IDSET"; "ID_" and its number.
  void id_set(i32 id) const {
    open();
    keyword(0, "IDSET");
    keyword(7, "ID_");
    integer(id);
  }
  // A count set: its keyword, and "#" with the count in a group.
  template <std::size_t N>
  void count(i32 id, const char (&what)[N], i32 value) const {
    id_set(id);
    keyword(3, what);
    begin();
    keyword(7, "#");
    integer(value);
    end();
  }
  // A property set: its number and "*2" in a group.
  void properties(i32 id, i32 property) const {
    id_set(id);
    keyword(3, "PROPERTIES");
    begin();
    integer(property);
    keyword(0, "*2");
    end();
  }
};

// The summary file's record-set counters, read at each use.
trv::host::WordRef sets_word() { return trv::host::summary_counters().word(2); }
trv::host::WordRef id_counter() { return trv::host::summary_counters().word(3); }
trv::host::WordRef list_counter() { return trv::host::summary_counters().word(4); }

// Opens an L-set linking to the identified sets given, and makes it the
// current set (WDL_SUMGLB word 2).
template <std::size_t N>
void link_set(const Summary& out, const i32 (&ids)[N]) {
  out.open();
  out.keyword(0, "LSET");
  out.keyword(7, "L_");
  out.integer(list_counter());
  out.begin();
  for (std::size_t k = 0; k < N; ++k) {
    if (k > 0) out.keyword(0, "&");
    out.keyword(7, "%ID_");
    out.integer(ids[k]);
  }
  out.end();
  sets_word() = list_counter();
  list_counter() += 1;
}

}  // namespace

void TRV_CSDPLOT(const std::int32_t& id, void*, void*, void*, void*, void*, void*, void*, void*,
                 void*, const std::int32_t& np, const double* lengths, const double* values,
                 const std::int32_t& columns, const double& factor,
                 const std::int32_t& factor_option) {
  namespace host = trv::host;
  const i32 unit = host::report_unit();
  void* dummy = host::dummy_argument();

  // 1. The heading.  Unlike the other report blocks, no page control
  // precedes it: where the distribution page starts is the host's to settle
  // before it calls.
  trv::rt::write(unit, "/ 23X \"*** POLYMER DISTRIBUTIONS *** \" / 3X \"CHAIN-SIZE:   \"");

  // 2. The y-axis title, one character per word, each word blank-padded.
  constexpr char kYTitle[] = "WEIGHT FRACTION ";
  constexpr i32 kYTitleWords = 16;
  i32 y_title[kYTitleWords];
  for (i32 k = 0; k < kYTitleWords; ++k) {
    y_title[k] = host::name8("").w[0];
    WDL_MVBYT(kYTitle + k, 1, &y_title[k]);
  }

  // 3. The plot: one curve of NP points over chain length, on a
  // logarithmic x axis, both ranges from the data.
  constexpr host::Name8 kSymbolA = host::name8("A"), kSymbolX = host::name8("X"),
                        kSymbolStar = host::name8("*"), kXTitle = host::name8("DPN");
  constexpr char kTitle[] = "CHAIN LENGTH DISTRIBUTION   ";  // seven 4-character words
  i32 title[7];
  WDL_MVBYT(kTitle, 28, title);
  const i32 zero = 0;
  TBR_PLEXEC(lengths, values, np, 1, -1, 0, -1, -1, 0, 0, kSymbolA.w[0], kSymbolX.w[0],
             kSymbolStar.w[0], y_title, kYTitleWords, kXTitle.w, 1, title, 7, dummy, zero, dummy,
             zero, dummy, zero, dummy, zero, dummy, zero, 0, 0, unit, 0, 0, host::rmiss(), 0);

  // 4. The summary-file records: the point count, the two properties, the
  // distribution and the chain lengths linked to them, the number of
  // per-entry columns, their property and the per-entry values.
  const i32 option = host::summary_option();
  if (option != 1 && option != 2) return;
  const Summary out{host::imiss(), dummy};
  auto next_id = [] { id_counter() += 1; };

  out.count(id_counter(), "NPOINT", np);
  const i32 npoint_set = id_counter();
  next_id();
  out.properties(id_counter(), 40001);
  next_id();
  out.properties(id_counter(), 40002);
  next_id();

  auto values_block = [&](const host::Name8& header, auto&& each) {
    out.separator();
    TBR_SUMBHD(id, header.w, zero);
    out.begin();
    each();
    out.end();
    out.separator();
  };
  const i32 r3 = id_counter();
  link_set(out, {r3 - 2, r3 - 3});
  values_block(host::name8("YCSD"), [&] {
    for (i32 j = 0; j < np; ++j) out.real(values[j]);
  });
  link_set(out, {r3 - 1, r3 - 3});
  values_block(host::name8("XCSD"), [&] {
    for (i32 j = 0; j < np; ++j) out.real(factor_option == 1 ? lengths[j] * factor : lengths[j]);
  });

  out.count(id_counter(), "TRAY_NO", columns);
  next_id();
  out.properties(id_counter(), 40009);
  next_id();
  const i32 r3b = id_counter();
  link_set(out, {r3b - 1, npoint_set, r3b - 2});
  values_block(host::name8("YCSDS"), [&] {
    for (i32 t = 1; t <= columns; ++t)
      for (i32 j = 0; j < np; ++j) out.real(values[std::int64_t{t + 1} * np + j]);
  });
}
