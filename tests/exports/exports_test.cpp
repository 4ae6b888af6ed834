// What the host sees of libtarvik.so: every routine of exports/routines.txt
// under both of its names and nothing else; no allocator, no exit handlers,
// no thread-locals, nothing run at load; none of the emulated host inside.
//
// The library is loaded with RTLD_NOW from this executable, which carries the
// emulated host and exports its symbols: every host symbol the library needs
// must resolve from here, as it does from a real host.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/exports/elf_image.h"

#ifndef TARVIK_LIBRARY_PATH
#error "TARVIK_LIBRARY_PATH must name libtarvik.so"
#endif

namespace {

struct Entry {
  std::string name;     // TRV_<NAME>
  std::string version;  // "<4·nargs>", or "0" for an area
  bool area = false;
};

// The export table, read the way the build reads it.
std::vector<Entry> export_table() {
  std::ifstream in(TARVIK_ROUTINES_PATH);
  EXPECT_TRUE(in) << "cannot read " << TARVIK_ROUTINES_PATH;
  std::vector<Entry> out;
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name, count;
    if (!(words >> name)) continue;
    words >> count;
    Entry e;
    e.name = name;
    if (count == "area") {
      e.area = true;
      e.version = "0";
    } else {
      e.version = std::to_string(4 * std::stoi(count));
    }
    out.push_back(e);
  }
  return out;
}

const elfcheck::Image& library_image() {
  static const elfcheck::Image image(TARVIK_LIBRARY_PATH);
  return image;
}

// The dynamic symbols the library defines, the version-definition symbols
// (absolute symbols named after each version node) left out.
std::vector<elfcheck::Symbol> exported_symbols() {
  const auto& img = library_image();
  const auto& versions = img.version_definitions();
  std::vector<elfcheck::Symbol> out;
  for (const auto& s : img.dynamic_symbols()) {
    if (!s.defined() || s.bind == STB_LOCAL) continue;
    if (s.shndx == SHN_ABS &&
        std::find(versions.begin(), versions.end(), s.name) != versions.end())
      continue;
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> imported_names() {
  std::vector<std::string> out;
  for (const auto& s : library_image().dynamic_symbols())
    if (!s.defined() && !s.name.empty()) out.push_back(s.name);
  return out;
}

class Loaded : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    handle_ = dlopen(TARVIK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(handle_, nullptr) << "dlopen(" << TARVIK_LIBRARY_PATH << "): " << dlerror();
  }
  static void* handle_;
};
void* Loaded::handle_ = nullptr;

TEST_F(Loaded, EveryListedRoutineResolvesByNameAndByItsVersion) {
  for (const Entry& e : export_table()) {
    SCOPED_TRACE(e.name);
    const std::string symbol = "_" + e.name;
    void* plain = dlsym(handle_, symbol.c_str());
    void* versioned = dlvsym(handle_, symbol.c_str(), e.version.c_str());
    EXPECT_NE(plain, nullptr) << symbol << " not found";
    EXPECT_NE(versioned, nullptr) << symbol << "@" << e.version << " not found";
    EXPECT_EQ(plain, versioned);
    // The version is real: another one does not resolve.
    EXPECT_EQ(dlvsym(handle_, symbol.c_str(), "9999"), nullptr);
    // The C++ name stays inside.
    EXPECT_EQ(dlsym(handle_, e.name.c_str()), nullptr) << e.name << " exported undecorated";
  }
}

TEST(ExportTable, IsWellFormed) {
  std::set<std::string> seen;
  for (const Entry& e : export_table()) {
    EXPECT_EQ(e.name.rfind("TRV_", 0), 0u) << e.name;
    EXPECT_TRUE(seen.insert(e.name).second) << e.name << " listed twice";
  }
}

TEST(Exports, NothingOutsideTheTableIsExported) {
  std::map<std::string, std::string> expected;
  for (const Entry& e : export_table()) expected["_" + e.name] = e.version;
  std::set<std::string> found;
  for (const auto& s : exported_symbols()) {
    SCOPED_TRACE(s.name);
    auto it = expected.find(s.name);
    EXPECT_NE(it, expected.end()) << s.name << " is exported but not in the table";
    if (it == expected.end()) continue;
    // Exported at its version, as the default one (found without a version).
    EXPECT_EQ(s.version, it->second);
    EXPECT_FALSE(s.hidden_version);
    EXPECT_NE(s.bind, STB_LOCAL);
    found.insert(s.name);
  }
  for (const auto& [name, version] : expected)
    EXPECT_TRUE(found.count(name)) << name << "@" << version << " is listed but not defined";
}

TEST(Exports, AreasAreDataAndRoutinesAreCode) {
  std::map<std::string, bool> is_area;
  for (const Entry& e : export_table()) is_area["_" + e.name] = e.area;
  for (const auto& s : exported_symbols()) {
    auto it = is_area.find(s.name);
    if (it == is_area.end()) continue;
    EXPECT_EQ(s.type, it->second ? STT_OBJECT : STT_FUNC) << s.name;
  }
}

TEST(Imports, NoAllocatorNoExitHandlersNoThreads) {
  static const std::set<std::string> forbidden = {
      "malloc", "calloc", "realloc", "free", "aligned_alloc", "posix_memalign", "memalign",
      "valloc", "pvalloc", "strdup", "strndup",
      "__cxa_atexit", "atexit", "__cxa_thread_atexit", "__cxa_thread_atexit_impl",
      "__cxa_guard_acquire", "__cxa_guard_release", "__tls_get_addr",
      "pthread_create", "pthread_mutex_lock", "pthread_once",
      "__cxa_allocate_exception", "__cxa_throw", "__gxx_personality_v0"};
  for (const std::string& name : imported_names()) {
    EXPECT_FALSE(forbidden.count(name)) << "the library imports " << name;
    for (const char* prefix : {"_Znw", "_Zna", "_Zdl", "_Zda"})
      EXPECT_NE(name.rfind(prefix, 0), 0u) << "the library imports operator new/delete " << name;
  }
}

TEST(Imports, NoCxxRuntimeLibrary) {
  for (const std::string& lib : library_image().needed()) {
    EXPECT_EQ(lib.find("libstdc++"), std::string::npos) << lib;
    EXPECT_EQ(lib.find("libgcc_s"), std::string::npos) << lib;
  }
}

TEST(Load, RunsNoCodeOfOurs) {
#ifdef TARVIK_SANITIZE
  GTEST_SKIP() << "instrumented builds register their sanitizer metadata at load";
#else
  for (const auto& [tag, value] : library_image().dynamic_entries()) {
    EXPECT_NE(tag, DT_INIT);
    EXPECT_NE(tag, DT_FINI);
    EXPECT_NE(tag, DT_INIT_ARRAY);
    EXPECT_NE(tag, DT_FINI_ARRAY);
    EXPECT_NE(tag, DT_PREINIT_ARRAY);
  }
  for (const std::string& s : library_image().section_names()) {
    for (const char* table : {".init", ".fini", ".init_array", ".fini_array", ".preinit_array",
                              ".ctors", ".dtors"})
      EXPECT_NE(s, table);
  }
#endif
}

TEST(Load, HasNoThreadLocalStorage) {
  const auto& img = library_image();
  EXPECT_FALSE(img.has_segment(PT_TLS));
  for (const std::string& s : img.section_names()) {
    EXPECT_NE(s, ".tbss");
    EXPECT_NE(s, ".tdata");
  }
}

// The emulated host is for tests and the example host only: none of its code
// or data may end up in the shipped library.  Every symbol the emulated host
// defines strongly (its host routines and areas, its test API) must be absent
// from the library's symbol tables, where the host's names may appear only as
// undefined references.  Inline functions of shared headers are weak in both
// and are not the emulated host's own.
TEST(Contents, NoneOfTheEmulatedHost) {
  const auto& img = library_image();
  std::set<std::string> defined;
  for (const auto* table : {&img.static_symbols(), &img.dynamic_symbols()})
    for (const auto& s : *table)
      if (s.defined()) defined.insert(s.name);
  for (const std::string& name : defined)
    EXPECT_EQ(name.find("hostsim"), std::string::npos) << name;

  const std::string command =
      std::string("nm -P --defined-only --extern-only '") + TARVIK_HOSTSIM_ARCHIVE + "' 2>/dev/null";
  FILE* nm = popen(command.c_str(), "r");
  ASSERT_NE(nm, nullptr);
  std::size_t strong = 0;
  char line[4096];
  while (std::fgets(line, sizeof line, nm)) {
    std::istringstream words(line);
    std::string name, type;
    if (!(words >> name >> type) || name.back() == ':') continue;  // member headers
    if (type.size() != 1 || std::string("TDBRGS").find(type[0]) == std::string::npos) continue;
    ++strong;
    EXPECT_FALSE(defined.count(name)) << "the library defines the emulated host's " << name;
  }
  EXPECT_EQ(pclose(nm), 0) << command;
  EXPECT_GT(strong, 0u) << "no symbols read from " << TARVIK_HOSTSIM_ARCHIVE;
}

}  // namespace

namespace {

// The library's export list, typed in here from the interface it promises
// the host, independently of exports/routines.txt: the table must hold
// exactly these routines with these argument counts, and the one area.
struct Listed {
  const char* name;
  int nargs;  // -1: an area
};
constexpr Listed kExportList[] = {
    // Polymer components and property models.
    {"TRV_ISMISS", 1}, {"TRV_ISVALU", 1}, {"TRV_POLSEM", 6}, {"TRV_GETDPN", 4},
    {"TRV_GETMRF", 4}, {"TRV_GETMWN", 4}, {"TRV_GETMRT", 4}, {"TRV_GETMWW", 4},
    {"TRV_GETCRY", 4}, {"TRV_GETSWF", 3}, {"TRV_CALOAD", 7}, {"TRV_XATOXT", 5},
    {"TRV_XATOWT", 4}, {"TRV_MDMON7", 14}, {"TRV_FH01I", 1}, {"TRV_GMFHI", 1},
    {"TRV_VLP02A", 18}, {"TRV_HLP01", 19}, {"TRV_VLP03", 18}, {"TRV_VLP04", 20},
    {"TRV_VLP01I", 9}, {"TRV_VLP02I", 10}, {"TRV_HLP01I", 9}, {"TRV_GLP01I", 9},
    {"TRV_ESP01I", 12}, {"TRV_CPP01I", 6}, {"TRV_TM001I", 2}, {"TRV_TG001I", 2},
    {"TRV_HMU01I", 2},
    // Reaction framework, free-radical and emulsion kinetics.
    {"TRV_MLCIPP", 0}, {"TRV_FRAD", 37}, {"TRV_FRPACK", 4}, {"TRV_FRCAPK", 7},
    {"TRV_ZRXNFR", 2}, {"TRV_FRRXWR", 35}, {"TRV_CSDCALC", 24}, {"TRV_CSDPLOT", 16},
    {"TRV_EMUL", 37}, {"TRV_EMPACK", 4}, {"TRV_EMCAPK", 7}, {"TRV_ZRXNEM", 2},
    {"TRV_EMRXWR", 35}, {"TRV_CAFLSH", 35}, {"TRV_CRXNEM", -1},
    // Ziegler-Natta and ionic kinetics.
    {"TRV_ZNAT", 37}, {"TRV_ZNPACK", 4}, {"TRV_ZNCAPK", 7}, {"TRV_ZRXNZN", 2},
    {"TRV_ZNRXWR", 35}, {"TRV_IONI", 37}, {"TRV_IOPACK", 4}, {"TRV_IOCAPK", 7},
    {"TRV_ZRXNIO", 2}, {"TRV_IORXWR", 35},
    // Step-growth and segment-based kinetics, named reaction sets (character
    // arguments count with their lengths).
    {"TRV_ZRXNSG", 4}, {"TRV_STEPG", 49}, {"TRV_SGPACK", 5}, {"TRV_SGCAPK", 8},
    {"TRV_SRXINI", 24}, {"TRV_SRXIZN", 34}, {"TRV_SEGBA", 48}, {"TRV_ZRXNSB", 2},
    {"TRV_SBPACK", 4}, {"TRV_SBRXWR", 37}, {"TRV_SGREPT", 7}, {"TRV_SGRPT1", 43},
    // Polymer equations of state.
    {"TRV_ESSLP", 27}, {"TRV_ESSLPA", 26}, {"TRV_ESPCSF", 27}, {"TRV_ESPCSA", 26},
    {"TRV_ESSFTI", 1}, {"TRV_SFTHLP", 30}, {"TRV_ESSAFT", 51}, {"TRV_ESSFTA", 50},
    {"TRV_ES40", 30}, {"TRV_ES40A", 29},
};

TEST(ExportTable, HoldsTheExportListWithItsArgumentCounts) {
  std::map<std::string, std::string> listed;  // name -> version
  int routines = 0, areas = 0;
  for (const Listed& l : kExportList) {
    EXPECT_TRUE(listed.emplace(l.name, l.nargs < 0 ? "0" : std::to_string(4 * l.nargs)).second)
        << l.name << " typed twice";
    (l.nargs < 0 ? areas : routines) += 1;
  }
  EXPECT_EQ(routines, 75);
  EXPECT_EQ(areas, 1);

  std::set<std::string> in_table;
  for (const Entry& e : export_table()) {
    SCOPED_TRACE(e.name);
    in_table.insert(e.name);
    auto it = listed.find(e.name);
    ASSERT_NE(it, listed.end()) << e.name << " is in the table but not in the export list";
    EXPECT_EQ(e.version, it->second) << "argument count of " << e.name;
    EXPECT_EQ(e.area, it->second == "0" && e.name == "TRV_CRXNEM");
  }
  // Every routine of the list is built: the table holds the whole list.
  for (const auto& [name, version] : listed)
    EXPECT_EQ(in_table.count(name), 1u) << name << " is missing from the table";
}

}  // namespace
