// Section: the step-growth reaction generator on poly(ethylene
// terephthalate).
//
// Terephthalic acid (TPA, HOOC-C6H4-COOH) and ethylene glycol (EG,
// HO-CH2CH2-OH) polycondense with loss of water.  The paragraph describes
// them by functional groups: the acid's OH is the leaving group of an
// electrophilic site (N-GRP), the glycol's H that of a nucleophilic site
// (E-GRP), and the two cores carry two sites each (EE-GRP, NN-GRP).  The
// species are the monomers, the condensate W and the end and repeat
// segments of both cores; each segment weighs its monomer less the leaving
// groups it has lost, so that every reaction balances.  The translation
// generates the esterifications, the ester interchanges that move chain
// ends, and their reverses (hydrolysis, glycolysis), and assigns each the
// rate-constant sets of the first RXN-SET pattern that fits it.  The history
// unit shows what it wrote.  At report time the host writes the set's
// step-growth report (TRV_SGREPT: summary and details) to a file.
#include <cstdio>
#include <string>

#include "examples/host/demo.h"
#include "examples/host/pet.h"
#include "hostsim/hostsim.h"
#include "hostsim/step_growth_set.h"

namespace {

using hostsim::i32;
using Zrxnsg = void (*)(i32* ipack, double* rpack, const i32* a3, const i32* id);
using Mlcipp = void (*)();
using Sgrpt1 = void (*)();  // resolved only, to show both its names are exported

void run_step_growth(demo::Library& lib) {
  const auto zrxnsg = lib.routine<Zrxnsg>("TRV_ZRXNSG", 4);
  lib.routine<Mlcipp>("TRV_MLCIPP", 0)();

  const i32 pet = demo::pet::add_components();

  hostsim::StepGrowthSet sg = demo::pet::groups("PET-SG");
  // Esterification (an OH displaced by a glycol end), hydrolysis (water
  // attacking), ester interchange (everything else).
  sg.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1})
      .rxn_set({.nucl_spec = "W"}, {2})
      .rxn_set({}, {3});
  // No set has a reference temperature: k0 is the factor of exp(-E/RT).
  sg.sg_rate_con(1, {1.5e5, 7.7e7, 0.0, hostsim::kNone}).sg_rate_con(2, {5.0e4, 7.7e7, 0.0, hostsim::kNone});
  sg.sg_rate_con(3, {2.0e5, 1.2e8, 0.0, hostsim::kNone});
  hostsim::PackedSet set = sg.pack();
  const auto w = hostsim::identifier_words("PET-SG");
  const i32 id[2] = {w.first, w.second}, unused = 0;
  zrxnsg(set.ipack_data(), set.rpack_data(), &unused, id);

  for (const auto& line : hostsim::unit_lines(hostsim::config().history_unit)) std::printf("  |%s\n", line.c_str());
  // The model block, as the rate code finds it: POLYMERS record word 9 names
  // the list of translated paragraphs [n, (identifier, block, location)...].
  const auto record = hostsim::block_ints(hostsim::polymers_label());
  const auto list = hostsim::block_ints(record.at(9));
  const auto block = hostsim::block_ints(list.at(3));
  const i32 ngen = block.at(1);
  if (block.at(2) != pet || ngen != 12) demo::fail("the polyester paragraph did not give its 12 reactions");
  const auto change = hostsim::block_reals(block.at(13));  // [NGEN, change per reaction]
  std::printf("  change in the number of polymer molecules per reaction:");
  for (i32 r = 1; r <= ngen; ++r) std::printf(" %+.0f", change.at(static_cast<std::size_t>(r)));
  std::printf("\n");
  if (!hostsim::printed_messages().empty() || !hostsim::protocol_errors().empty())
    demo::fail("the polyester paragraph drew messages");

  // The report: summary 1 (with the power-law lines), details 1.
  const auto sgrept = lib.routine<hostsim::StepGrowthReport>("TRV_SGREPT", 7);
  lib.routine<Sgrpt1>("TRV_SGRPT1", 43);
  const i32 unit = hostsim::config().report_unit;
  hostsim::call_step_growth_report(sgrept, set, 1, 1);
  const auto& report = hostsim::unit_lines(unit);
  std::size_t reactions = 0;
  for (const auto& line : report)
    if (line.find(") ") == 4 && line.find(" -> ") != std::string::npos) ++reactions;
  // Each generated reaction appears in the summary and in the details.
  if (reactions != 2 * static_cast<std::size_t>(ngen) || !hostsim::protocol_errors().empty())
    demo::fail("the step-growth report does not list the 12 reactions twice");
  std::printf("  TRV_SGREPT wrote %zu report lines\n", report.size());
  const std::string path = demo::beside_executable("tarvik_step_growth_report.txt");
  if (!hostsim::write_unit_file(unit, path)) demo::fail("cannot write " + path);
  std::printf("  report written to %s\n", path.c_str());
}

const demo::Register reg{{"Step-growth reaction generator: poly(ethylene terephthalate)", 60, run_step_growth}};

}  // namespace
