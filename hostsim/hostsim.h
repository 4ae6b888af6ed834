// The emulated host's test-facing API.
//
// A test (or the example host) describes the case the way a process engineer
// writes input -- components with their molecular weights and kinds, the
// polymer's segments, parameters per component and pair, attribute values --
// and the emulated host lays it out in its work array and areas exactly where
// the library expects to find it.  It also records what the library asks of
// it: message checks, printed messages, records written on units.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/plex.h"

namespace hostsim {

using i32 = std::int32_t;

// ---------------------------------------------------------------------------
// Life cycle.

struct Config {
  double rmiss = 1.0e35;   // WDL_RGLOB element 1
  double rsmall = 1.0e-20; // WDL_RGLOB element 2
  // WDL_GLOBAL word 8.  A large positive value: the library tests counts as
  // "0 < n < IMISS" and map entries as "below 1 or equal to IMISS".
  i32 imiss = 1000000000;
  i32 history_unit = 7;    // WDL_GLOBAL word 5
  i32 report_unit = 6;     // WDL_FLES word 14
  double gas_constant = 8314.46;  // FGR_PPGLOB real 3, J/(kmol K)
  double ref_pressure = 101325.0; // FGR_PPGLOB real 1, Pa
  i32 page_length = 60;    // TBR_RPT word 4
  // MRV_XFLSHZ real 7: the bound on ln k of the step-growth rate code
  // (exp(230) ~ 1e100 keeps every rate finite).
  double log_rate_bound = 230.0;
  // WDL_RGLOB reals 13 to 16: the step-growth model's open temperature and
  // pressure ranges (K, Pa).
  double step_growth_t_max = 1.0e4;
  double step_growth_t_min = 0.0;
  double step_growth_p_max = 1.0e10;
  double step_growth_p_min = 0.0;
};

// A fresh host: empty work array, every area zero, then the defaults of cfg.
// Call before every test.
void reset(const Config& cfg = Config());
const Config& config();

// ---------------------------------------------------------------------------
// Work array: labelled blocks.  Locations follow the host's conventions:
//   integer block: word k (k = 0 .. n-1) is IB(L+k);
//   real block:    element e (e = 1 .. n) is B(L+e);
//   mixed block:   integer word k is IB(LI+k), real element e is B(LR+e-1).
// Growth always moves the block (its label stays) so that a stale location
// shows up in tests.  Under the sanitizers every byte of the work array
// outside a live block is poisoned: any access there is reported.

enum class BlockKind { Integer, Real, Mixed };
struct BlockInfo {
  i32 label = 0;
  BlockKind kind = BlockKind::Integer;
  i32 nints = 0;
  i32 nreals = 0;
  i32 li = 0;  // integer location (IB convention), or 0
  i32 lr = 0;  // real location (LOCATR or LOCATM convention, see above)
};

i32 alloc_ints(i32 n);                // label
i32 alloc_reals(i32 n);               // label
i32 alloc_mixed(i32 nints, i32 nreals);  // label
const BlockInfo* block(i32 label);    // nullptr when no such live block
i32 int_loc(i32 label);               // WDL_LOCATI
i32 real_loc(i32 label);              // WDL_LOCATR
std::vector<i32> block_ints(i32 label);     // words 0 .. n-1
std::vector<double> block_reals(i32 label); // elements 1 .. n
bool in_live_block(std::int64_t byte, std::int64_t size);
// The live blocks and the words they hold (reals count two words each), for
// tests that a translation repeated releases what it replaces.
struct LiveStorage {
  i32 blocks = 0;
  std::int64_t words = 0;
};
LiveStorage live_storage();
// A host that compacts its work array may move any block whenever it
// allocates.  With this on (or with HOSTSIM_MOVE_ON_ALLOC set in the
// environment at reset), every allocation the library asks for moves every
// other block the library allocated: a location kept across an allocation
// then reads released, poisoned storage.
void set_move_on_alloc(bool on);
constexpr i32 kRootLabel = 2;          // the host's root record
i32 root_word(i32 w);
void set_root_word(i32 w, i32 v);
// The block named by root word 199 (word 12: POLYMERS record label).
i32 master_block_label();
// The mass-balance settings of the reaction-set input checks: word 66 of the
// master block labels a mixed block whose integer word 0 is the message
// level and whose real element 2 is the tolerance TOL.  Word 66 is 0 until
// a test gives settings, and again after clearing them.
i32 mass_balance_settings(i32 level, double tol);  // the block's label
void clear_mass_balance_settings();

// Failures of the protocol between library and host that a real host would
// treat as fatal (unknown label, bad line count, unknown user routine...).
// Tests assert this stays empty.
const std::vector<std::string>& protocol_errors();
void protocol_error(const std::string& what);

// ---------------------------------------------------------------------------
// Areas.
i32 area_word(unsigned char* area, int w);
void set_area_word(unsigned char* area, int w, i32 v);
double area_real(unsigned char* area, int e);
void set_area_real(unsigned char* area, int e, double v);
void set_global_word(int w, i32 v);  // WDL_GLOBAL
i32 global_word(int w);
void set_rglob(int e, double v);     // WDL_RGLOB

// ---------------------------------------------------------------------------
// Components.
enum class Kind { Conventional, Polymer, Oligomer, Segment };
struct Component {
  std::string id;  // up to 8 characters
  double mw = 0.0;
  Kind kind = Kind::Conventional;
};

// Adds a component; returns its number (1-based).  Sets NCOMP, the
// identifier table (WDL_IPOFF4 word 2) and the molecular weights (WDL_IPOFF1
// word 306).
i32 add_component(const std::string& id, double mw, Kind kind = Kind::Conventional);
i32 component(const std::string& id);  // number of a component by identifier
i32 ncomp();
const Component& component_info(i32 c);
// WDL_NCOMP words the host sets beside the component counts: word 3, a second
// component count (NCOMP unless set), and word 12, the component the host
// designates as the solvent (0 unless set).  A word set here keeps its value
// when components are added.
void set_ncomp_word(int w, i32 v);
// FGR_AVEMW(N, IDX, X): the mean molecular weight of a packed composition,
// the sum of X(i)·MW(IDX(i)) (component molecular weights).

// Per-component parameter arrays at WDL_IPOFF1 words: value e of component c
// in data set s is element ((s-1)·NCOMP + (c-1))·n + e of the array whose
// offset is in the word.  Per-pair arrays use the pair index
// (s-1)·NCOMP² + (j-1)·NCOMP + i with n values per pair.  Arrays are laid
// out (again) whenever components are added, keeping their values.
struct ParamShape {
  int per = 1;   // values per component (or per pair)
  int sets = 1;  // data sets held
};
void set_param(int word, i32 c, double v, int e = 1, int set = 1, ParamShape shape = {});
void set_pair_param(int word, i32 i, i32 j, double v, int e = 1, int set = 1,
                    ParamShape shape = {});
// The same for WDL_IPOFF3 and WDL_IPOFF4 offset areas (area selects which).
void set_param_in(unsigned char* offset_area, int word, i32 c, double v, int e = 1, int set = 1,
                  ParamShape shape = {});
double param(int word, i32 c, int e = 1, int set = 1);
// Offset in WDL_PLEX of the array of a WDL_IPOFF1 word (0 when undefined).
i32 param_offset(int word);

// ---------------------------------------------------------------------------
// Component attributes.  Each (component, name) gets consecutive positions in
// the stream vector after the NCC + 9 fixed elements; CVK_LCATT gives POS,
// element k is S(POS + k).  The property-call attribute area (the current
// stream's attributes during a property evaluation) holds the values set
// with set_attribute.
i32 add_attribute(i32 c, const std::string& name, int nelem);
i32 attribute_pos(i32 c, const std::string& name);   // 0 when absent
int attribute_size(i32 c, const std::string& name);
int attribute_values();  // WDL_NCOMP word 8
// Values in the property-call attribute area (B(A + POS + k - 1)).
void set_attribute(i32 c, const std::string& name, const std::vector<double>& values);
double attribute(i32 c, const std::string& name, int k = 1);
// A stream vector: flows, then total, T, P, state, vapour fraction, liquid
// fraction, two state values, mean MW, then every attribute (from the
// property-call area values).
std::vector<double> stream_vector();

// ---------------------------------------------------------------------------
// The POLYMERS record built directly, as the paragraph translation would
// build it, for tests of the models that read it.
struct OligomerInput {
  i32 component;
  std::map<i32, double> counts;  // segment component -> number in one molecule
};
struct PolymersInput {
  std::vector<std::pair<i32, int>> segments;  // (segment component, type code 1-4)
  std::vector<i32> polymers;
  std::vector<OligomerInput> oligomers;
  std::vector<std::pair<i32, double>> catalysts;
  i32 nsite = 0;
};
i32 build_polymers_record(const PolymersInput& in);  // label, stored for CVK_FIPOLM
i32 polymers_label();  // what CVK_FIPOLM answers (0 when none)

// ---------------------------------------------------------------------------
// Names.  The host's list of reaction-set names (root word 196, searched
// with WDL_FIANY): entry p is the name of the set whose identifier is p.
// Packing a set registers its name.
void register_set_name(i32 id, const std::string& name);
i32 set_names_label();  // root word 196 (0 until a set is named)

// Substream descriptors as CVK_MAPSBS and CVK_PID read them: per substream
// its identifier and the 1-based position within a component row where its
// block starts.
struct Substream {
  std::string id;
  i32 start = 1;
};
std::vector<i32> substream_descriptor(const std::vector<Substream>& subs);

// ---------------------------------------------------------------------------
// Messages and output.
struct CheckCall {
  std::string routine;  // 8 characters
  i32 cls = 0, number = 0, level = 0, q1 = 0, q2 = 0, flag = 0, heading = 0;
};
struct Printed {
  CheckCall call;                  // the check that preceded the print
  std::vector<std::string> lines;  // buffer lines, trailing blanks trimmed
};
// Decides whether a message is due (1) or not (0).  Default: every message.
void set_message_policy(std::function<i32(const CheckCall&)> policy);
const std::vector<CheckCall>& check_calls();
const std::vector<Printed>& printed_messages();
// Records written on a unit by the formatter.
const std::vector<std::string>& unit_lines(i32 unit);
void clear_captures();

// ---------------------------------------------------------------------------
// User routines called through WDL_DOCALL by integer reference.
using UserRoutine = std::function<void(void* const* args)>;  // args[0..79]
i32 register_user_routine(UserRoutine r);
void* dummy_argument();  // address of WDL_INITV word 3


// ---------------------------------------------------------------------------
// Input translation: a paragraph of the host's input, given as its
// sentences, delivered to the library one by one (QND_CALGEN) as the host's
// input translation delivers them.  Identifiers are checked against the
// components added so far (BXT_FIPIDX); generated input that the library
// hands back (BXT_BEXTRA) is recorded and applied.
//
//   hostsim::Paragraph p;
//   p.polymers({"PS"})
//    .segments({{"STY-SEG", "REPEAT"}, {"STY-END", "END"}})
//    .attributes({{"PS", {"SFRAC", "SFLOW", "ZMOM", "FMOM"}}});
//   hostsim::load_paragraph(p);
//   TRV_POLSEM(a1, mode, a3, a4, a5, status);

// One sentence as the host delivers it: a code, integer data (relative word
// r is ints[r-1]) and real data (element e is reals[e-1]).
struct Sentence {
  i32 code = 0;
  std::vector<i32> ints;
  std::vector<double> reals;
};

struct AttributeEntry {
  std::string component;
  std::vector<std::string> names;  // attribute names, up to 8 characters
};
struct OligomerEntry {
  std::string oligomer;  // "" leaves the identifier blank (both words 0)
  std::string segment;
  double count = 0.0;    // number of that segment in one oligomer molecule
};
struct DistributionRequest {
  std::string polymer;
  i32 type = 1;          // distribution type 1 to 4
  i32 values[3] = {0, 0, 0};
  double value = 0.0;
};

// Segment types as input names them: "REPEAT" 1, "END" 2, "BRANCH3" 3,
// "BRANCH4" 4; a number stands for itself (any other word is 0).
i32 segment_type_code(const std::string& type);

class Paragraph {
 public:
  // Sentence 1: polymer identifiers.
  Paragraph& polymers(const std::vector<std::string>& ids);
  // Sentence 2: segment identifiers with their types.
  Paragraph& segments(const std::vector<std::pair<std::string, std::string>>& ids_and_types);
  // Sentence 3 (COMP-ATTR): per component, the attribute names it carries.
  Paragraph& attributes(const std::vector<AttributeEntry>& entries);
  // Sentence 4: (oligomer, segment, number of that segment) entries.
  Paragraph& oligomers(const std::vector<OligomerEntry>& entries);
  // Sentence 5: catalyst identifiers, each with its value.
  Paragraph& catalysts(const std::vector<std::pair<std::string, double>>& ids_and_values);
  // Sentence 6: the number of site types.
  Paragraph& sites(i32 nsite);
  // Sentence 7: chain-length distribution requests.
  Paragraph& distributions(const std::vector<DistributionRequest>& requests);
  // Any sentence, data as given (for sentences whose counts lie).
  Paragraph& sentence(const Sentence& raw);
  // The host ends the translation (status 2) when delivering sentence k.
  Paragraph& fail_at(int k);

  const std::vector<Sentence>& sentences() const { return sentences_; }
  std::vector<Sentence>& sentences() { return sentences_; }
  int failing_sentence() const { return fail_at_; }

 private:
  std::vector<Sentence> sentences_;
  int fail_at_ = 0;
};

// An 8-character identifier as the two words the host exchanges.
std::pair<i32, i32> identifier_words(const std::string& id);

// Makes p the paragraph under translation: the component block of
// QND_PPINTR (from the components added so far), the paragraph's sentence
// table in WDL_TABLES word 2 with its number of sentences, and the keyword
// tables through which generated input is read.
void load_paragraph(const Paragraph& p);
// The number of sentences the sentence table announces (normally the
// paragraph's own).
void set_sentence_count(i32 ns);
i32 component_block_label();   // QND_PPINTR word 1
i32 paragraph_table_label();   // the paragraph's sentence table (WDL_TABLES word 2)

// One BXT_BEXTRA call and the blocks it was handed.
struct GeneratedInput {
  i32 code = 0, subcode = 0, a3 = 0;
  i32 header_label = 0;    // block A
  i32 sentence_label = 0;  // block C
  i32 tables_word2 = 0;    // WDL_TABLES word 2 during the call
  std::string component;   // from block D, trailing blanks trimmed
  std::vector<std::string> names;
};
const std::vector<GeneratedInput>& generated_inputs();
// The keyword number of "ATTR-COMPS", the sentence table the first keyword
// read installs in WDL_TABLES word 2 and the one the second read returns.
i32 attr_comps_keyword();
i32 attr_comps_paragraph_table();
i32 attr_comps_sentence_table();
// QND_FCFI calls, with their argument.
const std::vector<i32>& closed_paragraphs();
// QND_CALGEN calls so far.
int sentences_delivered();

// ---------------------------------------------------------------------------
// A property call as the host sets it up before it calls the property model
// monitor: the scalars of NMK_PPSCLR and MRV_PPMDMN, the scratch areas at
// WDL_PPWORK and WDL_IPWORK, the model's option integers and up to five
// component lists (positions in the call's component list) in the integer
// scratch area, the first four with their counts (NMK_PPSCLR words 16-19,
// offsets in words 20-24).  Lay the call out after the components are
// added: the scratch sizes follow NCOMP.
//
//   hostsim::PropertyCallInput call;
//   call.n = 3;
//   call.lists = {{1, 2}, {3}};   // media, components at infinite dilution
//   hostsim::set_property_call(call);
struct PropertyCallInput {
  i32 n = 0;                          // N, the length of the component list (word 5)
  i32 kdiag = 4;                      // KDIAG (word 7)
  i32 ker = 0;                        // KER before the call (word 15)
  std::vector<std::vector<i32>> lists;  // L1 .. L5
  std::vector<i32> options;           // the model's option integers
  i32 rwk = 3;                        // the real work offset (MRV_PPMDMN word 5)
  i32 iwk_gap = 2;                    // words between the lists and the integer scratch
  i32 derivative_start = 0;           // MRV_PPMDMN word 6; 0: N + 1
  i32 second_derivative_after = -1;   // word 25; -1: C1·C2
  i32 electrolyte_sizes[3] = {0, 0, 0};  // words 69 to 71
  // Scratch the host provides, in reals and integers; -1: what the polymer
  // NRTL model asks for, 6·NCOMP² + 9·NCOMP + 7 reals and 2·NCOMP integers.
  i32 real_scratch = -1;
  i32 int_scratch = -1;
  // The monitor's W10 (reals) and W11 (integers), laid out when their sizes
  // are given (property_w10, property_w11), with guards after each; and
  // WDL_PPRIV words 7 (the electrolyte model's message qualifier) and 9 (P9,
  // the species its scratch is sized for; -1: NCOMP).
  i32 w10 = 0;
  i32 w11 = 0;
  i32 ppriv7 = 0;
  i32 p9 = -1;
};
void set_property_call(const PropertyCallInput& in);
// The call's W10 and W11 (nullptr when not laid out).
double* property_w10();
i32* property_w11();
i32 property_status();  // KER, NMK_PPSCLR word 15
void set_property_status(i32 ker);
// Guard words follow each scratch area; false once a model wrote past the
// scratch the host provided.
bool property_scratch_intact();

// ---------------------------------------------------------------------------
// Electrolytes.  The charge z of component c (WDL_IPOFF1 word 14), its
// formula (WDL_IPOFF4 word 1, three 4-character words per component; give
// formulas after the components are added), and a solvent's relative
// permittivity and molar volume (m3/kmol) in data set `set` (words 29 and
// 449, value 1 of three and of two per component).
void set_charge(i32 c, double z);
void set_formula(i32 c, const std::string& formula);
void set_electrolyte_solvent(i32 c, double dielectric, double molar_volume, int set = 1);

// The electrolyte library norbel (NRB_WGMPE, NRB_DICOMP, NRB_DSCOMP,
// NRB_GM10).  Scripted by default: NRB_GM10 returns for each species the ln γ
// set for its component (0 unless set) and for each pair of molecular
// species j in i the ln γ∞ set for their components.  With
// use_electrolyte_physics(): NRTL among the molecular species from the
// binary parameters handed over (as the polymer NRTL model reads them), on
// their salt-free mole fractions, ln γ∞(j in i) = τ_ij + τ_ji·G_ji, plus
// Pitzer's mole-fraction Debye-Hückel term (ρ = 14.9) with the solvents'
// mole-fraction mean permittivity and molar volume.  Every routine checks
// that each slice it is handed lies in W10 or W11 (past its first 7·P9
// words) at its stated length, overlapping none of its others (else a
// protocol error), and records what it saw.
void use_electrolyte_physics();
void set_norbel_ln_gamma(i32 species_component, double v);
void set_norbel_ln_gamma_inf(i32 j, i32 i, double v);  // j in i, by component
struct NorbelCall {
  std::string routine;
  i32 nsp = 0, nmol = 0, ncat = 0, nan = 0, nsolv = 0, w = 0;
  std::vector<i32> species;  // component numbers
  std::vector<i32> molecular, cations, anions, solvents;  // species positions
};
const std::vector<NorbelCall>& norbel_calls();
// Recording and the slice checks cost time; benchmarks turn them off.
void record_norbel_calls(bool on);
// Time spent inside the norbel routines since time_norbel(true), seconds.
void time_norbel(bool on);
double norbel_seconds();

// NRTL binary parameters of the ordered pair (i, j) in data set `set`: the
// array of WDL_IPOFF1 word 481, eight reals per pair, of which these six are
// read.  τ_ij = a + b/T + e·ln T + f·T, α_ij = c + d·(T - 273.15).
struct Nrtl {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0, f = 0.0;
};
void set_nrtl(i32 i, i32 j, const Nrtl& p, int set = 1);

// Flory-Huggins parameters.  FHCHI (WDL_IPOFF1 word 705, two reals per
// ordered pair and data set): χ_ij = a + b/T.  The size parameters (word
// 706, two reals per component, no data sets): r = p1·DPN^p2.
void set_fh_chi(i32 i, i32 j, double a, double b, int set = 1);
double fh_chi(i32 i, i32 j, int e, int set = 1);  // as it stands in the work array
void set_fh_size(i32 c, double p1, double p2);
// The concentration-dependent parameters of the ordered pair (i, j): the
// inputs ALPHFH, BETHFH (three values), PSIHFH at words 546 to 548, one,
// three and one real per pair and data set; their working copies at words
// 549 to 551 are laid out beside them (0 until the set-up fills them) and
// read back by pair.
struct FhConcentration {
  double alpha = 0.0, beta1 = 0.0, beta2 = 0.0, beta3 = 0.0, psi = 0.0;
  bool operator==(const FhConcentration&) const = default;
};
void set_fh_concentration(i32 i, i32 j, const FhConcentration& p, int set = 1);
FhConcentration fh_concentration_input(i32 i, i32 j, int set = 1);
FhConcentration fh_concentration_working(i32 i, i32 j, int set = 1);

// ---------------------------------------------------------------------------
// Named parameter arrays (WDL_IFCMNC): arrays the host finds by name, one
// value per component and data set (element (s-1)·NCOMP + i) or per ordered
// pair and data set (element (s-1)·NCOMP² + (j-1)·NCOMP + i).  An array
// comes into being when it is declared or first set; elements never set
// hold its fill value.  Every array is laid out for all the data sets any
// named array holds, and laid out again (moving it) whenever components or
// data sets are added; values the library wrote are kept.  "MW" is always
// present and holds the molecular weights in every data set.  Asking for an
// unknown name is a protocol error (offset 0).
void declare_named_param(const std::string& name, double fill = 0.0);
void declare_named_pair_param(const std::string& name, double fill = 0.0);
void set_named_param(const std::string& name, i32 c, double v, int set = 1);
void set_named_pair_param(const std::string& name, i32 i, i32 j, double v, int set = 1);
// The values as they stand in the work array now.
double named_param(const std::string& name, i32 c, int set = 1);
double named_pair_param(const std::string& name, i32 i, i32 j, int set = 1);
int named_data_sets();  // data sets the named arrays are laid out for

// The Sanchez-Lacombe arrays of a host: the user's characteristic
// temperature, pressure and close-packed density "SLTSTR", "SLPSTR",
// "SLRSTR" (missing, RMISS, where not given), the working arrays "TSTARL",
// "PSTARL", "DSTARL" and the binary "SLKIJ", "SLETIJ" (0 where not given).
void declare_sanchez_lacombe_arrays();
// Component c's T* (K), P* (Pa), ρ* (kg/m3) in data set `set`.
void set_sanchez_lacombe(i32 c, double tstar, double pstar, double rhostar, int set = 1);

// The PC-SAFT arrays of a host: "PCSFTM" (segment number), "PCSFTV"
// (segment diameter σ, Å), "PCSFTU" (segment energy ε/k, K), "PCSFTR"
// (segments per unit molecular weight, kmol/kg), one value per component
// with no data-set offset, RMISS where not given; the binary "PCSKIJ" per
// pair and data set (RMISS where not given) with "PCSMIJ" and "PCSUIJ",
// which the library writes, beside it (0 until written).
struct PcSaft {
  static constexpr double kMissing = 1.0e35;  // kNone: RMISS of the default configuration
  double m = kMissing, sigma = kMissing, eps_k = kMissing, r = kMissing;
};
void declare_pcsaft_arrays();
void set_pcsaft(i32 c, const PcSaft& p);
void set_pcsaft_kij(i32 i, i32 j, double k, int set = 1);

// The SAFT arrays of a host (WDL_IPOFF1 words, one value per component, no
// data-set offset): 876 segment number m, 877 segment volume v⁰⁰ (m3/kmol),
// 878 segment energy u⁰/k (K), 879 the energy's temperature parameter e/k
// (K); a value not given is RMISS.  The pair arrays (per pair and data set)
// are laid out beside them, 0 where not given: 880 u⁰_ij/k and 881 m_ij
// (which the library writes), 882 SFTKIJ, 883 SFTLIJ, and 895 (an array
// the host hands around and no SAFT routine reads).  The call as the host
// makes it: hostsim/saft.h.
struct Saft {
  static constexpr double kMissing = 1.0e35;  // RMISS of the default configuration
  double m = kMissing, v00 = kMissing, u0_k = kMissing, e_k = kMissing;
};
void set_saft(i32 c, const Saft& p);
// SFTKIJ and SFTLIJ of the ordered pair (i, j) in data set `set` (the
// other order keeps its own values).
void set_saft_binary(i32 i, i32 j, double kij, double lij, int set = 1);

// ---------------------------------------------------------------------------
// Critical constants and the cubic equations of state's arrays.
//
// TC (WDL_IPOFF1 word 416, K) and PC (word 326, Pa) of component c, one
// value per component; in each of data sets 1..sets the SRK arrays TCRKS
// (424) and PCRKS (332) are laid out missing (RMISS), for the equations of
// state to fill from TC and PC, with the SRK co-volume b (144) and
// attraction constant a (513) beside them (0 until written).
void set_critical(i32 c, double tc, double pc, int sets = 1);

// The polymer SRK's parameters of component c in data set `set`: "TCRKS"
// (424, K), "PCRKS" (332, Pa), "OMGRKS" (322), and from them the
// attraction constant at the critical point a_c (513) = 0.42748025 R²Tc²/Pc
// and the co-volume b (144) = 0.08664035 R·Tc/Pc (m3/kmol), R the host's
// gas constant.  kNone leaves a value missing (RMISS; a_c and b are then
// not written).  The arrays the model completes or reads beside them are
// laid out too: the completion marker (627, 0.0), the pair array of word
// 146 (missing for every pair of c with a component added so far), and
// words 145, 516 and 517 (missing; 516 and 517 three reals per component).
struct Srk {
  double tc = 1.0e35, pc = 1.0e35, omega = 1.0e35;  // kNone: missing
};
void set_srk(i32 c, const Srk& p, int set = 1);
// The alpha-function constants c1, c2, c3 of component c (word 516, three
// reals per component) for the alpha function's option 2.
struct SrkAlphaConstants {
  double c1 = 0.0, c2 = 0.0, c3 = 0.0;
};
void set_srk_alpha_constants(i32 c, const SrkAlphaConstants& k, int set = 1);

// The host's alpha function KMB_ESALFA, with a_k(T) = a_ck·α_k²:
//   option 1 (Soave): α = 1 + m(1 - √(T/Tc)), m = 0.480 + 1.574ω - 0.176ω²,
//     so that a_k/a_ck is Soave's [1 + m(1 - √(T/Tc))]²; ω is "OMGRKS" of
//     the data set whose TCRKS slice the function was handed (it is handed
//     no data-set number: the slice's place in the array tells it);
//   option 2 (Mathias-Copeman): α = 1 + c1 q + c2 q² + c3 q³, q = 1 -
//     √(T/Tc), and above Tc α = 1 + c1 q (c1..c3 from word 516);
// dα/dT and d²α/dT² analytic.  Another option is a protocol error (α = 1).
// Each call is recorded among host_model_calls(): the codes are the
// option, the arrays TCRKS, 145, 516, 517 as passed.

// The ln γ array of an equation-of-state call (TRV_ES40 argument 30): the
// values of the listed components, their first temperature derivatives
// after the element in NMK_PPSCLR word 11 and their second after the
// element in word 12, which this sets (with a gap of one unused, NaN,
// element before each block).
std::vector<double> ln_gamma_array(const std::vector<double>& values,
                                   const std::vector<double>& d1,
                                   const std::vector<double>& d2);

// kembra's areas as the library left them: the 24 words of KMB_EOSLOG, and
// whether KMB_DPHIDP still holds the pattern reset() put there.
inline constexpr int kDphidpBytes = 800;
inline constexpr unsigned char kDphidpPattern = 0xA5;
struct EosFlags {
  std::vector<i32> eoslog;  // words 1..24 at [0..23]
  bool dphidp_untouched = true;
};
EosFlags eos_flags();

// ---------------------------------------------------------------------------
// An equation-of-state call: the model's real scratch is a guarded block
// whose element 1 is B(WDL_PPWORK word 1 + KRW).
struct EosCallInput {
  i32 krw = 5;
  // Reals the host provides; -1: what the Sanchez-Lacombe routines ask for,
  // 6·NCOMP + (s+1)·NCOMP² with s the named arrays' data sets.
  i32 nreals = -1;
};
void set_eos_call(const EosCallInput& in);
// False once a model wrote past (or just before) the scratch provided.
bool eos_scratch_intact();

// ---------------------------------------------------------------------------
// Density-root solvers FGR_VPROOT and FGR_LQROOT.  By default they are real
// solvers: the vapour-like one finds the largest-volume root of F(V) = P,
// the liquid-like one the smallest stable root (dF/dV < 0) above the bound.
// Both bracket the root and take safeguarded Newton steps (status 1 a search
// step, 2 a Newton step, 3 a bisection step), never evaluate at or below
// the bound (a start on it steps inside), and share one search state: when
// the vapour-like search finds its root below the second volume scale it
// hands over (status 7) and FGR_LQROOT, or either solver called after it,
// continues the same search.  Converged when |F - P| <= 1e-10 P or the
// Newton step is below 1e-14 V; failed after 200 evaluations.
//
// A script replaces both: each call returns the next status and sets V to
// the next volume (and the derivative switch to the next entry of
// `switches`, when given).  A call past the end of the script is a protocol
// error and returns 5.  reset() goes back to the real solvers.
void script_root_solver(const std::vector<i32>& statuses, const std::vector<double>& volumes,
                        const std::vector<i32>& switches = {});
void use_real_root_solvers();
struct RootSolverCall {
  std::string solver;  // "FGR_VPROOT" or "FGR_LQROOT"
  i32 status_in = 0, status_out = 0;
  i32 switch_in = 0, switch_out = 0;
  double bound = 0.0, scale = 0.0, start = 0.0, t = 0.0, p = 0.0;
  double v_in = 0.0, v_out = 0.0;
  double f = 0.0, dfdv = 0.0;    // as the model handed them in
  i32 liquid_flag = 0;           // FGR_ESROOT word 1 at the call
  i32 vapour_flag = 0;           // FGR_ESROOT word 2 at the call
  std::string model;             // 8 characters
  i32 kdiag = 0;
};
const std::vector<RootSolverCall>& root_solver_calls();
// Recording every call costs time; benchmarks turn it off.  The counts are
// kept either way: searches started (calls with status 4) and evaluations
// asked for (returns of status 1 to 3).
void record_root_solver_calls(bool on);
struct RootSolverCounts {
  long searches = 0;
  long evaluations = 0;
};
RootSolverCounts root_solver_counts();
// FGR_ESROOT real 4, the pressure limit of the feasibility test.
void set_root_pressure_limit(double p);
struct RootFlags {
  i32 liquid = 0;  // word 1
  i32 vapour = 0;  // word 2
  double pressure_limit = 0.0;
  double dpdv = 0.0;  // MRV_ESDPDV real 1
};
RootFlags root_flags();

// ---------------------------------------------------------------------------
// Pure polymers: van Krevelen group structures and the parameter arrays the
// set-ups and the property routines are handed.
//
//   hostsim::set_van_krevelen(seg, {0.06285, hostsim::kNone, 1.2e5, ...});
//   TRV_TG001I(*hostsim::param_array(543), hostsim::id_table());

// A value the host holds as missing (RMISS of the default configuration).
inline constexpr double kNone = 1.0e35;

// The group contributions of one segment's van Krevelen structure: the
// table record's words 2 (Vw, m3/kmol), 3 and 4 (crystal and liquid heat
// capacity at 298.15 K, J/(kmol K)), 6 and 7 (A and B of the Gibbs energy
// of formation A + B·T, J/kmol and J/(kmol K)), 8 (Tg, K), 9 (Tm, K) and 10
// (the melt-viscosity temperature parameter).  kNone leaves a table value
// missing.
struct VanKrevelen {
  double vw = kNone, cp_crystal = kNone, cp_liquid = kNone, a = kNone, b = kNone, tg = kNone,
         tm = kNone, hmu = kNone;
};
// Gives segment `seg` a van Krevelen structure: lays out VKGREC (the list
// of components with a structure, the table record and its real tables, in
// the order the structures were given) and points PLMREC word 3 at it.
// Build the POLYMERS record first.
void set_van_krevelen(i32 seg, const VanKrevelen& v);
i32 van_krevelen_label();  // VKGREC's label (0 before any structure)
// Data set `set` of the per-component array of a WDL_IPOFF1 word, in the
// work array: element (c-1)·n + e is value e of component c.  The address
// holds until the array is laid out again (set_param, add_component).
double* param_array(int word, int set = 1);
// Every value of every component of a WDL_IPOFF1 array, in `shape.sets`
// data sets, set to v (kNone: the array as a host lays out a parameter no
// one gave).
void fill_param(int word, double v, ParamShape shape = {});
// The component-identifier table (WDL_IPOFF4 word 2): component c's two
// words at elements 2c-1 and 2c of the returned array (1-based).
const i32* id_table();

// ---------------------------------------------------------------------------
// The host's pure-component models for conventional components, each a
// small closed form, and a record of every call the library makes to them.
//
// Vapour pressure (MRV_PL001): ln Psat = a − b/(T + c), Psat in Pa.
// Heat of vaporisation (MRV_DHVL01): Clausius-Clapeyron for an ideal vapour,
//   ΔHvap = R·T²·d ln Psat/dT, with R = FGR_PPGLOB real 3.
struct Antoine {
  double a = 0.0, b = 0.0, c = 0.0;
};
void set_vapour_pressure(i32 c, const Antoine& p);
// Ideal gas (MRV_IDLGAS) with a constant Cp: H = h298 + cp·(T − 298.15),
// S = s298 + cp·ln(T/298.15), G = H − T·S; dH/dT = cp, dS/dT = cp/T,
// dG/dT = −S.  The mole fraction is not read.
struct IdealGas {
  double h298 = 0.0, s298 = 0.0, cp = 0.0;
};
void set_ideal_gas(i32 c, const IdealGas& g);
// Vapour root of the equation of state (KMB_ES01A): the truncated virial
// equation with B(T) = b0 + b1/T + b2/T² (m3/kmol), whose enthalpy
// departure is Hdep = P·(B − T·dB/dT), at constant P dHdep/dT = −P·T·B''.
struct Virial {
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
};
void set_virial(i32 c, const Virial& v);

// Liquid viscosity (MRV_MUL001, WDL_IPOFF1 word 297, five values per
// component and data set): μ = exp(A + B/T + C·ln T + D·T^E), Pa s, from the
// array the library hands over.  The mixture (MRV_MUL202) is the
// mole-fraction-weighted log mean of data set 1, μ = exp Σ x ln μ_i.
struct LiquidViscosity {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0;
};
void set_liquid_viscosity(i32 c, const LiquidViscosity& v, int set = 1);
// The polymer viscosity parameters: the critical molecular weight (word 682),
// the melt-viscosity set p1 .. p5 (word 683) and the solution-viscosity pair
// b, a (word 696), one data set.
void set_critical_mw(i32 c, double mcr);
void set_melt_viscosity(i32 c, const std::vector<double>& p);
void set_solution_viscosity(i32 c, double b, double a);

// One call of a host model: its name, N, the component numbers, the
// integer codes in the order passed (PL001: the calculation code; IDLGAS:
// the 1 before them, then the six codes; DHVL01: KCAL and the dimension;
// ES01A: the root, then the five codes), the data set NSET, the
// pressure (ES01A), and each array argument as the WDL_IPOFF1 word and data
// set it starts (word 0 when it starts no array), in the order passed; ids
// is true when the identifier table was passed where the model takes it.
// MRV_MUL001 records its dimension as its code.
struct HostArray {
  int word = 0;
  int set = 0;
  bool operator==(const HostArray&) const = default;
};
struct HostModelCall {
  std::string name;
  i32 n = 0;
  std::vector<i32> idx;
  std::vector<i32> codes;
  i32 nset = 0;
  double t = 0.0, p = 0.0;
  std::vector<HostArray> arrays;
  bool ids = false;
  // The front ends' host models (VL004, VL202, VS001, HS002, GS002,
  // IDLGAS, HL001) and the mixture viscosity (MUL202) also record: KDIAG, the mole fractions read (VL202,
  // IDLGAS: all N of them), the scratch and option arguments as passed,
  // the result arrays, and (HL001) for each of positions 7 to 58 the k of
  // the MRV_IDLGSF location L_k whose array it received (0 where the
  // position takes no such array), and FGR_PPGLOB real 2 as received.
  i32 kdiag = 0;
  std::vector<double> x;
  const void* scratch = nullptr;
  const void* options = nullptr;
  const void* result = nullptr;
  const void* dresult = nullptr;
  std::vector<int> markers;
  const void* pref = nullptr;
};

// A conventional solid (MRV_VS001, MRV_HS002, MRV_GS002): molar volume
// v + dvdt·(T − 298.15), H = h298 + cp·(T − 298.15), S = s298 +
// cp·ln(T/298.15), G = H − T·S (dG/dT = −S).
struct Solid {
  double v = 0.0, dvdt = 0.0, h298 = 0.0, s298 = 0.0, cp = 0.0;
};
void set_solid(i32 c, const Solid& s);
// The liquid enthalpy of HLC_HL001: H_ig − ΔHvap of the component's ideal
// gas (set_ideal_gas) and Clausius-Clapeyron heat of vaporisation
// (set_vapour_pressure), as the library's own conventional liquid forms it.
// MRV_IDLGSF hands out 47 locations, each of a distinct small array whose
// first element marks it (1000 + k for L_k; L7 and L10 integer arrays);
// HLC_HL001 checks every position 7 to 58 against its L_k and reports a
// protocol error for any other.
constexpr int kEnthalpyLocations = 47;
// The positions 7 to 58 of HLC_HL001 as its argument list names them: the
// k of L_k, or 0 for the two data-set arrays, the scratch and the results.
const std::vector<int>& hl001_locations();
const std::vector<HostModelCall>& host_model_calls();
// Recording every call costs time and memory; benchmarks turn it off (the
// models answer the same either way).
void record_host_model_calls(bool on);

// ---------------------------------------------------------------------------
// UNIFAC.  The host's group list (root word 131: NG, then per group a
// 6-word record, word 4 the group number, word 5 its main group) with the
// groups' volume and area parameters R_k and Q_k (WDL_IPOFF1 words 222 and
// 220, NG per data set) and WDL_NCOMP word 13 = NG; the group-count matrix
// (233) and the host's other UNIFAC arrays (221, 223, 224, 225, 217, 219,
// 630) are laid out beside them.  The same groups serve every data set.
//
//   hostsim::set_unifac_groups({{1, 1, 0.9011, 0.848}, {18, 9, 1.6724, 1.488}});
//   hostsim::set_unifac_interaction(1, 9, 476.40);
//   hostsim::set_group_assignment(acetone, {{1, 1}, {18, 1}});
//   hostsim::set_unifac_directory(1);
struct UnifacGroup {
  i32 number = 0;
  i32 main = 0;
  double r = 0.0, q = 0.0;
};
void set_unifac_groups(const std::vector<UnifacGroup>& groups, int set = 1);
// a_mn (K) between main groups m and n in data set `set`, written for every
// pair of groups of those main groups into the NG² array of word 218
// (element (h − 1)·NG + g: a of group position g with position h).
void set_unifac_interaction(i32 main_m, i32 main_n, double a, int set = 1);
// Component c's group assignment in data set `set` (WDL_IPOFF1 word 435,
// 24 reals per component and data set): the pairs (group number, count) in
// order, then, when `after_marker` is given, the marker pair (−1.0, 0.0)
// and those pairs.  Numbers are stored as given (2.95, NaN, 3e9 ...).
void set_group_assignment(i32 c, const std::vector<std::pair<double, double>>& pairs, int set = 1,
                          const std::vector<std::pair<double, double>>& after_marker = {});
std::vector<double> group_assignment(i32 c, int set = 1);  // its 24 values as they stand
// The parameter directory of root word 22: an entry of another parameter,
// then the entry "UFGRP   " describing data set `pack_set` of the
// assignments (word 7), `per` values per component (word 3; the
// assignments' 24 unless given), its values in the assignments' storage.
// remove_unifac_directory() leaves a directory without entries.
void set_unifac_directory(int pack_set, i32 per = 24);
void remove_unifac_directory();
// The group-count matrix as it stands: count of group position g in
// component c, data set `set`.
double group_count(i32 g, i32 c, int set = 1);
// The reals a UNIFAC model's call needs: the real scratch from the real
// work offset's first element, and W10 (S0 + 12·NG + NG² with the S0 of
// the call).
i32 unifac_real_scratch(i32 n);
i32 unifac_w10(i32 n, i32 rwk);
// MRV_GM11(NSET): r_j = Σ ν_kj R_k and q_j = Σ ν_kj Q_k (words 223, 221)
// of every component with a group in data set NSET of the matrix, and its
// pure-component group area fractions Θ_k^(j) (word 225); a component
// without groups keeps its r and q.
// MRV_GM12: original UNIFAC (Fredenslund, Jones, Prausnitz 1975) from the
// arrays it is handed only: the Staverman-Guggenheim combinatorial part
// (z = 10) and the group residuals with Ψ_mn = exp(−a_mn/T); RES = ln γ,
// RES2 = the combinatorial part (KCAL 1, 3); DRES = d ln γ/dT analytic,
// DRES2 = 0 (KCAL 2, 3); KER = 0.  Each scratch slice must lie inside the
// property call's W10, no two overlapping (else a protocol error, KER 1 and
// nothing written).  script_unifac replaces the evaluation: RES = values,
// DRES = slopes (when given), RES2 = DRES2 = 0, KER = ker, whatever KCAL.
void script_unifac(const std::vector<double>& values, i32 ker,
                   const std::vector<double>& slopes = {});
struct UnifacCall {
  std::string routine;  // "MRV_GM11" or "MRV_GM12"
  i32 nset = 0, n = 0, kcal = 0, ng = 0, one = 0;
  std::vector<i32> idx;
  std::vector<double> x;
  std::vector<HostArray> arrays;  // GM12: the eleven arrays as passed
  bool ids = false;
};
const std::vector<UnifacCall>& unifac_calls();
void record_unifac_calls(bool on);  // benchmarks turn it off

}  // namespace hostsim

// Reaction sets packed by the layout tables, stream vectors and kinetics
// calls: hostsim/reaction_sets.h.
#include "hostsim/reaction_sets.h"  // IWYU pragma: export
// Report pages, plots, summary-file tokens and distribution requests:
// hostsim/report.h.
#include "hostsim/report.h"  // IWYU pragma: export
