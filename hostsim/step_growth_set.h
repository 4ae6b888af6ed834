// The emulated host's step-growth reaction paragraph, as a process engineer
// writes it, packed at the positions of the step-growth layout table: the
// SPECIES, REAC-GRP and SPEC-GRP sentences of the reaction generator, the
// RXN-SET patterns and the SG-RATE-CON sets, and the user power-law
// reactions (STOIC, RATE-CON, POWLAW-EXP).
//
//   hostsim::StepGrowthSet sg("SG-1");
//   sg.species("PET", {}).reac_grp("OH", "N-GRP").reac_grp("H", "E-GRP")
//     .reac_grp("TPA", "EE-GRP").reac_grp("EG", "NN-GRP")
//     .spec_grp("TPA", "TPA", 1).spec_grp("TPA", "OH", 2) ...
//     .rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1})
//     .sg_rate_con(1, {1.0e5, 8.0e7, 0.0, 0.0});
//   hostsim::PackedSet set = sg.pack();
//
// Set k of SG-RATE-CON is entry k (no word holds set numbers); sets not
// given are packed with zeros.  Identifiers of groups are written as given,
// blank-padded to 8 characters ("ALL" matches any group).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "hostsim/reaction_sets.h"
#include "kinetics/stepgrowth/call_frame.h"

namespace hostsim {

class StepGrowthSet : public ReactionSet {
 public:
  explicit StepGrowthSet(std::string name);

  // A component by identifier ("" is 0, "any"), or by raw number.
  struct Species {
    i32 c = 0;
    Species(i32 raw) : c(raw) {}  // NOLINT: implicit on purpose
    Species(const char* id);      // NOLINT
    Species(const std::string& id);  // NOLINT
  };

  // SPECIES: the polymer and the oligomers.
  StepGrowthSet& species(Species polymer, const std::vector<Species>& oligomers = {});
  // REAC-GRP: a group and its type, by keyword ("BOND", "N-GRP", "E-GRP",
  // "EE-GRP", "NN-GRP", "EN-GRP", "EX-GRP", "NX-GRP") or by code.
  StepGrowthSet& reac_grp(const std::string& id, const std::string& type);
  StepGrowthSet& reac_grp(const std::string& id, i32 type_code);
  // SPEC-GRP: the number of a group in a species.
  StepGrowthSet& spec_grp(Species c, const std::string& group, i32 count);
  // RXN-SET: a pattern and the sets that apply to the reactions fitting it.
  struct Pattern {
    Species nucl_spec = 0;
    std::string a_elec_grp = "ALL";
    Species v_elec_spec = 0;
    std::string v_nucl_grp = "ALL";
    std::string v_elec_grp = "ALL";
    Species v_nucl_spec = 0;
  };
  StepGrowthSet& rxn_set(const Pattern& p, const std::vector<i32>& sets);
  // SG-RATE-CON: set k's k0, E, temperature exponent (Rate::v) and Tref, its
  // catalyst and catalyst group, and its multiplier index.
  StepGrowthSet& sg_rate_con(i32 set, Rate r, Species catalyst = 0,
                             const std::string& group = "ALL", i32 multiplier = 0);
  // User power-law reactions, by reaction number.
  StepGrowthSet& stoic(i32 n, const std::map<std::string, double>& nu);
  StepGrowthSet& rate_con(i32 n, Rate r, i32 multiplier = 0);
  StepGrowthSet& powlaw_exp(i32 n, const std::map<std::string, double>& a);
  // The further component list (layout word 43).
  StepGrowthSet& further(Species c);
  // The names of the user routines (kinetics, rate constants, liquid
  // composition; "" blank) in the set's name area; their references are
  // given with user_routine(kinetics, rate_constants, liquid).
  StepGrowthSet& user_routine_names(const std::string& kinetics, const std::string& rate_constants = "",
                                    const std::string& liquid = "");
  // The integer and real values handed to a user routine (1 kinetics, 2
  // rate constants, 3 mass transfer): their counts at layout words 2, 3 /
  // 4, 5 / 39, 40 and the values at the positions of words 8, 9 / 10, 11 /
  // 37, 38.  The names go with user_routine_names().
  StepGrowthSet& user_values(int routine, const std::vector<i32>& ints,
                             const std::vector<double>& reals);

  // Lays the paragraph out; the builder can be packed again.
  PackedSet pack();

  // Type code of a REAC-GRP keyword (0 for an unknown one).
  static i32 type_code(const std::string& keyword);

 private:
  struct SetEntry {
    Rate r;
    i32 catalyst = 0;
    std::string group = "ALL";
    i32 multiplier = 0;
  };
  struct User {
    i32 n;
    std::vector<double> values;
  };
  i32 polymer_ = 0;
  std::vector<i32> oligomers_;
  std::vector<std::pair<std::string, i32>> groups_;
  struct SpecGrp {
    i32 c;
    std::string group;
    i32 count;
  };
  std::vector<SpecGrp> spec_grp_;
  std::vector<std::pair<Pattern, std::vector<i32>>> patterns_;
  std::vector<SetEntry> sets_;
  std::vector<User> stoic_, powlaw_;
  struct RateEntry {
    i32 n;
    Rate r;
    i32 multiplier;
  };
  std::vector<RateEntry> rate_con_;
  std::vector<i32> further_;
};

// ---------------------------------------------------------------------------
// A call of the step-growth kinetics entry TRV_STEPG with its 49 arguments.
// The liquid list (N, IDX, XP) comes from the stream's flows (every
// component with a flow, as mole fractions), Vm from its mean molecular
// weight at 1000 kg/m3 unless given, the calling block is "BLOCK" of model
// "RBATCH" unless given, and the stirred-tank inlet (argument 48) is the
// stream itself.  The work table of the set (vectors 1, 9 and 10 in the
// integer work) is laid out for the translated model: NCC, the groups, the
// generated reactions, the sets, the multipliers, the attribute values and
// the user work, with a guard element after each vector; with
// shared_storage both work arguments are one mixed block of the host, its
// integer part holding the whole storage, the integer vectors first and
// the real ones after them.
//
//   auto call = hostsim::StepGrowthCall::of(set, stream);
//   call.call(TRV_STEPG);
using StepGrowthEntry = void (*)(TRV_STEPG_PARAMS);

// The work table of a packed step-growth set for its translated model:
// vector k at offsets[k-1] with lengths[k-1] elements, integer vectors 1,
// 9 and 10 from element 1, the real ones after them -- in one storage
// (shared) past the integer words, else from element 1 of the real work --
// each closed by a guard; ints and reals the elements taken.  Written into
// the set's work-offset table.
struct StepGrowthWork {
  std::vector<i32> offsets, lengths;
  std::vector<WorkGuard> guards;
  i32 ints = 0, reals = 0;
};
StepGrowthWork step_growth_work(const PackedSet& set, bool shared);
// The table in the one storage the reaction-set rate driver hands the
// entry, checked to fit the driver's step-growth block (a protocol error
// when it does not).
StepGrowthWork lay_out_rate_driver_work(const PackedSet& set);

struct StepGrowthCall {
  i32 set_id = 0;
  std::vector<double> stream;
  std::vector<i32> block;  // argument 11: words 1-2 identifier, 7-8 reactor model
  std::vector<i32> user_ints = {0};
  std::vector<double> user_reals = {0.0};
  std::vector<i32> idx;    // 17
  std::vector<double> xp;  // 18
  double vm = 0.0;         // 28
  double volume = 1.0;     // 33
  std::vector<double> component_rates;  // 38
  std::vector<double> attribute_rates;  // 44, NATR = its size
  std::vector<double> inlet;            // 48 (empty: the stream)
  // Every argument the entry only hands on: a distinct cell each, so that a
  // user routine can tell which one it received (spare[k-1] for argument k).
  std::vector<double> spare = std::vector<double>(49, 0.0);
  // Work storage.
  bool shared_storage = false;
  std::vector<i32> int_work;
  std::vector<double> real_work;
  i32 shared_block = 0;  // label of the mixed block of the shared storage
  std::vector<i32> offsets;   // W(1) .. W(12)
  std::vector<i32> lengths;   // of each vector
  std::vector<WorkGuard> guards;

  static StepGrowthCall of(const PackedSet& set, const std::vector<double>& stream, bool shared_storage = false);
  // The calling block's identifier and its reactor model (8 characters each).
  StepGrowthCall& reactor(const std::string& id, const std::string& model);
  // The liquid list again from the current stream.
  StepGrowthCall& liquid_from_stream();
  void call(StepGrowthEntry entry);

  // The work arrays as the entry sees them (argument 1 and 2).
  i32* iwork();
  double* rwork();
  // Element j of work vector k (integer vectors 1, 9, 10; real the others).
  double real_vector(int k, i32 j);
  i32 int_vector(int k, i32 j);
  bool guards_intact();
};

// The host's report stage on a packed step-growth set: TRV_SGREPT with the
// location of the set's user-routine name area (header word 15), its IPACK
// and RPACK, a report block record whose word 1 is `block` and whose words
// 4 and 5 are the set's name, and the summary and detail options.
using StepGrowthReport = void (*)(const i32& names, i32* ipack, double* rpack, const void* a4,
                                  const i32* block, const i32& summary, const i32& detail);
void call_step_growth_report(StepGrowthReport entry, const PackedSet& set, i32 summary,
                             i32 detail, i32 block = 1);
// The name the set was packed with (as registered for its identifier).
std::string set_name(const PackedSet& set);

}  // namespace hostsim
