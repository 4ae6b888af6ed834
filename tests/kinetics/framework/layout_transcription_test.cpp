// An independent transcription of the six layout tables, word by word, with
// the shape of the item each word locates.  It is written from the table
// descriptions alone and compared with what TRV_MLCIPP stores and with the
// item descriptions and named words of layout_tables.h: a word mistyped in
// either place shows up as a disagreement between the two.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/plex.h"
#include "host/vantry.h"
#include "hostsim/hostsim.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"

namespace {

namespace k = trv::kinetics;

// What the item at p(w) is, as far as the table's description says:
//   F  word 1, the filled flag
//   L  list: count at IPACK(p), start of the entries at IPACK(p+1)
//   S  single integer at IPACK(p)
//   A  IPACK(p) is an RPACK position (real array, or one real)
//   I  IPACK(p) is an IPACK position (integer array)
//   P  two words: a position at IPACK(p), a count at IPACK(p+1)
//   M  the ionic monomer item: position at IPACK(p), count at IPACK(p+2)
//   R  p itself is an RPACK position
//   1  one IPACK word whose use the description leaves to the model
//   2  two IPACK words whose use the description leaves to the model
//   ?  an IPACK position, its footprint not given
//   X  never written
struct Word {
  // Counts from 1, as the tables do, so the entry in a C array is at word - 1. Rows may stand in
  // any order because the tests look words up by this number; the tables group them by reaction,
  // with TREF words next to the constants they belong to.
  int word;
  // What the filler must store. For most shapes this is an IPACK position, for R an RPACK
  // position, for F the flag value 1, and for X the 0 that an unwritten word keeps.
  int value;
  // Decides how strictly a word is tested: which IPACK words it claims in the overlap test and
  // which header shapes are accepted for it. A code with no case in the agreement test's switch
  // fails there, so a new letter needs handling in both places.
  char shape;
};

// ---------------------------------------------------------------------------
// Free radical, 145 words.
constexpr Word kFreeRadical[] = {
    {1, 1, 'F'},
    // species
    {2, 1, 'L'}, {3, 3, 'L'}, {4, 5, 'L'}, {5, 7, 'L'}, {6, 9, 'L'}, {7, 11, 'L'}, {8, 13, 'L'},
    {9, 15, 'S'}, {10, 16, '?'},
    // INIT-DEC
    {11, 17, 'A'}, {12, 18, 'A'}, {13, 19, 'A'}, {130, 22, 'A'}, {14, 20, 'A'}, {15, 21, 'I'},
    {16, 23, '2'}, {17, 25, '1'}, {18, 26, '1'},
    // INIT-CAT
    {19, 27, 'A'}, {20, 28, 'A'}, {21, 29, 'A'}, {131, 32, 'A'}, {22, 30, 'A'}, {23, 31, 'I'},
    {24, 33, '2'}, {25, 35, '1'}, {26, 36, '1'},
    // INIT-SP
    {27, 37, 'A'}, {28, 38, 'A'}, {29, 39, 'A'}, {132, 40, 'A'}, {30, 41, '2'}, {31, 43, '1'},
    // CHAIN-INI
    {32, 44, 'A'}, {33, 45, 'A'}, {34, 46, 'A'}, {133, 47, 'A'}, {35, 48, '2'}, {36, 50, '1'},
    {37, 51, '1'},
    // PROPAGATION
    {38, 52, 'A'}, {39, 53, 'A'}, {40, 54, 'A'}, {134, 55, 'A'}, {41, 56, '2'}, {42, 58, '1'},
    {43, 59, '1'},
    // CHAT-MON
    {44, 60, 'A'}, {45, 61, 'A'}, {46, 62, 'A'}, {135, 63, 'A'}, {47, 64, '2'}, {48, 66, '1'},
    {49, 67, '1'},
    // CHAT-POL
    {50, 68, 'A'}, {51, 69, 'A'}, {52, 70, 'A'}, {136, 71, 'A'}, {53, 72, '2'}, {54, 74, '1'},
    {55, 75, '1'},
    // CHAT-AGENT
    {56, 76, 'A'}, {57, 77, 'A'}, {58, 78, 'A'}, {137, 79, 'A'}, {59, 80, '2'}, {60, 82, '1'},
    {61, 83, '1'},
    // CHAT-SOL
    {62, 84, 'A'}, {63, 85, 'A'}, {64, 86, 'A'}, {138, 87, 'A'}, {65, 88, '2'}, {66, 90, '1'},
    // B-SCISSION
    {67, 91, 'A'}, {68, 92, 'A'}, {69, 93, 'A'}, {139, 94, 'A'}, {70, 95, '2'}, {71, 97, '1'},
    {72, 98, '1'},
    // TERM-DIS
    {73, 99, 'A'}, {74, 100, 'A'}, {75, 101, 'A'}, {140, 102, 'A'}, {76, 103, '2'}, {77, 105, '1'},
    {78, 106, '1'},
    // TERM-COMB
    {79, 107, 'A'}, {80, 108, 'A'}, {81, 109, 'A'}, {141, 110, 'A'}, {82, 111, '2'},
    {83, 113, '1'}, {84, 114, '1'},
    // INHIBITION
    {85, 115, 'A'}, {86, 116, 'A'}, {87, 117, 'A'}, {142, 118, 'A'}, {88, 119, '2'},
    {89, 121, '1'}, {90, 122, '1'},
    // SC-BRANCH
    {91, 123, 'A'}, {92, 124, 'A'}, {93, 125, 'A'}, {143, 126, 'A'}, {94, 127, '2'},
    {95, 129, '1'},
    // INIT-SP orders, gel effect, switches
    {96, 130, 'A'}, {97, 131, 'A'}, {98, 132, 'A'}, {99, 134, 'I'}, {100, 135, 'I'},
    {101, 136, 'I'}, {102, 137, 'P'}, {103, 139, '1'}, {104, 140, 'S'}, {105, 141, 'S'},
    {106, 142, 'S'}, {107, 143, 'S'}, {108, 1, 'R'},
    {109, 144, '1'}, {110, 145, '1'}, {111, 146, '1'}, {112, 147, '1'}, {113, 148, '1'},
    {114, 150, '2'},
    {115, 152, '1'}, {116, 153, '1'}, {117, 154, '1'}, {118, 155, '1'}, {119, 156, '1'},
    {120, 158, '2'}, {121, 160, '1'}, {122, 161, '2'}, {123, 163, '1'}, {124, 164, '1'},
    {125, 165, '2'}, {126, 167, '1'}, {127, 168, '2'}, {128, 170, '1'},
    {129, 171, 'I'},
    {144, 149, '1'}, {145, 157, '1'},
};

// ---------------------------------------------------------------------------
// Emulsion, 216 words.
constexpr Word kEmulsion[] = {
    {1, 1, 'F'},
    {2, 1, 'L'}, {3, 3, 'L'}, {4, 5, 'L'}, {5, 7, 'L'}, {6, 9, 'L'}, {7, 11, 'L'}, {8, 13, 'L'},
    {162, 15, 'L'}, {163, 17, 'S'}, {9, 18, 'S'}, {10, 19, 'S'},
    {111, 148, 'A'}, {112, 149, 'A'}, {113, 150, 'A'},
    {114, 152, 'I'}, {115, 153, 'I'}, {116, 154, 'I'}, {117, 155, 'P'},
    {118, 157, 'S'},
    {123, 1, 'R'}, {145, 4, 'R'}, {146, 5, 'R'}, {148, 6, 'R'}, {149, 7, 'R'}, {154, 10, 'R'},
    {155, 11, 'R'}, {151, 8, 'R'}, {152, 9, 'R'},
    {157, 195, 'I'}, {158, 196, 'A'}, {159, 197, 'P'}, {161, 200, 'A'},
    {164, 2, 'R'}, {165, 3, 'R'},
    {191, 158, 'S'}, {193, 234, 'I'},
    // reaction groups: phase codes, K0, EACT, VACT, [efficiency, radicals], NB, TREF
    {11, 20, 'I'}, {13, 22, 'A'}, {14, 23, 'A'}, {15, 24, 'A'}, {16, 25, 'A'}, {17, 26, 'I'},
    {18, 28, '2'}, {194, 27, 'A'},  // 1 INIT-DEC
    {19, 30, 'I'}, {22, 33, 'A'}, {23, 34, 'A'}, {24, 35, 'A'}, {25, 36, 'A'}, {26, 37, 'I'},
    {27, 39, '2'}, {195, 38, 'A'},  // 2 INIT-CAT
    {28, 41, 'I'}, {31, 44, 'A'}, {32, 45, 'A'}, {33, 46, 'A'}, {34, 48, '2'},
    {196, 47, 'A'},  // 3 INIT-SP
    {166, 202, 'I'}, {169, 205, 'A'}, {170, 206, 'A'}, {171, 207, 'A'}, {172, 208, 'A'},
    {173, 209, 'I'}, {174, 211, '2'}, {210, 210, 'A'},  // 4 partner initiation
    {182, 224, 'I'}, {185, 227, 'A'}, {186, 228, 'A'}, {187, 229, 'A'}, {188, 231, '2'},
    {211, 230, 'A'},  // 5, first constant
    {178, 216, 'A'}, {179, 217, 'A'}, {180, 218, 'A'}, {189, 219, 'A'}, {190, 220, 'I'},
    {212, 221, 'A'},  // 5, second constant
    {35, 50, 'I'}, {37, 52, 'A'}, {38, 53, 'A'}, {39, 54, 'A'}, {40, 56, '2'},
    {197, 55, 'A'},  // 6 CHAIN-INI
    {41, 58, 'I'}, {44, 61, 'A'}, {45, 62, 'A'}, {46, 63, 'A'}, {47, 65, '2'},
    {198, 64, 'A'},  // 7 PROPAGATION
    {48, 67, 'I'}, {51, 70, 'A'}, {52, 71, 'A'}, {53, 72, 'A'}, {54, 74, '2'},
    {199, 73, 'A'},  // 8 CHAT-MON
    {55, 76, 'I'}, {58, 79, 'A'}, {59, 80, 'A'}, {60, 81, 'A'}, {61, 83, '2'},
    {200, 82, 'A'},  // 9 CHAT-POL
    {62, 85, 'I'}, {65, 88, 'A'}, {66, 89, 'A'}, {67, 90, 'A'}, {68, 92, '2'},
    {201, 91, 'A'},  // 10 CHAT-AGENT
    {69, 94, 'I'}, {72, 97, 'A'}, {73, 98, 'A'}, {74, 99, 'A'}, {75, 101, '2'},
    {202, 100, 'A'},  // 11 CHAT-SOL
    {76, 103, 'I'}, {78, 105, 'A'}, {79, 106, 'A'}, {80, 107, 'A'}, {81, 109, '2'},
    {203, 108, 'A'},  // 12 B-SCISSION
    {82, 111, 'I'}, {85, 114, 'A'}, {86, 115, 'A'}, {87, 116, 'A'}, {88, 118, '2'},
    {204, 117, 'A'},  // 13 TERM-DIS
    {89, 120, 'I'}, {92, 123, 'A'}, {93, 124, 'A'}, {94, 125, 'A'}, {95, 127, '2'},
    {205, 126, 'A'},  // 14 TERM-COMB
    {96, 129, 'I'}, {99, 132, 'A'}, {100, 133, 'A'}, {101, 134, 'A'}, {102, 136, '2'},
    {206, 135, 'A'},  // 15 INHIBITION
    {103, 138, 'I'}, {106, 141, 'A'}, {107, 142, 'A'}, {108, 143, 'A'}, {109, 145, '2'},
    {207, 144, 'A'},  // 16 SC-BRANCH
    // positions no routine of the library reads
    {12, 21, '?'}, {20, 31, '?'}, {21, 32, '?'}, {29, 42, '?'}, {30, 43, '?'}, {36, 51, '?'},
    {42, 59, '?'}, {43, 60, '?'}, {49, 68, '?'}, {50, 69, '?'}, {56, 77, '?'}, {57, 78, '?'},
    {63, 86, '?'}, {64, 87, '?'}, {70, 95, '?'}, {71, 96, '?'}, {77, 104, '?'}, {83, 112, '?'},
    {84, 113, '?'}, {90, 121, '?'}, {91, 122, '?'}, {97, 130, '?'}, {98, 131, '?'},
    {104, 139, '?'}, {105, 140, '?'}, {110, 147, '?'}, {119, 159, '?'}, {120, 160, '?'},
    {121, 161, '?'}, {122, 162, '?'}, {124, 163, '?'}, {125, 164, '?'}, {126, 165, '?'},
    {127, 166, '?'}, {128, 167, '?'}, {129, 168, '?'}, {130, 170, '?'}, {131, 172, '?'},
    {132, 173, '?'}, {133, 174, '?'}, {134, 175, '?'}, {135, 176, '?'}, {136, 177, '?'},
    {137, 179, '?'}, {138, 181, '?'}, {139, 182, '?'}, {140, 184, '?'}, {141, 185, '?'},
    {142, 186, '?'}, {143, 188, '?'}, {144, 189, '?'}, {147, 191, '?'}, {150, 192, '?'},
    {153, 193, '?'}, {156, 194, '?'}, {160, 199, '?'}, {167, 203, '?'}, {168, 204, '?'},
    {175, 213, '?'}, {176, 214, '?'}, {177, 215, '?'}, {181, 222, '?'}, {183, 225, '?'},
    {184, 226, '?'}, {192, 233, '?'}, {208, 169, '?'}, {209, 178, '?'}, {213, 236, '?'},
    {214, 237, '?'}, {215, 238, '?'}, {216, 239, '?'},
};

// ---------------------------------------------------------------------------
// Ziegler-Natta, 242 words.  Per kind: count C (single), K0, EACT, ORD,
// [fourth array], TREF (real arrays), then the other words of the kind.
constexpr Word kZieglerNatta[] = {
    {1, 1, 'F'}, {2, 1, '?'}, {3, 2, '?'}, {4, 1, '?'},
    {5, 5, 'L'}, {6, 7, 'L'}, {7, 9, 'L'}, {8, 11, 'L'}, {9, 13, 'L'}, {10, 15, 'L'},
    {11, 17, 'L'}, {12, 19, 'L'}, {13, 21, 'S'}, {14, 22, 'L'}, {197, 24, 'L'},
    {199, 263, 'I'}, {242, 3, 'L'},
    // 1 ACT-SPON
    {15, 26, 'S'}, {17, 28, 'A'}, {18, 29, 'A'}, {19, 30, 'A'}, {208, 31, 'A'},
    {16, 27, '?'}, {20, 32, '?'},
    // 2 ACT-COCAT
    {21, 34, 'S'}, {24, 37, 'A'}, {25, 38, 'A'}, {26, 39, 'A'}, {209, 40, 'A'},
    {22, 35, '?'}, {23, 36, '?'}, {27, 41, '?'},
    // 3 ACT-EDONOR
    {28, 43, 'S'}, {31, 46, 'A'}, {32, 47, 'A'}, {33, 48, 'A'}, {210, 49, 'A'},
    {29, 44, '?'}, {30, 45, '?'}, {34, 50, '?'},
    // 4 ACT-H2
    {35, 52, 'S'}, {38, 55, 'A'}, {39, 56, 'A'}, {40, 57, 'A'}, {211, 58, 'A'},
    {36, 53, '?'}, {37, 54, '?'}, {41, 59, '?'},
    // 5 ACT-MON
    {42, 61, 'S'}, {45, 64, 'A'}, {46, 65, 'A'}, {47, 66, 'A'}, {212, 67, 'A'},
    {43, 62, '?'}, {44, 63, '?'}, {48, 68, '?'},
    // 6 CHAIN-INI
    {49, 70, 'S'}, {51, 72, 'A'}, {52, 73, 'A'}, {53, 74, 'A'}, {213, 75, 'A'},
    {50, 71, '?'}, {54, 76, '?'},
    // 7 PROPAGATION
    {55, 78, 'S'}, {58, 81, 'A'}, {59, 82, 'A'}, {60, 83, 'A'}, {214, 84, 'A'},
    {56, 79, '?'}, {57, 80, '?'}, {61, 85, '?'},
    // 8 CHAT-MON
    {62, 87, 'S'}, {65, 90, 'A'}, {66, 91, 'A'}, {67, 92, 'A'}, {68, 93, 'A'}, {215, 94, 'A'},
    {63, 88, '?'}, {64, 89, '?'}, {69, 95, '?'},
    // 9 CHAT-POL
    {70, 97, 'S'}, {73, 100, 'A'}, {74, 101, 'A'}, {75, 102, 'A'}, {76, 103, 'A'},
    {216, 104, 'A'}, {71, 98, '?'}, {72, 99, '?'}, {77, 105, '?'},
    // 10 CHAT-AGENT
    {78, 107, 'S'}, {81, 110, 'A'}, {82, 111, 'A'}, {83, 112, 'A'}, {84, 113, 'A'},
    {217, 114, 'A'}, {79, 108, '?'}, {80, 109, '?'}, {85, 115, '?'},
    // 11 CHAT-SOL
    {86, 117, 'S'}, {89, 120, 'A'}, {90, 121, 'A'}, {91, 122, 'A'}, {92, 123, 'A'},
    {218, 124, 'A'}, {87, 118, '?'}, {88, 119, '?'}, {93, 125, '?'},
    // 12 CHAT-COCAT
    {94, 127, 'S'}, {97, 130, 'A'}, {98, 131, 'A'}, {99, 132, 'A'}, {100, 133, 'A'},
    {219, 134, 'A'}, {95, 128, '?'}, {96, 129, '?'}, {101, 135, '?'},
    // 13 CHAT-H2
    {102, 137, 'S'}, {105, 140, 'A'}, {106, 141, 'A'}, {107, 142, 'A'}, {108, 143, 'A'},
    {220, 144, 'A'}, {103, 138, '?'}, {104, 139, '?'}, {109, 145, '?'},
    // 14 CHAT-EDONOR
    {110, 147, 'S'}, {113, 150, 'A'}, {114, 151, 'A'}, {115, 152, 'A'}, {116, 153, 'A'},
    {221, 154, 'A'}, {111, 148, '?'}, {112, 149, '?'}, {117, 155, '?'},
    // 15 CHAT-SPON
    {118, 157, 'S'}, {120, 159, 'A'}, {121, 160, 'A'}, {122, 161, 'A'}, {123, 162, 'A'},
    {222, 163, 'A'}, {119, 158, '?'}, {124, 164, '?'},
    // 16 DEACT-POISON
    {125, 166, 'S'}, {127, 168, 'A'}, {128, 169, 'A'}, {129, 170, 'A'}, {223, 171, 'A'},
    {126, 167, '?'}, {130, 172, '?'},
    // 17 DEACT-COCAT
    {131, 174, 'S'}, {133, 176, 'A'}, {134, 177, 'A'}, {135, 178, 'A'}, {224, 179, 'A'},
    {132, 175, '?'}, {136, 180, '?'},
    // 18 DEACT-MON
    {137, 182, 'S'}, {139, 184, 'A'}, {140, 185, 'A'}, {141, 186, 'A'}, {225, 187, 'A'},
    {138, 183, '?'}, {142, 188, '?'},
    // 19 DEACT-EDONOR
    {143, 190, 'S'}, {145, 192, 'A'}, {146, 193, 'A'}, {147, 194, 'A'}, {226, 195, 'A'},
    {144, 191, '?'}, {148, 196, '?'},
    // 20 DEACT-H2
    {149, 198, 'S'}, {151, 200, 'A'}, {152, 201, 'A'}, {153, 202, 'A'}, {227, 203, 'A'},
    {150, 199, '?'}, {154, 204, '?'},
    // 21 DEACT-SPON
    {155, 206, 'S'}, {156, 207, 'A'}, {157, 208, 'A'}, {158, 209, 'A'}, {228, 210, 'A'},
    {159, 211, '?'},
    // 22 COCAT-POISON
    {160, 213, 'S'}, {162, 215, 'A'}, {163, 216, 'A'}, {164, 217, 'A'}, {229, 218, 'A'},
    {161, 214, '?'}, {165, 219, '?'},
    // 23 FSINH-H2
    {166, 221, 'S'}, {168, 223, 'A'}, {169, 224, 'A'}, {170, 225, 'A'}, {230, 226, 'A'},
    {167, 222, '?'}, {171, 227, '?'},
    // 24 RSINH-H2
    {172, 229, 'S'}, {174, 231, 'A'}, {175, 232, 'A'}, {176, 233, 'A'}, {231, 234, 'A'},
    {173, 230, '?'}, {177, 235, '?'},
    // 25 FSINH-POISON
    {178, 237, 'S'}, {180, 239, 'A'}, {181, 240, 'A'}, {182, 241, 'A'}, {232, 242, 'A'},
    {179, 238, '?'}, {183, 243, '?'},
    // 26 RSINH-POISON
    {184, 245, 'S'}, {186, 247, 'A'}, {187, 248, 'A'}, {188, 249, 'A'}, {233, 250, 'A'},
    {185, 246, '?'}, {189, 251, '?'},
    // 27 TDB-POLY
    {190, 253, 'S'}, {193, 256, 'A'}, {194, 257, 'A'}, {195, 258, 'A'}, {234, 259, 'A'},
    {191, 254, '?'}, {192, 255, '?'}, {196, 260, '?'}, {198, 262, '?'},
    // 28 ATACT-PROP
    {200, 265, 'S'}, {203, 268, 'A'}, {204, 269, 'A'}, {205, 270, 'A'}, {207, 271, 'A'},
    {201, 266, '?'}, {202, 267, '?'}, {206, 272, '?'},
    // 29, site formation (no count word)
    {237, 276, 'A'}, {238, 277, 'A'}, {239, 278, 'A'}, {240, 279, 'A'},
    {235, 274, '?'}, {236, 275, '?'}, {241, 280, '?'},
};

// ---------------------------------------------------------------------------
// Ionic, 155 words; word 14 is never written.
constexpr Word kIonic[] = {
    {1, 1, 'F'}, {2, 1, '?'}, {3, 2, '?'}, {4, 1, '?'},
    {5, 3, 'L'}, {6, 5, 'L'}, {7, 7, 'L'}, {8, 9, 'L'}, {9, 11, 'L'}, {10, 13, 'L'},
    {11, 15, 'S'}, {12, 16, 'M'}, {13, 17, 'I'}, {14, 0, 'X'},
    {17, 21, '?'}, {18, 22, '?'}, {19, 23, '?'}, {20, 24, '?'}, {21, 25, '?'}, {22, 26, '?'},
    // read by the core
    {27, 32, '?'}, {28, 33, '?'}, {29, 34, '?'}, {30, 35, '?'}, {31, 36, '?'}, {32, 37, '?'},
    {33, 38, '?'}, {37, 43, '?'}, {38, 44, '?'}, {39, 45, '?'}, {44, 51, '?'}, {45, 52, '?'},
    {46, 53, '?'}, {47, 54, '?'}, {51, 59, '?'}, {52, 60, '?'}, {53, 61, '?'}, {58, 67, '?'},
    {59, 68, '?'}, {60, 69, '?'}, {63, 74, '?'}, {64, 75, '?'}, {65, 79, '?'}, {91, 108, '?'},
    {92, 109, '?'}, {93, 110, '?'}, {94, 111, '?'}, {95, 112, '?'}, {96, 113, '?'},
    {100, 118, '?'}, {101, 119, '?'}, {102, 120, '?'}, {107, 126, '?'}, {108, 127, '?'},
    {109, 128, '?'}, {123, 144, '?'}, {124, 145, '?'}, {125, 146, '?'}, {126, 147, '?'},
    {130, 152, '?'}, {131, 153, '?'}, {132, 154, '?'}, {133, 155, '?'}, {138, 161, '?'},
    {139, 162, '?'}, {140, 163, '?'}, {141, 164, '?'}, {143, 78, '?'}, {145, 76, '?'},
    {146, 77, '?'}, {150, 170, '?'}, {151, 171, '?'}, {152, 172, '?'}, {153, 173, '?'},
    {154, 174, '?'},
    // handed to the mechanism
    {68, 83, '?'}, {69, 84, '?'}, {70, 85, '?'}, {71, 86, '?'}, {72, 87, '?'}, {73, 88, '?'},
    {74, 89, '?'}, {75, 90, '?'}, {77, 93, '?'}, {78, 94, '?'}, {79, 95, '?'}, {80, 96, '?'},
    {81, 97, '?'}, {82, 98, '?'}, {83, 99, '?'}, {84, 100, '?'}, {85, 101, '?'},
    {86, 102, '?'}, {87, 103, '?'}, {112, 132, '?'}, {113, 133, '?'}, {114, 134, '?'},
    {115, 135, '?'}, {116, 136, '?'}, {117, 137, '?'}, {118, 138, '?'}, {119, 139, '?'},
    // not read
    {15, 19, '?'}, {16, 20, '?'}, {23, 27, '?'}, {24, 29, '?'}, {25, 30, '?'}, {26, 31, '?'},
    {34, 39, '?'}, {35, 41, '?'}, {36, 42, '?'}, {40, 46, '?'}, {41, 48, '?'}, {42, 49, '?'},
    {43, 50, '?'}, {48, 55, '?'}, {49, 57, '?'}, {50, 58, '?'}, {54, 62, '?'}, {55, 64, '?'},
    {56, 65, '?'}, {57, 66, '?'}, {61, 70, '?'}, {62, 72, '?'}, {66, 80, '?'}, {67, 82, '?'},
    {76, 92, '?'}, {88, 105, '?'}, {89, 106, '?'}, {90, 107, '?'}, {97, 114, '?'},
    {98, 116, '?'}, {99, 117, '?'}, {103, 121, '?'}, {104, 123, '?'}, {105, 124, '?'},
    {106, 125, '?'}, {110, 129, '?'}, {111, 131, '?'}, {120, 141, '?'}, {121, 142, '?'},
    {122, 143, '?'}, {127, 148, '?'}, {128, 150, '?'}, {129, 151, '?'}, {134, 156, '?'},
    {135, 158, '?'}, {136, 159, '?'}, {137, 160, '?'}, {142, 165, '?'}, {144, 73, '?'},
    {147, 167, '?'}, {148, 168, '?'}, {149, 169, '?'}, {155, 175, '?'},
};

// ---------------------------------------------------------------------------
// Step growth, 48 words.
constexpr Word kStepGrowth[] = {
    {1, 1, 'F'},
    {2, 1, '?'}, {3, 2, '?'}, {4, 3, '?'}, {5, 4, '?'}, {6, 7, '?'}, {7, 8, '?'}, {8, 11, '?'},
    {9, 13, '?'}, {10, 15, '?'}, {11, 17, '?'},
    {12, 22, '?'}, {13, 24, '?'}, {14, 26, '?'}, {15, 27, '?'}, {16, 32, '?'}, {17, 33, '?'},
    {18, 35, '?'}, {19, 36, '?'},
    {20, 37, '?'}, {21, 58, '?'}, {22, 59, '?'}, {23, 60, '?'}, {24, 61, '?'},
    {25, 49, '?'}, {26, 50, '?'}, {27, 51, '?'}, {28, 55, '?'},
    {29, 40, '?'}, {30, 41, '?'}, {31, 42, '?'}, {32, 44, '?'}, {33, 45, '?'}, {34, 46, '?'},
    {35, 47, '?'}, {36, 39, '?'},
    {37, 19, '?'}, {38, 21, '?'}, {39, 5, '?'}, {40, 6, '?'}, {41, 9, '?'}, {42, 31, '?'},
    {43, 66, 'L'},
    {44, 63, '?'}, {45, 62, '?'}, {46, 64, '?'}, {47, 54, '?'}, {48, 30, '?'},
};

// ---------------------------------------------------------------------------
// Segment based, 35 words.
constexpr Word kSegmentBased[] = {
    {1, 1, 'F'}, {2, 4, '?'}, {3, 5, '?'}, {4, 6, 'P'},
    {5, 8, '?'}, {6, 10, '?'}, {7, 11, '?'}, {8, 12, '?'},
    {9, 13, 'S'}, {10, 14, '?'}, {11, 15, 'S'}, {12, 16, 'S'}, {13, 1, 'R'}, {14, 17, '?'},
    {15, 2, 'R'}, {16, 3, 'R'}, {17, 18, '?'}, {18, 20, '?'},
    {19, 22, '?'}, {20, 23, '?'}, {21, 24, '?'}, {22, 25, 'P'}, {23, 27, '?'}, {24, 28, '?'},
    {25, 29, 'P'}, {26, 31, 'S'},
    {27, 33, '?'}, {28, 35, '?'}, {29, 37, '?'}, {30, 39, '?'}, {31, 41, '?'}, {32, 43, '?'},
    {33, 45, '?'}, {34, 47, '?'}, {35, 49, '?'},
};

// Ties one transcribed table to the two things it is compared with: the live words after a fill,
// and the item descriptions of the header. Each test takes one of these as its parameter and needs
// nothing from the others.
struct Transcribed {
  std::string name;
  // A view of one of the constexpr arrays above, which live as long as the program, so copies of
  // the parameter stay valid.
  std::span<const Word> words;
  // Typed as a number and not taken from the header's word count, so that a wrong count in the
  // header shows as a difference from live.size().
  int size;
  // Called inside a test after TRV_MLCIPP, not when the parameters are built, since the tables may
  // still be unfilled at that point.
  k::LayoutTable (*live)();
  std::span<const k::LayoutItem> items;
};

// The outer pair of braces is for std::array itself and the inner pair for the array it wraps; the
// rows stand inside both. The sizes 145, 216, 242, 155, 48 and 35 must be changed along with the
// rows of a table, or NamesEveryWordOnce fails.
std::array<Transcribed, 6> tables() {
  return {{
      {"free radical", kFreeRadical, 145, k::free_radical_table, k::kFreeRadicalItems},
      {"emulsion", kEmulsion, 216, k::emulsion_table, k::kEmulsionItems},
      {"Ziegler-Natta", kZieglerNatta, 242, k::ziegler_natta_table, k::kZieglerNattaItems},
      {"ionic", kIonic, 155, k::ionic_table, k::kIonicItems},
      {"step growth", kStepGrowth, 48, k::step_growth_table, k::kStepGrowthItems},
      {"segment based", kSegmentBased, 35, k::segment_based_table, k::kSegmentBasedItems},
  }};
}

// Makes gtest show a parameter as its table name instead of its bytes.
void PrintTo(const Transcribed& t, std::ostream* os) { *os << t.name; }

// Keeps no state. Four tests run over six tables, giving 24 cases, and a case that needs filled
// tables fills them itself, so the cases can run in any order or alone.
class Transcription : public ::testing::TestWithParam<Transcribed> {};

// The transcription itself names each word of the table exactly once.
TEST_P(Transcription, NamesEveryWordOnce) {
  const Transcribed& t = GetParam();
  // Indexed directly by word number, so the array must be longer than the largest table; 256
  // leaves room above the 242 words of Ziegler-Natta.
  std::array<int, 256> seen{};
  for (const Word& w : t.words) {
    // The bounds are fatal because the word is used as an index just below. A row beyond the
    // table's size would otherwise be counted somewhere the final loop does not look, or outside
    // the array.
    ASSERT_GE(w.word, 1);
    ASSERT_LE(w.word, t.size);
    ++seen[static_cast<std::size_t>(w.word)];
  }
  // A forgotten row leaves 0 and a row typed twice gives 2. Ionic word 14 counts as 1 here, since
  // the transcription lists it with shape X, whereas the header's item list leaves it out
  // altogether.
  for (int w = 1; w <= t.size; ++w) EXPECT_EQ(seen[static_cast<std::size_t>(w)], 1) << t.name << " word " << w;
}

// No two items of one table share an IPACK word where their footprints are known.
TEST_P(Transcription, KnownFootprintsDoNotOverlapInIpack) {
  const Transcribed& t = GetParam();
  // Holds, for each IPACK position, the word that claimed it. Words start at 1, so 0 can mean a
  // free position. The largest position claimed is 279, by Ziegler-Natta word 240, which fits in
  // the 320 entries.
  std::array<int, 320> owner{};
  auto claim = [&](int pos, int word) {
    // A fatal check inside a lambda leaves only the lambda. An out-of-range position is therefore
    // not stored, but the loop goes on to the next word.
    ASSERT_LT(pos, 320);
    EXPECT_EQ(owner[static_cast<std::size_t>(pos)], 0)
        << t.name << ": IPACK(" << pos << ") of word " << word << " already taken by word "
        << owner[static_cast<std::size_t>(pos)];
    // The later word takes the position over even after a clash, so a third claimant is reported
    // against the second and not the first.
    owner[static_cast<std::size_t>(pos)] = word;
  };
  for (const Word& w : t.words) {
    switch (w.shape) {
      // Only the word that holds the position is claimed. The array it leads to lies elsewhere, at
      // a place fixed when a reaction set is packed, and is no part of this test.
      case 'S': case 'A': case 'I': case '1': claim(w.value, w.word); break;
      // Two adjacent words. Free radical word 16, for example, has value 23 and claims 23 and 24,
      // so word 17 can begin no earlier than 25, which is its value.
      case 'L': case 'P': case '2': claim(w.value, w.word); claim(w.value + 1, w.word); break;
      // The count is two words on, not one. Ionic word 12 claims 16 and 18, and word 13 claims the
      // 17 between them; treating the item as an ordinary pair would report a clash at 17.
      case 'M': claim(w.value, w.word); claim(w.value + 2, w.word); break;
      // F, R, X and ? claim nothing. The value of F is a flag, R counts in RPACK, X has no item,
      // and the extent of ? is not known. Free radical words 1, 2 and 108 all have value 1, yet
      // only word 2 takes IPACK(1).
      default: break;
    }
  }
}

// What TRV_MLCIPP stores equals the transcription, word by word.
TEST_P(Transcription, TheFilledTableHoldsTheTranscribedValues) {
  const Transcribed& t = GetParam();
  // Filled here and not in shared setup, so this test does not rely on another one having run.
  TRV_MLCIPP();
  const k::LayoutTable live = t.live();
  // Fatal, because position() is then asked for every transcribed word and a shorter table could
  // not answer for the last ones.
  ASSERT_EQ(live.size(), t.size) << t.name;
  // Rows marked X are compared like the others: ionic word 14 has to read 0 after the fill.
  for (const Word& w : t.words)
    EXPECT_EQ(live.position(w.word), w.value) << t.name << " word " << w.word;
}

// The table's item descriptions in layout_tables.h agree with the
// transcription in position and, where the transcription knows it, in shape.
TEST_P(Transcription, TheItemDescriptionsAgreeInPositionAndShape) {
  const Transcribed& t = GetParam();
  for (const Word& w : t.words) {
    const k::LayoutItem* item = nullptr;
    // Scans the whole list and keeps the last match. That there is just one item per word is
    // tested in layout_tables_test.cpp, so first and last are the same item when that test passes.
    for (const k::LayoutItem& it : t.items)
      if (it.word == w.word) item = &it;
    // An unwritten word must have no description at all. The continue keeps it away from the fatal
    // null check below, which would end the test for the rest of the table.
    if (w.shape == 'X') {
      EXPECT_EQ(item, nullptr) << t.name << " word " << w.word << " is never written";
      continue;
    }
    ASSERT_NE(item, nullptr) << t.name << " word " << w.word;
    EXPECT_EQ(item->position, w.value) << t.name << " word " << w.word;
    using S = k::Shape;
    const S s = item->shape;
    // The footprint count is needed for codes 1 and 2 only, where the transcription knows how many
    // IPACK words an item takes but not what they are for.
    const int fp = k::footprint(s).count;
    switch (w.shape) {
      case 'F': EXPECT_EQ(s, S::Flag) << t.name << " word " << w.word; break;
      case 'L': EXPECT_EQ(s, S::List) << t.name << " word " << w.word; break;
      case 'S': EXPECT_EQ(s, S::Single) << t.name << " word " << w.word; break;
      case 'A': EXPECT_EQ(s, S::RealArray) << t.name << " word " << w.word; break;
      case 'I': EXPECT_EQ(s, S::IntArray) << t.name << " word " << w.word; break;
      case 'P': EXPECT_EQ(s, S::PositionCount) << t.name << " word " << w.word; break;
      case 'M': EXPECT_EQ(s, S::MonomerItem) << t.name << " word " << w.word; break;
      case 'R': EXPECT_EQ(s, S::RpackScalar) << t.name << " word " << w.word; break;
      // An Alias is accepted as well: it still names a single IPACK position, but one that an
      // earlier word owns, so its footprint cannot be relied on to be 1.
      case '1': EXPECT_TRUE(fp == 1 || s == S::Alias) << t.name << " word " << w.word; break;
      // Only the number of words is compared, so a list and a position with a count both pass.
      // Which of them it is has been left open by the transcription.
      case '2': EXPECT_EQ(fp, 2) << t.name << " word " << w.word; break;
      case '?':
        // The weakest check. The value is known to be an IPACK position, which rules out an RPACK
        // scalar and the flag and leaves every other shape possible.
        EXPECT_NE(s, S::RpackScalar) << t.name << " word " << w.word;
        EXPECT_NE(s, S::Flag) << t.name << " word " << w.word;
        break;
      // Reached when a row carries a letter with no case above, so a typing slip in the shape
      // column fails instead of passing unchecked.
      default: FAIL() << "unknown shape code";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllSix, Transcription, ::testing::ValuesIn(tables()),
                         [](const auto& info) {
                           // Builds the last part of the test's name, as in
                           // AllSix/Transcription.NamesEveryWordOnce/Ziegler_Natta. Blanks and
                           // hyphens are replaced because gtest does not accept them there, and
                           // the six results must stay different from one another.
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == ' ' || c == '-') c = '_';
                           return n;
                         });

// The two tables the host reads live in the host's and the exported areas.
TEST(TranscriptionStorage, TheHostVisibleTablesAreTheAreasTheHostReads) {
  TRV_MLCIPP();
  // Reads the arrays directly and not through LayoutTable, which shows that the accessors have no
  // separate storage behind them. Words count from 1: word 130 is VNT_CRXNFR[129] and must hold
  // 22.
  for (const Word& w : kFreeRadical) EXPECT_EQ(VNT_CRXNFR[w.word - 1], w.value) << "word " << w.word;
  for (const Word& w : kEmulsion) EXPECT_EQ(TRV_CRXNEM[w.word - 1], w.value) << "word " << w.word;
}

// ---------------------------------------------------------------------------
// The named words of layout_tables.h, each against the word the table
// descriptions give for that item, and against the transcribed shape.

char shape_of(std::span<const Word> table, int word) {
  // Looks a word up in the transcription and not in the header's items, so the named constants are
  // judged against a source that does not share their mistakes.
  for (const Word& w : table)
    if (w.word == word) return w.shape;
  // Zero is no shape code, so a word the table does not have, including word 0, fails the caller's
  // comparison instead of passing by chance.
  return 0;
}

// One named constant to check. Two comparisons use it: the header's constant against the number
// typed here, then the transcribed shape of that word against the shape a reader of the item
// needs.
struct Named {
  // Used in failure messages only; it need not be unique, and the rate words of all types share
  // the names K0, EACT, VACT and TREF.
  const char* name;
  // The value of the constant in layout_tables.h.
  int header_word;
  // The same word number typed again from the table description. Do not replace it with the header
  // constant, or the comparison would hold whatever the header says.
  int word;
  // The expected code in the transcription. It catches a pair of matching numbers that both point
  // at the wrong kind of item.
  char shape;
};

TEST(TranscriptionNamedWords, FreeRadicalNamesLocateTheirItems) {
  namespace fr = k::fr;
  std::vector<Named> names = {
      {"initiators", fr::kInitiators, 2, 'L'}, {"catalysts", fr::kCatalysts, 3, 'L'},
      {"partners", fr::kPartners, 4, 'L'}, {"monomers", fr::kMonomers, 5, 'L'},
      {"agents", fr::kAgents, 6, 'L'}, {"solvents", fr::kSolvents, 7, 'L'},
      {"inhibitors", fr::kInhibitors, 8, 'L'}, {"polymer", fr::kPolymer, 9, 'S'},
      {"INIT-DEC efficiency", fr::kInitDecEfficiency, 14, 'A'},
      {"INIT-DEC radicals", fr::kInitDecRadicals, 15, 'I'},
      {"INIT-CAT efficiency", fr::kInitCatEfficiency, 22, 'A'},
      {"INIT-CAT radicals", fr::kInitCatRadicals, 23, 'I'},
      {"order on partner", fr::kInitSpOrder[0], 96, 'A'},
      {"order on monomer", fr::kInitSpOrder[1], 97, 'A'},
      {"order on third base", fr::kInitSpOrder[2], 98, 'A'},
      {"gel slot", fr::kGelSlot, 99, 'I'}, {"gel correlation", fr::kGelCorrelation, 100, 'I'},
      {"gel given", fr::kGelParametersGiven, 101, 'I'}, {"gel pairs", fr::kGelParameters, 102, 'P'},
      {"all live", fr::kAllLiveQuasiSteady, 104, 'S'}, {"live ends", fr::kLiveEndsQuasiSteady, 105, 'S'},
      {"live segments", fr::kLiveSegmentsAlgebraic, 106, 'S'},
      {"second moment", fr::kLiveSecondMomentAlgebraic, 107, 'S'},
      {"third base", fr::kInitSpThirdBase, 108, 'R'}, {"segment map", fr::kSegmentOfMonomer, 129, 'I'},
  };
  // K0, EACT, VACT of type t, and its TREF at word 129 + t.
  const int k0[] = {0, 11, 19, 27, 32, 38, 44, 50, 56, 62, 67, 73, 79, 85, 91};
  // Each type has K0, EACT and VACT in consecutive words, so one starting word gives all three;
  // TREF lies apart, at 129 + t. Type 2 has K0 at 19, EACT at 20, VACT at 21 and TREF at 131.
  // Element 0 of the list only fills the place of a type that does not exist.
  for (int t = 1; t <= 14; ++t) {
    const auto& r = fr::kRate[static_cast<std::size_t>(t)];
    names.push_back({"K0", r.k0, k0[t], 'A'});
    names.push_back({"EACT", r.eact, k0[t] + 1, 'A'});
    names.push_back({"VACT", r.vact, k0[t] + 2, 'A'});
    names.push_back({"TREF", r.tref, 129 + t, 'A'});
  }
  // The fixed names and the 56 rate words built by the loop above pass through the same two
  // checks. The shape is looked up with the header's number, so it tests the constant that the
  // models use.
  for (const Named& n : names) {
    EXPECT_EQ(n.header_word, n.word) << n.name;
    EXPECT_EQ(shape_of(kFreeRadical, n.header_word), n.shape) << n.name;
  }
}

TEST(TranscriptionNamedWords, EmulsionNamesLocateTheirItems) {
  namespace em = k::em;
  // Not const, because add_group appends the words of each reaction group below before the whole
  // list is checked at the end.
  std::vector<Named> names = {
      {"initiators", em::kInitiators, 2, 'L'}, {"catalysts", em::kCatalysts, 3, 'L'},
      {"partners", em::kPartners, 4, 'L'}, {"monomers", em::kMonomers, 5, 'L'},
      {"agents", em::kAgents, 6, 'L'}, {"aqueous only", em::kAqueousOnly, 7, 'L'},
      {"inhibitors", em::kInhibitors, 8, 'L'}, {"dispersant", em::kDispersant, 9, 'S'},
      {"polymer", em::kPolymer, 10, 'S'}, {"aqueous partners", em::kAqueousPartners, 162, 'L'},
      {"aqueous catalyst", em::kAqueousCatalyst, 163, 'S'},
      {"mechanism array 1", em::kMechanismArrays[0], 111, 'A'},
      {"mechanism array 2", em::kMechanismArrays[1], 112, 'A'},
      {"mechanism array 3", em::kMechanismArrays[2], 113, 'A'},
      {"gel slot", em::kGelSlot, 114, 'I'}, {"gel correlation", em::kGelCorrelation, 115, 'I'},
      {"gel given", em::kGelParametersGiven, 116, 'I'}, {"gel pairs", em::kGelParameters, 117, 'P'},
      {"partition method", em::kPartitionMethod, 118, 'S'},
      {"mechanism scalar", em::kMechanismScalar, 123, 'R'},
      {"micelle K0", em::kMicelleEntryK0, 145, 'R'}, {"micelle E", em::kMicelleEntryE, 146, 'R'},
      {"particle K0", em::kParticleEntryK0, 148, 'R'}, {"particle E", em::kParticleEntryE, 149, 'R'},
      {"unused 1", em::kUnusedScalar1, 151, 'R'}, {"unused 2", em::kUnusedScalar2, 152, 'R'},
      {"desorption K0", em::kDesorptionK0, 154, 'R'}, {"desorption E", em::kDesorptionE, 155, 'R'},
      {"emulsifiers", em::kEmulsifiers, 157, 'I'}, {"CMC", em::kEmulsifierCmc, 158, 'A'},
      {"areas", em::kEmulsifierArea, 159, 'P'},
      {"partition coefficients", em::kPartitionCoefficients, 161, 'A'},
      {"critical chain length", em::kCriticalChainLength, 164, 'R'},
      {"nucleation divisor", em::kNucleationDivisor, 165, 'R'},
      {"phase split", em::kPhaseSplitOption, 191, 'S'},
      {"segment map", em::kSegmentOfMonomer, 193, 'I'},
  };
  // Group words: phase codes, K0, EACT, VACT, efficiency, radicals, NB, TREF.
  const std::array<int, 8> groups[] = {
      {}, {11, 13, 14, 15, 16, 17, 18, 194}, {19, 22, 23, 24, 25, 26, 27, 195},
      {28, 31, 32, 33, 0, 0, 34, 196}, {166, 169, 170, 171, 172, 173, 174, 210},
      {182, 185, 186, 187, 0, 0, 188, 211}, {35, 37, 38, 39, 0, 0, 40, 197},
      {41, 44, 45, 46, 0, 0, 47, 198}, {48, 51, 52, 53, 0, 0, 54, 199},
      {55, 58, 59, 60, 0, 0, 61, 200}, {62, 65, 66, 67, 0, 0, 68, 201},
      {69, 72, 73, 74, 0, 0, 75, 202}, {76, 78, 79, 80, 0, 0, 81, 203},
      {82, 85, 86, 87, 0, 0, 88, 204}, {89, 92, 93, 94, 0, 0, 95, 205},
      {96, 99, 100, 101, 0, 0, 102, 206}, {103, 106, 107, 108, 0, 0, 109, 207},
  };
  // One shape for each column of the group rows, in the same order: phase codes, K0, EACT, VACT,
  // efficiency, radicals, NB, TREF. The NB column has code 2 because the transcription knows only
  // that the item takes two words.
  const char group_shapes[] = {'I', 'A', 'A', 'A', 'A', 'I', '2', 'A'};
  auto add_group = [&](const em::GroupWords& g, const std::array<int, 8>& want) {
    // Puts the header's fields in the column order of the rows. This order, the rows and
    // group_shapes must be changed together; otherwise a field is compared with another field's
    // word.
    const int got[] = {g.phases, g.k0, g.eact, g.vact, g.efficiency, g.radicals, g.blocks, g.tref};
    for (int i = 0; i < 8; ++i) {
      // Compares absent items too: where the row has 0 the header must also have 0, so a word
      // given to a group that should have none is caught here.
      EXPECT_EQ(got[i], want[static_cast<std::size_t>(i)]) << "group item " << i;
      // Absent items are not added to the list, because word 0 has no row and its shape could not
      // be found. Group 3, for instance, has no efficiency or radicals and adds six names, not
      // eight.
      if (want[static_cast<std::size_t>(i)] != 0)
        names.push_back({"group item", got[i], want[static_cast<std::size_t>(i)], group_shapes[i]});
    }
  };
  // Row 0 is empty so that a row's index is its group number. The TREF column does not simply
  // rise: group 3 has 196, groups 4 and 5 have 210 and 211, and group 6 goes on with 197.
  for (int g = 1; g <= 16; ++g) add_group(em::kGroup[static_cast<std::size_t>(g)], groups[g]);
  // The second constant of group 5 has no phase codes and no NB item of its own, hence the two
  // zeros. Its efficiency and radicals are at 189 and 190, which the first constant's row leaves
  // at 0.
  add_group(em::kGroup5Second, {0, 178, 179, 180, 189, 190, 0, 212});
  // Runs after every group has been added, so the single items and the group items are checked
  // alike.
  for (const Named& n : names) {
    EXPECT_EQ(n.header_word, n.word) << n.name;
    EXPECT_EQ(shape_of(kEmulsion, n.header_word), n.shape) << n.name << " word " << n.word;
  }
}

TEST(TranscriptionNamedWords, ZieglerNattaIonicAndSegmentBasedNamesLocateTheirItems) {
  namespace zn = k::zn;
  namespace io = k::io;
  namespace sb = k::sb;
  const Named zn_names[] = {
      {"catalysts", zn::kCatalysts, 5, 'L'}, {"cocatalysts", zn::kCocatalysts, 6, 'L'},
      {"monomers", zn::kMonomers, 7, 'L'}, {"agents", zn::kAgents, 8, 'L'},
      {"solvents", zn::kSolvents, 9, 'L'}, {"poisons", zn::kPoisons, 10, 'L'},
      {"poisoning products", zn::kPoisoningProducts, 11, 'L'}, {"hydrogen", zn::kHydrogen, 12, 'L'},
      {"polymer", zn::kPolymer, 13, 'S'}, {"donors", zn::kDonors, 14, 'L'},
      {"TDB segments", zn::kTdbSegments, 197, 'L'}, {"segment map", zn::kSegmentOfMonomer, 199, 'I'},
      {"site formers", zn::kSiteFormers, 242, 'L'},
  };
  // The Ziegler-Natta lists are not in one run of words: 5 to 12 and 14 are followed only by 197
  // and 242, and the segment map is at 199. Each is therefore typed out by hand.
  for (const Named& n : zn_names) {
    EXPECT_EQ(n.header_word, n.word) << n.name;
    EXPECT_EQ(shape_of(kZieglerNatta, n.header_word), n.shape) << n.name;
  }
  // Kinds: count word single, every array word a real array; TREF of kinds
  // 1 .. 27 at 207 + k, of kind 28 at 207, of kind 29 at 240.
  for (int kind = 1; kind <= 29; ++kind) {
    // Kinds count from 1. The words of a kind differ in spacing, so shapes are checked for all of
    // them, while exact word numbers are checked only where a rule gives them.
    const auto& w = zn::kKind[static_cast<std::size_t>(kind)];
    // Kind 29 has no count word, so it must hold 0, and there is no shape to look up.
    if (kind == 29) EXPECT_EQ(w.count, 0);
    else EXPECT_EQ(shape_of(kZieglerNatta, w.count), 'S') << "kind " << kind;
    for (int a : {w.k0, w.eact, w.ord, w.tref}) EXPECT_EQ(shape_of(kZieglerNatta, a), 'A') << "kind " << kind;
    // The word follows 207 + kind only up to kind 27: kind 5 has 212 and kind 27 has 234. Kind 28
    // has 207, just below that run, and kind 29 has 240, next to its other constants.
    EXPECT_EQ(w.tref, kind <= 27 ? 207 + kind : kind == 28 ? 207 : 240) << "kind " << kind;
    if (kind >= 8 && kind <= 15) {
      // In these kinds the fourth array's word comes directly after ORD: for kind 8 it is 68 after
      // 67, for kind 15 it is 123 after 122. Other kinds hold 0.
      EXPECT_EQ(w.fourth, w.ord + 1) << "kind " << kind;
      EXPECT_EQ(shape_of(kZieglerNatta, w.fourth), 'A') << "kind " << kind;
    } else {
      EXPECT_EQ(w.fourth, 0) << "kind " << kind;
    }
  }
  const Named io_names[] = {
      {"list A", io::kSpeciesLists[0], 5, 'L'}, {"list F", io::kSpeciesLists[5], 10, 'L'},
      {"polymer", io::kPolymer, 11, 'S'}, {"monomers", io::kMonomers, 12, 'M'},
      {"monomer segments", io::kMonomerSegments, 13, 'I'}, {"unwritten", io::kUnwritten, 14, 'X'},
  };
  // Takes in the word with no item, whose row has shape X and value 0. Of the species lists only
  // the first and last are typed here, at words 5 and 10.
  for (const Named& n : io_names) {
    EXPECT_EQ(n.header_word, n.word) << n.name;
    EXPECT_EQ(shape_of(kIonic, n.header_word), n.shape) << n.name;
  }
  const Named sb_names[] = {
      {"STOIC matrix", sb::kStoicMatrix, 4, 'P'}, {"CBASIS", sb::kConcentrationBasis, 9, 'S'},
      {"SBASIS", sb::kSegmentBasis, 11, 'S'}, {"PHASE", sb::kRatePhase, 12, 'S'},
      {"reference temperature", sb::kReferenceTemperature, 13, 'R'}, {"polymer", sb::kPolymer, 26, 'S'},
      {"STOIC numbers", sb::kStoicNumbers, 2, '?'}, {"STOIC row length", sb::kStoicRowLength, 3, '?'},
      {"RATE-CON numbers", sb::kRateConNumbers, 19, '?'}, {"k0", sb::kPreExponential, 20, '?'},
      {"E", sb::kActivationEnergy, 21, '?'}, {"n", sb::kTemperatureExponent, 22, 'P'},
      {"POWLAW-EXP numbers", sb::kPowlawNumbers, 23, '?'},
      {"POWLAW-EXP row length", sb::kPowlawRowLength, 24, '?'},
      {"exponents", sb::kPowlawExponents, 25, 'P'},
  };
  // Many rows expect the code ?, since the description does not give those footprints. For them
  // the shape comparison shows only that the word is listed with that code, and the word number
  // carries the real check.
  for (const Named& n : sb_names) {
    EXPECT_EQ(n.header_word, n.word) << n.name;
    EXPECT_EQ(shape_of(kSegmentBased, n.header_word), n.shape) << n.name;
  }
}

// ---------------------------------------------------------------------------
// The emulated host's packer, read back raw: header words, IPACK and RPACK
// by the block's own formulas and the transcribed positions, with no layout
// accessor in between.

class RawPacking : public ::testing::Test {
 protected:
  // Each test starts from an emptied host with the same ten components. The tests ask for a
  // component's number by its id, so their results do not depend on the order in which the
  // components are added here.
  void SetUp() override {
    hostsim::reset();
    for (const char* c : {"AIBN", "CAT", "WATER", "STY", "MMA", "EMUL", "PART"})
      hostsim::add_component(c, 100.0);
    // Segments and polymers are marked with their kind, and the other components take the default.
    // Each monomer used with a segment map has a segment of its own, so mapping a monomer to the
    // wrong segment can be seen.
    hostsim::add_component("STY-SEG", 104.15, hostsim::Kind::Segment);
    hostsim::add_component("MMA-SEG", 100.12, hostsim::Kind::Segment);
    hostsim::add_component("PS", 104.15, hostsim::Kind::Polymer);
    TRV_MLCIPP();
  }
  static k::i32 c(const char* id) { return hostsim::component(id); }
  // IPACK(j) = IB(IP + IB(IP+6) + j - 1), RPACK(j) = B(RP + j - 1).
  static k::i32 ipack(const hostsim::PackedSet& s, k::i32 j) {
    // IB(IP+6) is the distance from the set's start to IPACK(1), and j counts from 1, hence the
    // -1. If that distance were 40, IPACK(1) would be IB(IP+40) and IPACK(3) would be IB(IP+42).
    return trv::host::IB(s.ip() + trv::host::IB(s.ip() + 6) + j - 1);
  }
  // Needs no offset lookup, since rp() already gives the place of RPACK(1) in B.
  static double rpack(const hostsim::PackedSet& s, k::i32 j) { return trv::host::B(s.rp() + j - 1); }
  // A list at IPACK(p): count, then the position of the entries.
  static std::vector<k::i32> list(const hostsim::PackedSet& s, k::i32 p) {
    // Follows the list by hand: IPACK(p) entries, the first at IPACK(IPACK(p+1)). For the free
    // radical monomers p is 7, so the count is at 7, the start at 8, and two monomers are read
    // from that start and the place after it. With a count of 0 the start is not read and the
    // result is empty.
    std::vector<k::i32> out;
    for (k::i32 i = 0; i < ipack(s, p); ++i) out.push_back(ipack(s, ipack(s, p + 1) + i));
    return out;
  }
};

TEST_F(RawPacking, FreeRadicalItemsLieWhereTheTableSays) {
  const k::i32 n = hostsim::ncomp();
  // Every number given to the set differs from those around it, so a constant written to its
  // neighbour's place gives a visible mismatch. The two monomers also make the lists and the
  // segment map longer than one entry.
  hostsim::FreeRadicalSet fr = hostsim::free_radical_set("RAW-FR");
  fr.initiator("AIBN").catalyst("CAT").monomer("STY").monomer("MMA").polymer("PS");
  fr.segment_of("STY", "STY-SEG").segment_of("MMA", "MMA-SEG");
  fr.init_dec("AIBN", {5.0, 6.0, 7.0, 8.0}).efficiency("AIBN", 0.55).radicals("AIBN", 2);
  fr.init_cat("CAT", "AIBN", {1.5, 2.5, 3.5, 4.5}).radicals("CAT", "AIBN", 3);
  fr.propagation("MMA", "STY-SEG", {11.0, 12.0, 13.0, 14.0});
  fr.init_sp_third_base(0.125);
  fr.gel_effect(3, 1, {0.5, 0.25});
  fr.quasi_steady_live_ends(1);
  fr.user_routine(41);
  // The calls above describe the set; the values checked below are read from the host storage that
  // this result locates.
  const hostsim::PackedSet s = fr.pack();
  const k::i32 ip = s.ip();

  // Header: set type 5, the name at word 4's offset, the user-routine word,
  // the lengths, the work-offset table W(k) = IB(IP + IB(IP+11) + k).
  EXPECT_EQ(trv::host::IB(ip + 13), 5);
  const trv::host::Name8 name = trv::host::name8("RAW-FR");
  // The header holds an offset here, not the name: the name starts that many words after the set's
  // start and fills two words, one for each half of the eight characters.
  EXPECT_EQ(trv::host::IB(ip + trv::host::IB(ip + 4)), name.w[0]);
  EXPECT_EQ(trv::host::IB(ip + trv::host::IB(ip + 4) + 1), name.w[1]);
  // The user routine's number is also reached through an offset, kept at IP+16, so reading
  // IB(IP+16) itself would give the offset and not 41.
  EXPECT_EQ(trv::host::IB(ip + trv::host::IB(ip + 16)), 41);
  EXPECT_EQ(trv::host::IB(ip + 5), s.ipack_length());
  // Fatal, because the loop below indexes the vector up to element 32.
  ASSERT_EQ(s.work_offsets.size(), 33u);
  // In the host, offset k is k words past the base, so the word at the base itself is not one of
  // the 33. The vector starts at 0, hence kk - 1 on that side.
  for (k::i32 kk = 1; kk <= 33; ++kk)
    EXPECT_EQ(trv::host::IB(ip + trv::host::IB(ip + 11) + kk), s.work_offsets[static_cast<std::size_t>(kk - 1)]);

  // The hooks' offsets: IPACK(j) = IB(K + j), RPACK(j) = B(R + j).
  for (k::i32 j = 1; j <= 171; ++j) EXPECT_EQ(trv::host::IB(s.k() + j), ipack(s, j)) << j;
  // R follows the same rule: RPACK(1) is at R + 1, while rp() points at it directly.
  EXPECT_EQ(trv::host::B(s.r() + 1), rpack(s, 1));

  EXPECT_EQ(list(s, 1), std::vector<k::i32>{c("AIBN")});
  EXPECT_EQ(list(s, 3), std::vector<k::i32>{c("CAT")});
  EXPECT_EQ(list(s, 7), (std::vector<k::i32>{c("STY"), c("MMA")}));
  // An item that was not given still has its list, with a count of 0.
  EXPECT_EQ(ipack(s, 5), 0);  // no INIT-SP partners
  EXPECT_EQ(ipack(s, 15), c("PS"));
  // INIT-DEC by initiator: K0, EACT, VACT at 17..19, TREF at 22.
  const double dec[] = {5.0, 6.0, 7.0};
  // Two steps. IPACK(17), (18) and (19) each hold the RPACK start of an array, and component c has
  // element c in it, that is, start + c - 1. Reading RPACK(17) directly would skip the first step.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rpack(s, ipack(s, 17 + i) + c("AIBN") - 1), dec[i]);
  // TREF is not the next position after VACT: 20 and 21 hold the efficiency and the radicals,
  // which puts it at 22.
  EXPECT_EQ(rpack(s, ipack(s, 22) + c("AIBN") - 1), 8.0);
  EXPECT_EQ(rpack(s, ipack(s, 20) + c("AIBN") - 1), 0.55);
  // The number of radicals is an integer, so its array lies in IPACK although it is indexed by
  // component like the real arrays beside it.
  EXPECT_EQ(ipack(s, ipack(s, 21) + c("AIBN") - 1), 2);
  // INIT-CAT by (catalyst, initiator): element (catalyst-1)·NCOMP + initiator.
  const k::i32 cat_pair = (c("CAT") - 1) * n + c("AIBN") - 1;
  // The catalyst selects a row of NCOMP elements and the initiator the place in it. If CAT were 2,
  // AIBN 1 and NCOMP 10, the offset would be (2-1)*10 + 1 - 1 = 10, the eleventh element.
  // Exchanging the two components would give offset 1.
  EXPECT_EQ(rpack(s, ipack(s, 27) + cat_pair), 1.5);
  EXPECT_EQ(rpack(s, ipack(s, 32) + cat_pair), 4.5);
  EXPECT_EQ(ipack(s, ipack(s, 31) + cat_pair), 3);
  // PROPAGATION by (monomer, radical's segment): K0 52, EACT 53, VACT 54, TREF 55.
  const k::i32 prop_pair = (c("MMA") - 1) * n + c("STY-SEG") - 1;
  const double prop[] = {11.0, 12.0, 13.0, 14.0};
  // Here the four positions are consecutive, since propagation has no efficiency or radicals
  // between VACT and TREF. The radical's segment, not its monomer, is the second index, and it
  // varies fastest.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rpack(s, ipack(s, 52 + i) + prop_pair), prop[i]);
  // Gel effect: slot, correlation, given at 134..136; pairs at 137 with the
  // position first and the count second.
  EXPECT_EQ(ipack(s, ipack(s, 134)), 3);
  EXPECT_EQ(ipack(s, ipack(s, 135)), 1);
  // The number of parameters supplied, 0.5 and 0.25, counted by the packer from the list passed to
  // gel_effect.
  EXPECT_EQ(ipack(s, ipack(s, 136)), 2);
  // The number of pairs, one for each gel effect in the set, so it is 1 and not the number of
  // parameters.
  EXPECT_EQ(ipack(s, 138), 1);
  // The start of the pairs. Inside a pair the order is the reverse of that at 137 and 138:
  // IPACK(q) is the number of parameters and IPACK(q+1) the RPACK position of the first, so 0.5 is
  // found there and 0.25 one further on.
  const k::i32 q = ipack(s, 137);
  EXPECT_EQ(ipack(s, q), 2);
  EXPECT_EQ(rpack(s, ipack(s, q + 1)), 0.5);
  EXPECT_EQ(rpack(s, ipack(s, q + 1) + 1), 0.25);
  EXPECT_EQ(ipack(s, 140), 0);
  // Only the switch for live ends was set. The one before it, for all live polymer at 140, must
  // stay 0, which shows that the call reached the right word of the run of switches.
  EXPECT_EQ(ipack(s, 141), 1);
  EXPECT_EQ(rpack(s, 1), 0.125);
  // The map is indexed by the monomer's component number and gives the segment's component number,
  // so the two monomers read different elements of one array.
  EXPECT_EQ(ipack(s, ipack(s, 171) + c("STY") - 1), c("STY-SEG"));
  EXPECT_EQ(ipack(s, ipack(s, 171) + c("MMA") - 1), c("MMA-SEG"));
}

TEST_F(RawPacking, EmulsionItemsLieWhereTheTableSays) {
  // The set gives WATER two roles, as an aqueous-only species and as the dispersant. It must then
  // appear both in the list at 11 and as the single value at 18.
  hostsim::EmulsionSet em = hostsim::emulsion_set("RAW-EM");
  em.initiator("AIBN").monomer("STY").aqueous_only("WATER").aqueous_partner("PART");
  em.aqueous_catalyst("CAT").dispersant("WATER").polymer("PS").segment_of("STY", "STY-SEG");
  em.micelle_entry(1.0, 2.0).particle_entry(3.0, 4.0).desorption(5.0, 6.0);
  em.critical_chain_length(7.0).nucleation_divisor(8.0);
  em.emulsifier("EMUL", 0.01, 3.0e5);
  em.partition_coefficient("STY", 0.75).partition_method(2).phase_split(3);
  em.phase_blocks(7, {1, 2});
  // The last argument puts the constants in the second of the two phase blocks declared for group
  // 7. Writing to block 2 and not 1 is what makes the block offset show in the check at the end.
  em.rate(7, hostsim::EmulsionSet::flat_index("STY", "STY-SEG"), {9.0, 10.0, 11.0, 12.0}, 2);
  const hostsim::PackedSet s = em.pack();

  EXPECT_EQ(list(s, 1), std::vector<k::i32>{c("AIBN")});
  EXPECT_EQ(list(s, 7), std::vector<k::i32>{c("STY")});
  EXPECT_EQ(list(s, 11), std::vector<k::i32>{c("WATER")});
  EXPECT_EQ(list(s, 15), std::vector<k::i32>{c("PART")});
  EXPECT_EQ(ipack(s, 17), c("CAT"));
  EXPECT_EQ(ipack(s, 18), c("WATER"));
  EXPECT_EQ(ipack(s, 19), c("PS"));
  // RPACK scalars at RPACK positions 2 .. 7, 10, 11.
  EXPECT_EQ(rpack(s, 4), 1.0);
  // The scalars are read straight from RPACK with no position in between. Their order there is not
  // the order of the calls: the critical chain length 7.0 and the nucleation divisor 8.0 come
  // before the entry constants, at 2 and 3.
  EXPECT_EQ(rpack(s, 5), 2.0);
  EXPECT_EQ(rpack(s, 6), 3.0);
  EXPECT_EQ(rpack(s, 7), 4.0);
  EXPECT_EQ(rpack(s, 10), 5.0);
  EXPECT_EQ(rpack(s, 11), 6.0);
  EXPECT_EQ(rpack(s, 2), 7.0);
  EXPECT_EQ(rpack(s, 3), 8.0);
  // Emulsifiers: components at IPACK(IPACK(195)), CMC at RPACK(IPACK(196)),
  // areas at RPACK(IPACK(197)) with their number at IPACK(198).
  EXPECT_EQ(ipack(s, ipack(s, 195)), c("EMUL"));
  // With a single emulsifier, the first element of each array is the one to read. These arrays run
  // over the emulsifiers in the set, unlike the partition coefficients below, which are indexed by
  // component number.
  EXPECT_EQ(rpack(s, ipack(s, 196)), 0.01);
  EXPECT_EQ(rpack(s, ipack(s, 197)), 3.0e5);
  EXPECT_EQ(ipack(s, 198), 1);
  EXPECT_EQ(rpack(s, ipack(s, 200) + c("STY") - 1), 0.75);
  EXPECT_EQ(ipack(s, 157), 2);
  EXPECT_EQ(ipack(s, 158), 3);
  EXPECT_EQ(ipack(s, ipack(s, 234) + c("STY") - 1), c("STY-SEG"));
  // PROPAGATION (group 7): phase codes at IPACK(58), NB the second word of
  // the item at 65, K0 .. VACT at 61 .. 63, TREF at 64.
  EXPECT_EQ(ipack(s, ipack(s, 58)), 1);
  EXPECT_EQ(ipack(s, ipack(s, 58) + 1), 2);
  // The number of phase blocks, at 65 + 1. It must match the two phase codes just read, since the
  // rate arrays hold one block of NCOMP squared elements for each.
  EXPECT_EQ(ipack(s, 66), 2);
  const k::i32 n = hostsim::ncomp();
  // Here the monomer varies fastest and the segment selects the row, the opposite of the free
  // radical arrays. If STY were 4, STY-SEG 8 and NCOMP 10, x would be 4 + 7*10 = 74, counted from
  // 1.
  const k::i32 x = c("STY") + (c("STY-SEG") - 1) * n;  // block 2 after NCOMP² elements
  const double r[] = {9.0, 10.0, 11.0, 12.0};
  // These are IPACK positions, not word numbers of the table; the words that hold them are 44, 45,
  // 46 and 198.
  const int words[] = {61, 62, 63, 64};
  // Adding n*n passes over block 1, and the -1 turns the element number into an offset. With the
  // numbers above, block 2 is read at start + 74 + 100 - 1, which is start + 173.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rpack(s, ipack(s, words[i]) + x + n * n - 1), r[i]);
}

// CRXEMV: ten reals in words 1 to 20, then the integers of words 21 to 23.
TEST(TranscriptionCrxemv, RealsInWordsOneToTwentyThenThreeIntegers) {
  using k::Crxemv;
  // Words are four bytes and reals eight, so the ten reals fill bytes 0 to 79. The tenth starts at
  // 72, which is word 19, and the integers follow at 80, 84 and 88, words 21, 22 and 23. Padding
  // or a member added in front would move these offsets and break the agreement with code that
  // shares the block.
  EXPECT_EQ(offsetof(Crxemv, particle_volume), 0u);
  EXPECT_EQ(offsetof(Crxemv, aqueous_initiation), 8u * 9u);
  EXPECT_EQ(offsetof(Crxemv, emulsion_flag), 4u * 20u);
  EXPECT_EQ(offsetof(Crxemv, phase_mode), 4u * 21u);
  EXPECT_EQ(offsetof(Crxemv, user_routine_word), 4u * 22u);
}

}  // namespace
