// Internal state of the emulated host, shared by its source files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/report.h"

namespace hostsim::detail {
namespace host = trv::host;

struct Block {
  BlockInfo info;
  std::int64_t int_byte = -1;   // byte offset of integer word 0
  std::int64_t real_byte = -1;  // byte offset of the first real
  std::int64_t begin = 0, end = 0;  // the bytes the block owns
  bool library_owned = false;       // allocated through WDL_ALLOCI/R/M
};

struct Attribute {
  std::string name;
  int nelem = 0;
  i32 pos = 0;  // CVK_LCATT result
  std::vector<double> values;
};

struct Param {
  unsigned char* area = nullptr;
  int word = 0;
  bool pair = false;
  ParamShape shape;
  // Values by (set, index, e) where index is the component or pair index.
  std::map<std::tuple<int, long, int>, double> values;
  i32 label = 0;
  i32 laid_out_for = 0;  // NCOMP the block was laid out for
};

// A named parameter array (named_params.cpp): values by (set, i, j), j = 0
// for a per-component array.
struct NamedArray {
  bool pair = false;
  double fill = 0.0;
  std::map<std::tuple<int, i32, i32>, double> values;
  i32 label = 0;
  i32 laid_out_ncomp = 0;
  int laid_out_sets = 0;
};

// The density-root solvers' shared search (root_solvers.cpp).
struct RootSearch {
  enum class Mode { Idle, Vapour, Liquid } mode = Mode::Idle;
  bool awaiting = false;   // a V was handed out and its F is due
  bool have_lo = false, have_hi = false;
  double lo = 0.0, hi = 0.0;  // F(lo) >= P, F(hi) < P
  int evaluations = 0;
  bool handed_over = false;
};

struct State {
  Config cfg;
  std::map<i32, Block> blocks;
  i32 next_label = 3;
  std::int64_t top = 0;        // first free byte of the work array
  std::int64_t high_water = 0;
  std::vector<std::string> errors;
  bool move_on_alloc = false;

  std::vector<Component> comps;
  std::map<std::pair<unsigned char*, int>, Param> params;
  std::vector<std::vector<Attribute>> attrs;  // per component (index c-1)
  i32 attr_area_label = 0;                    // the current stream's attribute area
  i32 ids_label = 0;
  // WDL_NCOMP words set by a test (kept when components are added).
  std::map<int, i32> ncomp_words;

  i32 polymers = 0;
  std::vector<std::pair<i32, VanKrevelen>> van_krevelen;  // in the order given
  i32 vkgrec = 0;
  std::map<i32, Antoine> antoine;
  std::map<i32, IdealGas> ideal_gas;
  std::map<i32, Virial> virial;
  std::vector<HostModelCall> host_model_calls;
  bool record_host_models = true;
  HostModelCall unrecorded_call;  // filled and dropped when recording is off

  std::function<i32(const CheckCall&)> policy;
  std::vector<CheckCall> checks;
  std::vector<Printed> printed;
  std::map<i32, std::vector<std::string>> units;
  std::vector<UserRoutine> routines;

  // Molar volumes and the host's last flash (flash_state.cpp).
  std::map<i32, double> liquid_volume;  // m3/kmol by component
  std::map<i32, double> liquid_volume_slope;  // m3/(kmol K) by component
  i32 volume_status = 0;  // what SLD_VOLL and SLD_VOLV answer as their status
  std::map<i32, Solid> solid;                 // set_solid
  std::vector<i32> enthalpy_marker_labels;    // MRV_IDLGSF's 47 arrays
  int caupdt_calls = 0;
  std::vector<VolumeCall> volume_calls;

  // The flash (flash.cpp).
  struct Flash {
    std::map<i32, EquilibriumWeights> weights;
    i32 fail_status = 0;
    std::vector<int> liquid_order;
    std::vector<double> phase_reals = std::vector<double>(16, 0.0);
    double state_value = 0.0;
    std::vector<FlashCall> calls;
    bool bracket_open = false;
    i32 real_area = 0, int_area = 0, capacity = 0;  // result areas, reused
    i32 structure_record = 0;                       // root word 173
    i32 scratch = 0, scratch_size = 0;              // scratch stream block
    i32 seth_location = 0;                          // s of the last CVK_SETH
  } flash;

  // Input translation (input_translation.cpp).
  struct InputTranslation {
    Paragraph paragraph;
    i32 sentence_count = 0;
    i32 component_block = 0;
    i32 paragraph_table = 0;
    i32 keyword_table = 0;
    i32 attr_comps_paragraph_table = 0;
    i32 attr_comps_sentence_table = 0;
    std::vector<i32> descriptors;  // labels of keyword entries WDL_TREAD reads
    std::vector<GeneratedInput> generated;
    std::vector<i32> closed;
    int delivered = 0;
  } input;

  // The current property call's scratch areas (property_call.cpp): block
  // labels, and where each area's guard words begin.
  struct PropertyCallAreas {
    i32 real_label = 0, int_label = 0;
    i32 real_guard = 0;  // first guard element of the real block
    i32 int_guard = 0;   // first guard word of the integer block
    i32 w10_label = 0, w11_label = 0;  // the monitor's W10 and W11
    i32 w10_size = 0, w11_size = 0;
  } property_call;

  // The electrolyte library (electrolyte.cpp).
  struct Electrolyte {
    bool physics = false;
    bool recording = true;
    std::map<i32, double> ln_gamma;
    std::map<std::pair<i32, i32>, double> ln_gamma_inf;
    std::map<i32, std::string> formulas;
    std::vector<NorbelCall> calls;
    NorbelCall scratch_call;
    i32 last_nmol = 0;
    bool timing = false;
    double seconds = 0.0;
  } electrolyte;

  // UNIFAC (unifac.cpp).
  struct Unifac {
    std::vector<UnifacGroup> groups;
    std::map<int, std::vector<UnifacGroup>> by_set;  // R, Q per data set
    std::map<std::tuple<int, i32, i32>, double> interactions;  // (set, m, n)
    int sets = 0;
    i32 r_label = 0, q_label = 0, a_label = 0;
    bool directory = false;
    int pack_set = 1;
    i32 per = 24;
    bool scripted = false;
    std::vector<double> script_values, script_slopes;
    i32 script_ker = 0;
    bool recording = true;
    std::vector<UnifacCall> calls;
  } unifac;

  std::map<std::string, NamedArray, std::less<>> named;
  int named_sets = 1;

  struct EosCall {
    i32 label = 0;
    i32 nreals = 0;
  } eos_call;

  RootSearch root;
  bool root_scripted = false;
  std::vector<i32> script_status, script_switch;
  std::vector<double> script_volume;
  std::size_t script_at = 0;
  std::vector<RootSolverCall> root_calls;
  bool record_root_calls = true;
  RootSolverCounts root_counts;

  // The report library (report.cpp): page-control calls, plots, summary
  // tokens, the page number and the distribution requests (id -> label).
  struct Report {
    std::vector<PageControlCall> page_calls;
    std::vector<PlotCall> plots;
    std::vector<std::string> tokens;
    int page = 1;
    std::map<i32, i32> distribution_blocks;
    std::vector<UnitConversionCall> conversions;
  } report;
};

State& state();
void relayout_named();  // after NCOMP or the data sets change
void unifac_assignments_moved();  // the word-435 array was laid out again (unifac.cpp)
void relayout_components();  // after NCOMP or attributes change
// The page line of a record written on a unit (report.cpp).
void count_report_line(i32 unit, const std::string& record);
std::string words_to_string(const i32* words, int nwords);

}  // namespace hostsim::detail
