// The layout tables of the packed reaction-set data.
//
// The host packs every reaction set into integer data IPACK and real data
// RPACK by a per-model layout table: word 1 is 1 once the table is filled,
// every other word w holds the fixed 1-based position p(w) of one item of
// the model's input, in IPACK unless the item is an RPACK scalar.  The six
// tables are described here item by item (word, position, shape); the filled
// storage is derived from these descriptions, so one list per table is the
// only place its numbers are written.  The values are those the host packs
// by and cannot be changed.
//
// Storage: the free-radical table is an area of the host's user-routine
// library (VNT_CRXNFR), the emulsion table an area this library exports
// (TRV_CRXNEM), the other four are private to the library.  All six are
// filled by TRV_MLCIPP; a model reads them through LayoutTable views.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "exports/export.h"

namespace trv::kinetics {

using i32 = std::int32_t;

// What sits at IPACK(p), p = p(w), and which IPACK words the item takes.
enum class Shape : std::uint8_t {
  Flag,           // word 1: 1 once the table is filled; no IPACK word
  Single,         // IPACK(p) is the value (a component number, count or code)
  List,           // IPACK(p) count n, IPACK(p+1) position s of the entries IPACK(s..s+n-1)
  RealArray,      // IPACK(p) is the RPACK position r of the array: element k at RPACK(r+k-1)
  IntArray,       // IPACK(p) is the IPACK position q of the array: element k at IPACK(q+k-1)
  PositionCount,  // IPACK(p) a position (of an array or of pairs), IPACK(p+1) a count
  MonomerItem,    // IPACK(p) position of the entries, their count two words further, IPACK(p+2)
  RpackScalar,    // p is a position in RPACK: the item is RPACK(p)
  Opaque,         // one IPACK word the framework does not interpret: the host's own item,
                  // or one whose use lies with the model that reads it
  Opaque2,        // two such IPACK words
  Alias,          // the same position as an earlier word of the table (no item of its own)
};

// The IPACK words an item takes, as offsets from p.
struct Footprint {
  int count;
  int offset[2];
};
constexpr Footprint footprint(Shape s) {
  switch (s) {
    case Shape::Single:
    case Shape::RealArray:
    case Shape::IntArray:
    case Shape::Opaque:
      return {1, {0, 0}};
    case Shape::List:
    case Shape::PositionCount:
    case Shape::Opaque2:
      return {2, {0, 1}};
    case Shape::MonomerItem:
      return {2, {0, 2}};
    case Shape::Flag:
    case Shape::RpackScalar:
    case Shape::Alias:
      break;
  }
  return {0, {0, 0}};
}

struct LayoutItem {
  std::int16_t word;
  std::int16_t position;
  Shape shape;
};

// A filled layout table as its readers see it: p(w) for w = 1 .. size.
class LayoutTable {
 public:
  constexpr LayoutTable(const i32* words, int size) : w_(words), n_(size) {}
  constexpr i32 position(int word) const { return w_[word - 1]; }  // p(w)
  constexpr i32 operator()(int word) const { return position(word); }
  constexpr bool filled() const { return w_[0] == 1; }
  constexpr int size() const { return n_; }
  constexpr const i32* words() const { return w_; }

 private:
  const i32* w_;
  int n_;
};

// ---------------------------------------------------------------------------
// Named words.  Rate parameters of a reaction type are four real arrays.

struct RateWords {
  int k0, eact, vact, tref;  // vact is the reaction order where the model has one
};

// Free-radical model (VNT_CRXNFR, 145 words).
namespace fr {
inline constexpr int kWords = 145;
inline constexpr int kInitiators = 2;    // list
inline constexpr int kCatalysts = 3;     // list: INIT-CAT partners
inline constexpr int kPartners = 4;      // list: INIT-SP partner species
inline constexpr int kMonomers = 5;      // list
inline constexpr int kAgents = 6;        // list: chain-transfer agents
inline constexpr int kSolvents = 7;      // list
inline constexpr int kInhibitors = 8;    // list
inline constexpr int kPolymer = 9;       // single
// Reaction types 1 .. 14 in keyword order ("INIT-DEC" ... "SC-BRANCH").
inline constexpr int kTypes = 14;
inline constexpr std::array<RateWords, kTypes + 1> kRate = {{
    {0, 0, 0, 0},
    {11, 12, 13, 130},  //  1 INIT-DEC, by initiator
    {19, 20, 21, 131},  //  2 INIT-CAT, by (catalyst, initiator)
    {27, 28, 29, 132},  //  3 INIT-SP, by (partner, monomer)
    {32, 33, 34, 133},  //  4 CHAIN-INI, by monomer
    {38, 39, 40, 134},  //  5 PROPAGATION
    {44, 45, 46, 135},  //  6 CHAT-MON
    {50, 51, 52, 136},  //  7 CHAT-POL
    {56, 57, 58, 137},  //  8 CHAT-AGENT
    {62, 63, 64, 138},  //  9 CHAT-SOL
    {67, 68, 69, 139},  // 10 B-SCISSION
    {73, 74, 75, 140},  // 11 TERM-DIS
    {79, 80, 81, 141},  // 12 TERM-COMB
    {85, 86, 87, 142},  // 13 INHIBITION
    {91, 92, 93, 143},  // 14 SC-BRANCH
}};
inline constexpr int kInitDecEfficiency = 14;  // real array by initiator
inline constexpr int kInitDecRadicals = 15;    // integer array by initiator
inline constexpr int kInitCatEfficiency = 22;  // real array by (catalyst, initiator)
inline constexpr int kInitCatRadicals = 23;    // integer array by (catalyst, initiator)
// INIT-SP orders per monomer: on the partner, on the monomer, on the third base.
inline constexpr std::array<int, 3> kInitSpOrder = {96, 97, 98};
inline constexpr int kGelSlot = 99;            // integer array, one per gel-effect entry
inline constexpr int kGelCorrelation = 100;    // integer array, one per gel-effect entry
inline constexpr int kGelParametersGiven = 101;  // integer array, one per gel-effect entry
inline constexpr int kGelParameters = 102;     // position of (count, RPACK start) pairs, then count
// Quasi-steady switches (on only when equal to 1).
inline constexpr int kAllLiveQuasiSteady = 104;
inline constexpr int kLiveEndsQuasiSteady = 105;
inline constexpr int kLiveSegmentsAlgebraic = 106;
inline constexpr int kLiveSecondMomentAlgebraic = 107;
inline constexpr int kInitSpThirdBase = 108;   // RPACK scalar
inline constexpr int kSegmentOfMonomer = 129;  // integer array over components
}  // namespace fr

// Emulsion model (TRV_CRXNEM, 216 words).
namespace em {
inline constexpr int kWords = 216;
inline constexpr int kInitiators = 2;
inline constexpr int kCatalysts = 3;
inline constexpr int kPartners = 4;
inline constexpr int kMonomers = 5;
inline constexpr int kAgents = 6;
inline constexpr int kAqueousOnly = 7;        // list: kept out of the phase-split flash
inline constexpr int kInhibitors = 8;
inline constexpr int kDispersant = 9;         // single (0 or less: none)
inline constexpr int kPolymer = 10;           // single
inline constexpr int kAqueousPartners = 162;  // list
inline constexpr int kAqueousCatalyst = 163;  // single
inline constexpr std::array<int, 3> kMechanismArrays = {111, 112, 113};  // real arrays per monomer
inline constexpr int kGelSlot = 114;
inline constexpr int kGelCorrelation = 115;
inline constexpr int kGelParametersGiven = 116;
inline constexpr int kGelParameters = 117;    // position of (count, RPACK start) pairs, then count
inline constexpr int kPartitionMethod = 118;  // single
inline constexpr int kMechanismScalar = 123;  // RPACK scalar
inline constexpr int kMicelleEntryK0 = 145, kMicelleEntryE = 146;    // RPACK scalars
inline constexpr int kParticleEntryK0 = 148, kParticleEntryE = 149;  // RPACK scalars
inline constexpr int kUnusedScalar1 = 151, kUnusedScalar2 = 152;     // RPACK scalars
inline constexpr int kDesorptionK0 = 154, kDesorptionE = 155;        // RPACK scalars
inline constexpr int kEmulsifiers = 157;      // integer array of component numbers
inline constexpr int kEmulsifierCmc = 158;    // real array per emulsifier, kmol/m3
inline constexpr int kEmulsifierArea = 159;   // RPACK position of the areas, then the count
inline constexpr int kPartitionCoefficients = 161;  // real array over components
inline constexpr int kCriticalChainLength = 164;    // RPACK scalar
inline constexpr int kNucleationDivisor = 165;      // RPACK scalar
inline constexpr int kPhaseSplitOption = 191;       // single
inline constexpr int kSegmentOfMonomer = 193;       // integer array over components

// One reaction group: phase codes (integer array), K0, EACT, VACT (real
// arrays), efficiency (real array) and radicals per event (integer array)
// for the initiation groups, the two-word item whose second word is the
// number of phase blocks, and the TREF array.  0 where a group has none.
struct GroupWords {
  int phases, k0, eact, vact, efficiency, radicals, blocks, tref;
};
inline constexpr int kGroups = 16;
inline constexpr std::array<GroupWords, kGroups + 1> kGroup = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {11, 13, 14, 15, 16, 17, 18, 194},            //  1 INIT-DEC
    {19, 22, 23, 24, 25, 26, 27, 195},            //  2 INIT-CAT
    {28, 31, 32, 33, 0, 0, 34, 196},              //  3 INIT-SP
    {166, 169, 170, 171, 172, 173, 174, 210},     //  4 partner initiation
    {182, 185, 186, 187, 0, 0, 188, 211},         //  5 catalysed partner initiation, first constant
    {35, 37, 38, 39, 0, 0, 40, 197},              //  6 CHAIN-INI
    {41, 44, 45, 46, 0, 0, 47, 198},              //  7 PROPAGATION
    {48, 51, 52, 53, 0, 0, 54, 199},              //  8 CHAT-MON
    {55, 58, 59, 60, 0, 0, 61, 200},              //  9 CHAT-POL
    {62, 65, 66, 67, 0, 0, 68, 201},              // 10 CHAT-AGENT
    {69, 72, 73, 74, 0, 0, 75, 202},              // 11 CHAT-SOL
    {76, 78, 79, 80, 0, 0, 81, 203},              // 12 B-SCISSION
    {82, 85, 86, 87, 0, 0, 88, 204},              // 13 TERM-DIS
    {89, 92, 93, 94, 0, 0, 95, 205},              // 14 TERM-COMB
    {96, 99, 100, 101, 0, 0, 102, 206},           // 15 INHIBITION
    {103, 106, 107, 108, 0, 0, 109, 207},         // 16 SC-BRANCH
}};
// Group 5's second constant (partner with the aqueous-only catalyst).
inline constexpr GroupWords kGroup5Second = {0, 178, 179, 180, 189, 190, 0, 212};
}  // namespace em

// Ziegler-Natta model (CRXNZN, 242 words).
namespace zn {
inline constexpr int kWords = 242;
inline constexpr int kCatalysts = 5;
inline constexpr int kCocatalysts = 6;
inline constexpr int kMonomers = 7;
inline constexpr int kAgents = 8;
inline constexpr int kSolvents = 9;
inline constexpr int kPoisons = 10;
inline constexpr int kPoisoningProducts = 11;
inline constexpr int kHydrogen = 12;
inline constexpr int kPolymer = 13;  // single
inline constexpr int kDonors = 14;
inline constexpr int kTdbSegments = 197;
inline constexpr int kSegmentOfMonomer = 199;  // integer array over components
inline constexpr int kSiteFormers = 242;       // list: the species of kind 29
// Reaction kinds 1 .. 29: count word (0 for kind 29), K0, EACT, ORD, the
// fourth array of kinds 8 to 15 (0 elsewhere) and TREF.
struct KindWords {
  int count, k0, eact, ord, fourth, tref;
};
inline constexpr int kKinds = 29;
inline constexpr std::array<KindWords, kKinds + 1> kKind = {{
    {0, 0, 0, 0, 0, 0},
    {15, 17, 18, 19, 0, 208},      //  1 ACT-SPON
    {21, 24, 25, 26, 0, 209},      //  2 ACT-COCAT
    {28, 31, 32, 33, 0, 210},      //  3 ACT-EDONOR
    {35, 38, 39, 40, 0, 211},      //  4 ACT-H2
    {42, 45, 46, 47, 0, 212},      //  5 ACT-MON
    {49, 51, 52, 53, 0, 213},      //  6 CHAIN-INI
    {55, 58, 59, 60, 0, 214},      //  7 PROPAGATION
    {62, 65, 66, 67, 68, 215},     //  8 CHAT-MON
    {70, 73, 74, 75, 76, 216},     //  9 CHAT-POL
    {78, 81, 82, 83, 84, 217},     // 10 CHAT-AGENT
    {86, 89, 90, 91, 92, 218},     // 11 CHAT-SOL
    {94, 97, 98, 99, 100, 219},    // 12 CHAT-COCAT
    {102, 105, 106, 107, 108, 220},  // 13 CHAT-H2
    {110, 113, 114, 115, 116, 221},  // 14 CHAT-EDONOR
    {118, 120, 121, 122, 123, 222},  // 15 CHAT-SPON
    {125, 127, 128, 129, 0, 223},  // 16 DEACT-POISON
    {131, 133, 134, 135, 0, 224},  // 17 DEACT-COCAT
    {137, 139, 140, 141, 0, 225},  // 18 DEACT-MON
    {143, 145, 146, 147, 0, 226},  // 19 DEACT-EDONOR
    {149, 151, 152, 153, 0, 227},  // 20 DEACT-H2
    {155, 156, 157, 158, 0, 228},  // 21 DEACT-SPON
    {160, 162, 163, 164, 0, 229},  // 22 COCAT-POISON
    {166, 168, 169, 170, 0, 230},  // 23 FSINH-H2
    {172, 174, 175, 176, 0, 231},  // 24 RSINH-H2
    {178, 180, 181, 182, 0, 232},  // 25 FSINH-POISON
    {184, 186, 187, 188, 0, 233},  // 26 RSINH-POISON
    {190, 193, 194, 195, 0, 234},  // 27 TDB-POLY
    {200, 203, 204, 205, 0, 207},  // 28 ATACT-PROP (its TREF word precedes those of kinds 1-27)
    {0, 237, 238, 239, 0, 240},    // 29 site formation (no keyword, no count word)
}};
}  // namespace zn

// Ionic model (CRXNIO, 155 words; word 14 is never written).
namespace io {
inline constexpr int kWords = 155;
inline constexpr std::array<int, 6> kSpeciesLists = {5, 6, 7, 8, 9, 10};  // lists A to F
inline constexpr int kPolymer = 11;         // single
inline constexpr int kMonomers = 12;        // entries' position, count two words further
inline constexpr int kMonomerSegments = 13; // integer array, one per monomer in monomer order
inline constexpr int kUnwritten = 14;

// The rate parameters of the seventeen ionic reaction kinds: the words of
// the pre-exponential factor, activation energy, their reverse, the
// reference temperature and the integer coefficients or real order (0: the
// kind has none).  Kinds 8, 9 and 13 are sparse lists: key words (type,
// chain end segment, second type, fourth member) and the word whose next
// IPACK element is the entry count.
struct IonicKindWords {
  int k0, e, k0r, er, tref, nu, nu2, order;
  int type, segment, type2, fourth, count;  // sparse kinds
};
inline constexpr std::array<IonicKindWords, 18> kKind = {{
    {},
    {17, 18, 19, 20, 22, 21, 0, 0, 0, 0, 0, 0, 0},        //  1 INIT-DISSOC (a, b), n
    {27, 28, 29, 30, 33, 31, 32, 0, 0, 0, 0, 0, 0},       //  2 ionization (s, b, c), νC, νX
    {37, 38, 0, 0, 39, 0, 0, 0, 0, 0, 0, 0, 0},           //  3 P0 initiation (s, M)
    {44, 45, 0, 0, 47, 46, 0, 0, 0, 0, 0, 0, 0},          //  4 direct initiation (s, b, M), ν4
    {51, 52, 0, 0, 53, 0, 0, 0, 0, 0, 0, 0, 0},           //  5 re-initiation (s, M)
    {58, 59, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 0},           //  6 propagation (s, m, M)
    {63, 64, 145, 146, 65, 143, 0, 0, 0, 0, 0, 0, 0},     //  7 ASSOCIATION (s, m)
    {72, 73, 0, 0, 74, 0, 0, 0, 68, 69, 70, 71, 75},      //  8 chain-chain exchange
    {81, 82, 83, 84, 86, 85, 0, 0, 77, 78, 79, 80, 87},   //  9 agent exchange, ν9
    {91, 92, 93, 94, 96, 95, 0, 0, 0, 0, 0, 0, 0},        // 10 spontaneous exchange (s, m, s2), ν10
    {100, 101, 0, 0, 102, 0, 0, 0, 0, 0, 0, 0, 0},        // 11 spontaneous transfer (s, m)
    {107, 108, 0, 0, 109, 0, 0, 0, 0, 0, 0, 0, 0},        // 12 transfer to monomer (s, m, M)
    {116, 117, 0, 0, 118, 0, 0, 0, 112, 113, 114, 115, 119},  // 13 monomer-assisted exchange
    {123, 124, 0, 0, 126, 0, 0, 125, 0, 0, 0, 0, 0},      // 14 transfer to agent (s, m, e), order
    {130, 131, 0, 0, 133, 132, 0, 0, 0, 0, 0, 0, 0},      // 15 counter-ion termination (s, m), ν15
    {138, 139, 0, 0, 141, 0, 0, 140, 0, 0, 0, 0, 0},      // 16 agent termination (s, m, f), order
    {150, 151, 152, 153, 154, 0, 0, 0, 0, 0, 0, 0, 0},    // 17 COUPLING (s, s2, s3)
}};
}  // namespace io

// Step-growth model (CRXNSG, 48 words).  The reaction generator's input
// items are the host's own (opaque to the framework): at IPACK(p) lies the
// position of entry 1 of the item's values, or a count.
namespace sg {
inline constexpr int kWords = 48;
// User power-law reactions.
inline constexpr int kStoicNumbers = 12;        // integer array: STOIC reaction numbers
inline constexpr int kStoicCoefficients = 13;   // RPACK position (NCOMP per reaction), then NU
inline constexpr int kRateConNumbers = 14;      // integer array: RATE-CON reaction numbers
inline constexpr int kRateConValues = 15;       // real array: all k0, then all E, then all b
inline constexpr int kRateConCount = 16;        // NRC
inline constexpr int kPowlawNumbers = 17;       // integer array: POWLAW-EXP reaction numbers
inline constexpr int kPowlawExponents = 18;     // real array, NCOMP per entry
inline constexpr int kPowlawCount = 19;         // NPE
inline constexpr int kPowlawMultipliers = 42;   // integer array, one per RATE-CON entry
inline constexpr int kPowlawReferenceT = 48;    // real array, one per RATE-CON entry
// SPECIES, REAC-GRP and SPEC-GRP.
inline constexpr int kPolymer = 20;             // single
inline constexpr int kOligomers = 36;           // position of the entries; count at p(36) - 1
inline constexpr int kGroupIds = 29;            // position; two words per group
inline constexpr int kGroupTypes = 30;          // position; one word per group
inline constexpr int kGroupCount = 31;          // NGin
inline constexpr int kSpecGrpComponents = 32;   // position; one word per entry
inline constexpr int kSpecGrpGroups = 33;       // position; two words per entry
inline constexpr int kSpecGrpCounts = 34;       // position; one word per entry
inline constexpr int kSpecGrpCount = 35;        // number of entries
// RXN-SET: positions of entry 1's value (strides 1 or 2 words).
inline constexpr int kAttackSpecies = 21;       // NUCL-SPEC, component or 0
inline constexpr int kAttackGroups = 22;        // A-ELEC-GRP, two words
inline constexpr int kVictimElecSpecies = 23;   // component or 0
inline constexpr int kVictimNuclGroups = 24;    // V-NUCL-GRP, two words
inline constexpr int kVictimElecGroups = 44;    // two words
inline constexpr int kVictimNuclSpecies = 45;   // component or 0
inline constexpr int kSetLists = 46;            // position of (count, position) pairs, then NRS
// SG-RATE-CON: set k is entry k.
inline constexpr int kSetSpecies = 25;          // position; catalyst component or 0
inline constexpr int kSetGroups = 26;           // position; two words per set
inline constexpr int kSetRateValues = 27;       // real array: k0, E, b of the sets
inline constexpr int kSetMultipliers = 28;      // position of the multiplier indices, then NSC
inline constexpr int kSetReferenceT = 47;       // real array, one per set
inline constexpr int kFurtherComponents = 43;   // list
}  // namespace sg

// Segment-based model (CRXNSB, 35 words).
namespace sb {
inline constexpr int kWords = 35;
// A matrix (STOIC, POWLAW-EXP) is four words: the IPACK position of the
// reaction number of each row, the row length, the RPACK position of the
// first coefficient and the number of rows; rows follow one another.
inline constexpr int kStoicNumbers = 2;      // integer array: reaction number per row
inline constexpr int kStoicRowLength = 3;    // single
inline constexpr int kStoicMatrix = 4;       // RPACK position, then the number of reactions
inline constexpr int kConcentrationBasis = 9;
inline constexpr int kSegmentBasis = 11;
inline constexpr int kRatePhase = 12;
inline constexpr int kReferenceTemperature = 13;  // RPACK scalar
// RATE-CON, one entry per reaction number: k0, E (J/kmol) and the
// temperature exponent n, then the number of entries.
inline constexpr int kRateConNumbers = 19;       // integer array: reaction number per entry
inline constexpr int kPreExponential = 20;       // real array
inline constexpr int kActivationEnergy = 21;     // real array
inline constexpr int kTemperatureExponent = 22;  // RPACK position, then the number of entries
inline constexpr int kPowlawNumbers = 23;        // integer array: reaction number per row
inline constexpr int kPowlawRowLength = 24;      // single
inline constexpr int kPowlawExponents = 25;      // RPACK position, then the number of rows
inline constexpr int kPolymer = 26;
}  // namespace sb

// ---------------------------------------------------------------------------
// The item descriptions, word by word.

namespace detail {
using S = Shape;
constexpr LayoutItem item(int w, int p, Shape s) {
  return LayoutItem{static_cast<std::int16_t>(w), static_cast<std::int16_t>(p), s};
}
}  // namespace detail

// Free-radical layout.
inline constexpr auto kFreeRadicalItems = [] {
  using detail::item;
  using detail::S;
  return std::array{
      item(1, 1, S::Flag),
      // species
      item(2, 1, S::List), item(3, 3, S::List), item(4, 5, S::List), item(5, 7, S::List),
      item(6, 9, S::List), item(7, 11, S::List), item(8, 13, S::List), item(9, 15, S::Single),
      item(10, 16, S::Opaque),
      // K0, EACT, VACT of the 14 types (TREF below)
      item(11, 17, S::RealArray), item(12, 18, S::RealArray), item(13, 19, S::RealArray),
      item(19, 27, S::RealArray), item(20, 28, S::RealArray), item(21, 29, S::RealArray),
      item(27, 37, S::RealArray), item(28, 38, S::RealArray), item(29, 39, S::RealArray),
      item(32, 44, S::RealArray), item(33, 45, S::RealArray), item(34, 46, S::RealArray),
      item(38, 52, S::RealArray), item(39, 53, S::RealArray), item(40, 54, S::RealArray),
      item(44, 60, S::RealArray), item(45, 61, S::RealArray), item(46, 62, S::RealArray),
      item(50, 68, S::RealArray), item(51, 69, S::RealArray), item(52, 70, S::RealArray),
      item(56, 76, S::RealArray), item(57, 77, S::RealArray), item(58, 78, S::RealArray),
      item(62, 84, S::RealArray), item(63, 85, S::RealArray), item(64, 86, S::RealArray),
      item(67, 91, S::RealArray), item(68, 92, S::RealArray), item(69, 93, S::RealArray),
      item(73, 99, S::RealArray), item(74, 100, S::RealArray), item(75, 101, S::RealArray),
      item(79, 107, S::RealArray), item(80, 108, S::RealArray), item(81, 109, S::RealArray),
      item(85, 115, S::RealArray), item(86, 116, S::RealArray), item(87, 117, S::RealArray),
      item(91, 123, S::RealArray), item(92, 124, S::RealArray), item(93, 125, S::RealArray),
      // TREF of the 14 types
      item(130, 22, S::RealArray), item(131, 32, S::RealArray), item(132, 40, S::RealArray),
      item(133, 47, S::RealArray), item(134, 55, S::RealArray), item(135, 63, S::RealArray),
      item(136, 71, S::RealArray), item(137, 79, S::RealArray), item(138, 87, S::RealArray),
      item(139, 94, S::RealArray), item(140, 102, S::RealArray), item(141, 110, S::RealArray),
      item(142, 118, S::RealArray), item(143, 126, S::RealArray),
      // initiation efficiencies and radicals per event
      item(14, 20, S::RealArray), item(15, 21, S::IntArray), item(22, 30, S::RealArray),
      item(23, 31, S::IntArray),
      // the host's items
      item(16, 23, S::Opaque2), item(17, 25, S::Opaque), item(18, 26, S::Opaque),
      item(24, 33, S::Opaque2), item(25, 35, S::Opaque), item(26, 36, S::Opaque),
      item(30, 41, S::Opaque2), item(31, 43, S::Opaque),
      item(35, 48, S::Opaque2), item(36, 50, S::Opaque), item(37, 51, S::Opaque),
      item(41, 56, S::Opaque2), item(42, 58, S::Opaque), item(43, 59, S::Opaque),
      item(47, 64, S::Opaque2), item(48, 66, S::Opaque), item(49, 67, S::Opaque),
      item(53, 72, S::Opaque2), item(54, 74, S::Opaque), item(55, 75, S::Opaque),
      item(59, 80, S::Opaque2), item(60, 82, S::Opaque), item(61, 83, S::Opaque),
      item(65, 88, S::Opaque2), item(66, 90, S::Opaque),
      item(70, 95, S::Opaque2), item(71, 97, S::Opaque), item(72, 98, S::Opaque),
      item(76, 103, S::Opaque2), item(77, 105, S::Opaque), item(78, 106, S::Opaque),
      item(82, 111, S::Opaque2), item(83, 113, S::Opaque), item(84, 114, S::Opaque),
      item(88, 119, S::Opaque2), item(89, 121, S::Opaque), item(90, 122, S::Opaque),
      item(94, 127, S::Opaque2), item(95, 129, S::Opaque),
      // INIT-SP orders, gel-effect entries, switches
      item(96, 130, S::RealArray), item(97, 131, S::RealArray), item(98, 132, S::RealArray),
      item(99, 134, S::IntArray), item(100, 135, S::IntArray), item(101, 136, S::IntArray),
      item(102, 137, S::PositionCount), item(103, 139, S::Opaque),
      item(104, 140, S::Single), item(105, 141, S::Single), item(106, 142, S::Single),
      item(107, 143, S::Single), item(108, 1, S::RpackScalar),
      item(109, 144, S::Opaque), item(110, 145, S::Opaque), item(111, 146, S::Opaque),
      item(112, 147, S::Opaque), item(113, 148, S::Opaque), item(114, 150, S::Opaque2),
      item(115, 152, S::Opaque), item(116, 153, S::Opaque), item(117, 154, S::Opaque),
      item(118, 155, S::Opaque), item(119, 156, S::Opaque), item(120, 158, S::Opaque2),
      item(121, 160, S::Opaque), item(122, 161, S::Opaque2), item(123, 163, S::Opaque),
      item(124, 164, S::Opaque), item(125, 165, S::Opaque2), item(126, 167, S::Opaque),
      item(127, 168, S::Opaque2), item(128, 170, S::Opaque),
      item(129, 171, S::IntArray),  // monomer-to-segment map
      item(144, 149, S::Opaque), item(145, 157, S::Opaque),
  };
}();

// Emulsion layout.
inline constexpr auto kEmulsionItems = [] {
  using detail::item;
  using detail::S;
  return std::array{
      item(1, 1, S::Flag),
      item(2, 1, S::List), item(3, 3, S::List), item(4, 5, S::List), item(5, 7, S::List),
      item(6, 9, S::List), item(7, 11, S::List), item(8, 13, S::List),
      item(162, 15, S::List), item(163, 17, S::Single), item(9, 18, S::Single),
      item(10, 19, S::Single),
      item(111, 148, S::RealArray), item(112, 149, S::RealArray), item(113, 150, S::RealArray),
      item(114, 152, S::IntArray), item(115, 153, S::IntArray), item(116, 154, S::IntArray),
      item(117, 155, S::PositionCount), item(118, 157, S::Single),
      item(123, 1, S::RpackScalar), item(145, 4, S::RpackScalar), item(146, 5, S::RpackScalar),
      item(148, 6, S::RpackScalar), item(149, 7, S::RpackScalar), item(154, 10, S::RpackScalar),
      item(155, 11, S::RpackScalar), item(151, 8, S::RpackScalar), item(152, 9, S::RpackScalar),
      item(157, 195, S::IntArray), item(158, 196, S::RealArray),
      item(159, 197, S::PositionCount), item(161, 200, S::RealArray),
      item(164, 2, S::RpackScalar), item(165, 3, S::RpackScalar), item(191, 158, S::Single),
      item(193, 234, S::IntArray),
      // reaction groups: phase codes, K0, EACT, VACT, [efficiency, radicals], blocks, TREF
      item(11, 20, S::IntArray), item(13, 22, S::RealArray), item(14, 23, S::RealArray),
      item(15, 24, S::RealArray), item(16, 25, S::RealArray), item(17, 26, S::IntArray),
      item(18, 28, S::PositionCount), item(194, 27, S::RealArray),
      item(19, 30, S::IntArray), item(22, 33, S::RealArray), item(23, 34, S::RealArray),
      item(24, 35, S::RealArray), item(25, 36, S::RealArray), item(26, 37, S::IntArray),
      item(27, 39, S::PositionCount), item(195, 38, S::RealArray),
      item(28, 41, S::IntArray), item(31, 44, S::RealArray), item(32, 45, S::RealArray),
      item(33, 46, S::RealArray), item(34, 48, S::PositionCount), item(196, 47, S::RealArray),
      item(166, 202, S::IntArray), item(169, 205, S::RealArray), item(170, 206, S::RealArray),
      item(171, 207, S::RealArray), item(172, 208, S::RealArray), item(173, 209, S::IntArray),
      item(174, 211, S::PositionCount), item(210, 210, S::RealArray),
      item(182, 224, S::IntArray), item(185, 227, S::RealArray), item(186, 228, S::RealArray),
      item(187, 229, S::RealArray), item(188, 231, S::PositionCount), item(211, 230, S::RealArray),
      item(178, 216, S::RealArray), item(179, 217, S::RealArray), item(180, 218, S::RealArray),
      item(189, 219, S::RealArray), item(190, 220, S::IntArray), item(212, 221, S::RealArray),
      item(35, 50, S::IntArray), item(37, 52, S::RealArray), item(38, 53, S::RealArray),
      item(39, 54, S::RealArray), item(40, 56, S::PositionCount), item(197, 55, S::RealArray),
      item(41, 58, S::IntArray), item(44, 61, S::RealArray), item(45, 62, S::RealArray),
      item(46, 63, S::RealArray), item(47, 65, S::PositionCount), item(198, 64, S::RealArray),
      item(48, 67, S::IntArray), item(51, 70, S::RealArray), item(52, 71, S::RealArray),
      item(53, 72, S::RealArray), item(54, 74, S::PositionCount), item(199, 73, S::RealArray),
      item(55, 76, S::IntArray), item(58, 79, S::RealArray), item(59, 80, S::RealArray),
      item(60, 81, S::RealArray), item(61, 83, S::PositionCount), item(200, 82, S::RealArray),
      item(62, 85, S::IntArray), item(65, 88, S::RealArray), item(66, 89, S::RealArray),
      item(67, 90, S::RealArray), item(68, 92, S::PositionCount), item(201, 91, S::RealArray),
      item(69, 94, S::IntArray), item(72, 97, S::RealArray), item(73, 98, S::RealArray),
      item(74, 99, S::RealArray), item(75, 101, S::PositionCount), item(202, 100, S::RealArray),
      item(76, 103, S::IntArray), item(78, 105, S::RealArray), item(79, 106, S::RealArray),
      item(80, 107, S::RealArray), item(81, 109, S::PositionCount), item(203, 108, S::RealArray),
      item(82, 111, S::IntArray), item(85, 114, S::RealArray), item(86, 115, S::RealArray),
      item(87, 116, S::RealArray), item(88, 118, S::PositionCount), item(204, 117, S::RealArray),
      item(89, 120, S::IntArray), item(92, 123, S::RealArray), item(93, 124, S::RealArray),
      item(94, 125, S::RealArray), item(95, 127, S::PositionCount), item(205, 126, S::RealArray),
      item(96, 129, S::IntArray), item(99, 132, S::RealArray), item(100, 133, S::RealArray),
      item(101, 134, S::RealArray), item(102, 136, S::PositionCount), item(206, 135, S::RealArray),
      item(103, 138, S::IntArray), item(106, 141, S::RealArray), item(107, 142, S::RealArray),
      item(108, 143, S::RealArray), item(109, 145, S::PositionCount), item(207, 144, S::RealArray),
      // the host's items
      item(12, 21, S::Opaque), item(20, 31, S::Opaque), item(21, 32, S::Opaque), item(29, 42, S::Opaque),
      item(30, 43, S::Opaque), item(36, 51, S::Opaque), item(42, 59, S::Opaque), item(43, 60, S::Opaque),
      item(49, 68, S::Opaque), item(50, 69, S::Opaque), item(56, 77, S::Opaque), item(57, 78, S::Opaque),
      item(63, 86, S::Opaque), item(64, 87, S::Opaque), item(70, 95, S::Opaque), item(71, 96, S::Opaque),
      item(77, 104, S::Opaque), item(83, 112, S::Opaque), item(84, 113, S::Opaque),
      item(90, 121, S::Opaque), item(91, 122, S::Opaque), item(97, 130, S::Opaque),
      item(98, 131, S::Opaque), item(104, 139, S::Opaque), item(105, 140, S::Opaque),
      item(110, 147, S::Opaque), item(119, 159, S::Opaque), item(120, 160, S::Opaque),
      item(121, 161, S::Opaque), item(122, 162, S::Opaque), item(124, 163, S::Opaque),
      item(125, 164, S::Opaque), item(126, 165, S::Opaque), item(127, 166, S::Opaque),
      item(128, 167, S::Opaque), item(129, 168, S::Opaque), item(130, 170, S::Opaque),
      item(131, 172, S::Opaque), item(132, 173, S::Opaque), item(133, 174, S::Opaque),
      item(134, 175, S::Opaque), item(135, 176, S::Opaque), item(136, 177, S::Opaque),
      item(137, 179, S::Opaque), item(138, 181, S::Opaque), item(139, 182, S::Opaque),
      item(140, 184, S::Opaque), item(141, 185, S::Opaque), item(142, 186, S::Opaque),
      item(143, 188, S::Opaque), item(144, 189, S::Opaque), item(147, 191, S::Opaque),
      item(150, 192, S::Opaque), item(153, 193, S::Opaque), item(156, 194, S::Opaque),
      item(160, 199, S::Opaque), item(167, 203, S::Opaque), item(168, 204, S::Opaque),
      item(175, 213, S::Opaque), item(176, 214, S::Opaque), item(177, 215, S::Opaque),
      item(181, 222, S::Opaque), item(183, 225, S::Opaque), item(184, 226, S::Opaque),
      item(192, 233, S::Opaque), item(208, 169, S::Opaque), item(209, 178, S::Opaque),
      item(213, 236, S::Opaque), item(214, 237, S::Opaque), item(215, 238, S::Opaque),
      item(216, 239, S::Opaque),
  };
}();

// Ziegler-Natta layout.
inline constexpr auto kZieglerNattaItems = [] {
  using detail::item;
  using detail::S;
  return std::array{
      item(1, 1, S::Flag), item(2, 1, S::Opaque), item(3, 2, S::Opaque), item(4, 1, S::Alias),
      item(5, 5, S::List), item(6, 7, S::List), item(7, 9, S::List), item(8, 11, S::List),
      item(9, 13, S::List), item(10, 15, S::List), item(11, 17, S::List), item(12, 19, S::List),
      item(13, 21, S::Single), item(14, 22, S::List), item(197, 24, S::List),
      item(199, 263, S::IntArray), item(242, 3, S::List),
      // kinds 1 .. 28: count, K0, EACT, ORD, [fourth], TREF, the host's words
      item(15, 26, S::Single), item(17, 28, S::RealArray), item(18, 29, S::RealArray),
      item(19, 30, S::RealArray), item(208, 31, S::RealArray), item(16, 27, S::Opaque),
      item(20, 32, S::Opaque),
      item(21, 34, S::Single), item(24, 37, S::RealArray), item(25, 38, S::RealArray),
      item(26, 39, S::RealArray), item(209, 40, S::RealArray), item(22, 35, S::Opaque),
      item(23, 36, S::Opaque), item(27, 41, S::Opaque),
      item(28, 43, S::Single), item(31, 46, S::RealArray), item(32, 47, S::RealArray),
      item(33, 48, S::RealArray), item(210, 49, S::RealArray), item(29, 44, S::Opaque),
      item(30, 45, S::Opaque), item(34, 50, S::Opaque),
      item(35, 52, S::Single), item(38, 55, S::RealArray), item(39, 56, S::RealArray),
      item(40, 57, S::RealArray), item(211, 58, S::RealArray), item(36, 53, S::Opaque),
      item(37, 54, S::Opaque), item(41, 59, S::Opaque),
      item(42, 61, S::Single), item(45, 64, S::RealArray), item(46, 65, S::RealArray),
      item(47, 66, S::RealArray), item(212, 67, S::RealArray), item(43, 62, S::Opaque),
      item(44, 63, S::Opaque), item(48, 68, S::Opaque),
      item(49, 70, S::Single), item(51, 72, S::RealArray), item(52, 73, S::RealArray),
      item(53, 74, S::RealArray), item(213, 75, S::RealArray), item(50, 71, S::Opaque),
      item(54, 76, S::Opaque),
      item(55, 78, S::Single), item(58, 81, S::RealArray), item(59, 82, S::RealArray),
      item(60, 83, S::RealArray), item(214, 84, S::RealArray), item(56, 79, S::Opaque),
      item(57, 80, S::Opaque), item(61, 85, S::Opaque),
      item(62, 87, S::Single), item(65, 90, S::RealArray), item(66, 91, S::RealArray),
      item(67, 92, S::RealArray), item(68, 93, S::RealArray), item(215, 94, S::RealArray),
      item(63, 88, S::Opaque), item(64, 89, S::Opaque), item(69, 95, S::Opaque),
      item(70, 97, S::Single), item(73, 100, S::RealArray), item(74, 101, S::RealArray),
      item(75, 102, S::RealArray), item(76, 103, S::RealArray), item(216, 104, S::RealArray),
      item(71, 98, S::Opaque), item(72, 99, S::Opaque), item(77, 105, S::Opaque),
      item(78, 107, S::Single), item(81, 110, S::RealArray), item(82, 111, S::RealArray),
      item(83, 112, S::RealArray), item(84, 113, S::RealArray), item(217, 114, S::RealArray),
      item(79, 108, S::Opaque), item(80, 109, S::Opaque), item(85, 115, S::Opaque),
      item(86, 117, S::Single), item(89, 120, S::RealArray), item(90, 121, S::RealArray),
      item(91, 122, S::RealArray), item(92, 123, S::RealArray), item(218, 124, S::RealArray),
      item(87, 118, S::Opaque), item(88, 119, S::Opaque), item(93, 125, S::Opaque),
      item(94, 127, S::Single), item(97, 130, S::RealArray), item(98, 131, S::RealArray),
      item(99, 132, S::RealArray), item(100, 133, S::RealArray), item(219, 134, S::RealArray),
      item(95, 128, S::Opaque), item(96, 129, S::Opaque), item(101, 135, S::Opaque),
      item(102, 137, S::Single), item(105, 140, S::RealArray), item(106, 141, S::RealArray),
      item(107, 142, S::RealArray), item(108, 143, S::RealArray), item(220, 144, S::RealArray),
      item(103, 138, S::Opaque), item(104, 139, S::Opaque), item(109, 145, S::Opaque),
      item(110, 147, S::Single), item(113, 150, S::RealArray), item(114, 151, S::RealArray),
      item(115, 152, S::RealArray), item(116, 153, S::RealArray), item(221, 154, S::RealArray),
      item(111, 148, S::Opaque), item(112, 149, S::Opaque), item(117, 155, S::Opaque),
      item(118, 157, S::Single), item(120, 159, S::RealArray), item(121, 160, S::RealArray),
      item(122, 161, S::RealArray), item(123, 162, S::RealArray), item(222, 163, S::RealArray),
      item(119, 158, S::Opaque), item(124, 164, S::Opaque),
      item(125, 166, S::Single), item(127, 168, S::RealArray), item(128, 169, S::RealArray),
      item(129, 170, S::RealArray), item(223, 171, S::RealArray), item(126, 167, S::Opaque),
      item(130, 172, S::Opaque),
      item(131, 174, S::Single), item(133, 176, S::RealArray), item(134, 177, S::RealArray),
      item(135, 178, S::RealArray), item(224, 179, S::RealArray), item(132, 175, S::Opaque),
      item(136, 180, S::Opaque),
      item(137, 182, S::Single), item(139, 184, S::RealArray), item(140, 185, S::RealArray),
      item(141, 186, S::RealArray), item(225, 187, S::RealArray), item(138, 183, S::Opaque),
      item(142, 188, S::Opaque),
      item(143, 190, S::Single), item(145, 192, S::RealArray), item(146, 193, S::RealArray),
      item(147, 194, S::RealArray), item(226, 195, S::RealArray), item(144, 191, S::Opaque),
      item(148, 196, S::Opaque),
      item(149, 198, S::Single), item(151, 200, S::RealArray), item(152, 201, S::RealArray),
      item(153, 202, S::RealArray), item(227, 203, S::RealArray), item(150, 199, S::Opaque),
      item(154, 204, S::Opaque),
      item(155, 206, S::Single), item(156, 207, S::RealArray), item(157, 208, S::RealArray),
      item(158, 209, S::RealArray), item(228, 210, S::RealArray), item(159, 211, S::Opaque),
      item(160, 213, S::Single), item(162, 215, S::RealArray), item(163, 216, S::RealArray),
      item(164, 217, S::RealArray), item(229, 218, S::RealArray), item(161, 214, S::Opaque),
      item(165, 219, S::Opaque),
      item(166, 221, S::Single), item(168, 223, S::RealArray), item(169, 224, S::RealArray),
      item(170, 225, S::RealArray), item(230, 226, S::RealArray), item(167, 222, S::Opaque),
      item(171, 227, S::Opaque),
      item(172, 229, S::Single), item(174, 231, S::RealArray), item(175, 232, S::RealArray),
      item(176, 233, S::RealArray), item(231, 234, S::RealArray), item(173, 230, S::Opaque),
      item(177, 235, S::Opaque),
      item(178, 237, S::Single), item(180, 239, S::RealArray), item(181, 240, S::RealArray),
      item(182, 241, S::RealArray), item(232, 242, S::RealArray), item(179, 238, S::Opaque),
      item(183, 243, S::Opaque),
      item(184, 245, S::Single), item(186, 247, S::RealArray), item(187, 248, S::RealArray),
      item(188, 249, S::RealArray), item(233, 250, S::RealArray), item(185, 246, S::Opaque),
      item(189, 251, S::Opaque),
      item(190, 253, S::Single), item(193, 256, S::RealArray), item(194, 257, S::RealArray),
      item(195, 258, S::RealArray), item(234, 259, S::RealArray), item(191, 254, S::Opaque),
      item(192, 255, S::Opaque), item(196, 260, S::Opaque), item(198, 262, S::Opaque),
      item(200, 265, S::Single), item(203, 268, S::RealArray), item(204, 269, S::RealArray),
      item(205, 270, S::RealArray), item(207, 271, S::RealArray), item(201, 266, S::Opaque),
      item(202, 267, S::Opaque), item(206, 272, S::Opaque),
      // kind 29: no count word
      item(237, 276, S::RealArray), item(238, 277, S::RealArray), item(239, 278, S::RealArray),
      item(240, 279, S::RealArray), item(235, 274, S::Opaque), item(236, 275, S::Opaque),
      item(241, 280, S::Opaque),
  };
}();

// Ionic layout.  Word 14 is never written.
inline constexpr auto kIonicItems = [] {
  using detail::item;
  using detail::S;
  return std::array{
      item(1, 1, S::Flag), item(2, 1, S::Opaque), item(3, 2, S::Opaque), item(4, 1, S::Alias),
      item(5, 3, S::List), item(6, 5, S::List), item(7, 7, S::List), item(8, 9, S::List),
      item(9, 11, S::List), item(10, 13, S::List), item(11, 15, S::Single),
      item(12, 16, S::MonomerItem), item(13, 17, S::IntArray),
      // INIT-DISSOC: reals, the association number at word 21
      item(17, 21, S::RealArray), item(18, 22, S::RealArray), item(19, 23, S::RealArray),
      item(20, 24, S::RealArray), item(21, 25, S::IntArray), item(22, 26, S::RealArray),
      // rate parameters read by the core (integers at words 31, 32, 46, 95, 132, 143)
      item(27, 32, S::RealArray), item(28, 33, S::RealArray), item(29, 34, S::RealArray),
      item(30, 35, S::RealArray), item(31, 36, S::IntArray), item(32, 37, S::IntArray),
      item(33, 38, S::RealArray), item(37, 43, S::RealArray), item(38, 44, S::RealArray),
      item(39, 45, S::RealArray), item(44, 51, S::RealArray), item(45, 52, S::RealArray),
      item(46, 53, S::IntArray), item(47, 54, S::RealArray), item(51, 59, S::RealArray),
      item(52, 60, S::RealArray), item(53, 61, S::RealArray), item(58, 67, S::RealArray),
      item(59, 68, S::RealArray), item(60, 69, S::RealArray), item(63, 74, S::RealArray),
      item(64, 75, S::RealArray), item(65, 79, S::RealArray), item(91, 108, S::RealArray),
      item(92, 109, S::RealArray), item(93, 110, S::RealArray), item(94, 111, S::RealArray),
      item(95, 112, S::IntArray), item(96, 113, S::RealArray), item(100, 118, S::RealArray),
      item(101, 119, S::RealArray), item(102, 120, S::RealArray), item(107, 126, S::RealArray),
      item(108, 127, S::RealArray), item(109, 128, S::RealArray), item(123, 144, S::RealArray),
      item(124, 145, S::RealArray), item(125, 146, S::RealArray), item(126, 147, S::RealArray),
      item(130, 152, S::RealArray), item(131, 153, S::RealArray), item(132, 154, S::IntArray),
      item(133, 155, S::RealArray), item(138, 161, S::RealArray), item(139, 162, S::RealArray),
      item(140, 163, S::RealArray), item(141, 164, S::RealArray), item(143, 78, S::IntArray),
      item(145, 76, S::RealArray), item(146, 77, S::RealArray), item(150, 170, S::RealArray),
      item(151, 171, S::RealArray), item(152, 172, S::RealArray), item(153, 173, S::RealArray),
      item(154, 174, S::RealArray),
      // sparse parameter lists handed to the mechanism: integer keys, real
      // values, and a last word whose next IPACK word is the entry count
      item(68, 83, S::IntArray), item(69, 84, S::IntArray), item(70, 85, S::IntArray),
      item(71, 86, S::IntArray), item(72, 87, S::RealArray), item(73, 88, S::RealArray),
      item(74, 89, S::RealArray), item(75, 90, S::PositionCount),
      item(77, 93, S::IntArray), item(78, 94, S::IntArray), item(79, 95, S::IntArray),
      item(80, 96, S::IntArray), item(81, 97, S::RealArray), item(82, 98, S::RealArray),
      item(83, 99, S::RealArray), item(84, 100, S::RealArray), item(85, 101, S::IntArray),
      item(86, 102, S::RealArray), item(87, 103, S::PositionCount),
      item(112, 132, S::IntArray), item(113, 133, S::IntArray), item(114, 134, S::IntArray),
      item(115, 135, S::IntArray), item(116, 136, S::RealArray), item(117, 137, S::RealArray),
      item(118, 138, S::RealArray), item(119, 139, S::PositionCount),
      // the host's items
      item(15, 19, S::Opaque), item(16, 20, S::Opaque), item(23, 27, S::Opaque), item(24, 29, S::Opaque),
      item(25, 30, S::Opaque), item(26, 31, S::Opaque), item(34, 39, S::Opaque), item(35, 41, S::Opaque),
      item(36, 42, S::Opaque), item(40, 46, S::Opaque), item(41, 48, S::Opaque), item(42, 49, S::Opaque),
      item(43, 50, S::Opaque), item(48, 55, S::Opaque), item(49, 57, S::Opaque), item(50, 58, S::Opaque),
      item(54, 62, S::Opaque), item(55, 64, S::Opaque), item(56, 65, S::Opaque), item(57, 66, S::Opaque),
      item(61, 70, S::Opaque), item(62, 72, S::Opaque), item(66, 80, S::Opaque), item(67, 82, S::Opaque),
      item(76, 92, S::Opaque), item(88, 105, S::Opaque), item(89, 106, S::Opaque),
      item(90, 107, S::Opaque), item(97, 114, S::Opaque), item(98, 116, S::Opaque),
      item(99, 117, S::Opaque), item(103, 121, S::Opaque), item(104, 123, S::Opaque),
      item(105, 124, S::Opaque), item(106, 125, S::Opaque), item(110, 129, S::Opaque),
      item(111, 131, S::Opaque), item(120, 141, S::Opaque), item(121, 142, S::Opaque),
      item(122, 143, S::Opaque), item(127, 148, S::Opaque), item(128, 150, S::Opaque),
      item(129, 151, S::Opaque), item(134, 156, S::Opaque), item(135, 158, S::Opaque),
      item(136, 159, S::Opaque), item(137, 160, S::Opaque), item(142, 165, S::Opaque),
      item(144, 73, S::Opaque), item(147, 167, S::Opaque), item(148, 168, S::Opaque),
      item(149, 169, S::Opaque), item(155, 175, S::Opaque),
  };
}();

// Step-growth layout.
inline constexpr auto kStepGrowthItems = [] {
  using detail::item;
  using detail::S;
  return std::array{
      item(1, 1, S::Flag),
      // user routines: numbers of integer and real parameters, their
      // positions, work sizes (kinetics 2, 3, 8, 9; rate constants 4, 5, 10,
      // 11; liquid composition 39, 40, 37, 38; work 6, 7; multipliers 41)
      item(2, 1, S::Single), item(3, 2, S::Single), item(4, 3, S::Single), item(5, 4, S::Single),
      item(6, 7, S::Single), item(7, 8, S::Single), item(8, 11, S::IntArray),
      item(9, 13, S::RealArray), item(10, 15, S::IntArray), item(11, 17, S::RealArray),
      item(37, 19, S::IntArray), item(38, 21, S::RealArray), item(39, 5, S::Single),
      item(40, 6, S::Single), item(41, 9, S::Single),
      // user power-law reactions
      item(12, 22, S::IntArray), item(13, 24, S::PositionCount), item(14, 26, S::IntArray),
      item(15, 27, S::RealArray), item(16, 32, S::Single), item(17, 33, S::IntArray),
      item(18, 35, S::RealArray), item(19, 36, S::Single), item(42, 31, S::IntArray),
      // reaction-generator input and generated rate constants
      item(20, 37, S::Single), item(21, 58, S::Opaque), item(22, 59, S::Opaque),
      item(23, 60, S::Opaque), item(24, 61, S::Opaque), item(25, 49, S::Opaque),
      item(26, 50, S::Opaque), item(27, 51, S::RealArray), item(28, 55, S::PositionCount),
      item(29, 40, S::Opaque), item(30, 41, S::Opaque), item(31, 42, S::Opaque),
      item(32, 44, S::Opaque), item(33, 45, S::Opaque), item(34, 46, S::Opaque),
      item(35, 47, S::Opaque), item(36, 39, S::Opaque), item(43, 66, S::List),
      item(44, 63, S::Opaque), item(45, 62, S::Opaque), item(46, 64, S::PositionCount),
      item(47, 54, S::RealArray), item(48, 30, S::RealArray),
  };
}();

// Segment-based layout.
inline constexpr auto kSegmentBasedItems = [] {
  using detail::item;
  using detail::S;
  return std::array{
      item(1, 1, S::Flag), item(2, 4, S::IntArray), item(3, 5, S::Single),
      item(4, 6, S::PositionCount), item(5, 8, S::Opaque), item(6, 10, S::Opaque),
      item(7, 11, S::Opaque), item(8, 12, S::Opaque), item(9, 13, S::Single),
      item(10, 14, S::Opaque), item(11, 15, S::Single), item(12, 16, S::Single),
      item(13, 1, S::RpackScalar), item(14, 17, S::Opaque), item(15, 2, S::RpackScalar),
      item(16, 3, S::RpackScalar), item(17, 18, S::Opaque), item(18, 20, S::Opaque),
      item(19, 22, S::IntArray), item(20, 23, S::RealArray), item(21, 24, S::RealArray),
      item(22, 25, S::PositionCount), item(23, 27, S::IntArray), item(24, 28, S::Single),
      item(25, 29, S::PositionCount), item(26, 31, S::Single), item(27, 33, S::Opaque),
      item(28, 35, S::Opaque), item(29, 37, S::Opaque), item(30, 39, S::Opaque),
      item(31, 41, S::Opaque), item(32, 43, S::Opaque), item(33, 45, S::Opaque),
      item(34, 47, S::Opaque), item(35, 49, S::Opaque),
  };
}();

// The words of a table as its filler stores them (word w at index w-1;
// words no item names stay 0).
template <int N, std::size_t M>
constexpr std::array<i32, N> fill_values(const std::array<LayoutItem, M>& items) {
  std::array<i32, N> w{};
  for (const LayoutItem& it : items) w[static_cast<std::size_t>(it.word - 1)] = it.position;
  return w;
}

inline constexpr auto kFreeRadicalWords = fill_values<fr::kWords>(kFreeRadicalItems);
inline constexpr auto kEmulsionWords = fill_values<em::kWords>(kEmulsionItems);
inline constexpr auto kZieglerNattaWords = fill_values<zn::kWords>(kZieglerNattaItems);
inline constexpr auto kIonicWords = fill_values<io::kWords>(kIonicItems);
inline constexpr auto kStepGrowthWords = fill_values<sg::kWords>(kStepGrowthItems);
inline constexpr auto kSegmentBasedWords = fill_values<sb::kWords>(kSegmentBasedItems);

// ---------------------------------------------------------------------------
// The filled tables.  Each filler stores its table's fixed values (word 1 =
// 1) and nothing else; the ionic filler leaves word 14 unwritten.
void FRCIPP();
void EMCIPP();
void ZNCIPP();
void IOCIPP();
void SGCIPP();
void SBCIPP();

LayoutTable free_radical_table();    // VNT_CRXNFR
LayoutTable emulsion_table();        // TRV_CRXNEM
LayoutTable ziegler_natta_table();   // CRXNZN
LayoutTable ionic_table();           // CRXNIO
LayoutTable step_growth_table();     // CRXNSG
LayoutTable segment_based_table();   // CRXNSB

// The step-growth entry and mechanism store a few step-growth words again on
// every call (words 37 to 42, with the values the filler gives them).
void store_step_growth_word(int word, i32 value);

}  // namespace trv::kinetics

extern "C" {
// The emulsion layout table, exported for the host to pack emulsion sets by.
extern TRV_EXPORT_AREA std::int32_t TRV_CRXNEM[trv::kinetics::em::kWords] TRV_SYMBOL(TRV_CRXNEM);

// Fills every layout table: step growth, free radical, Ziegler-Natta,
// emulsion, segment based, ionic, in this order.
TRV_EXPORT void TRV_MLCIPP() TRV_SYMBOL(TRV_MLCIPP);
}
