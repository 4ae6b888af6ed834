// The example host: loads libtarvik.so as a process-simulation host does and
// runs the built-in case, section by section.
//
//   example_host [--library PATH] [--list] [SECTION-NUMBER ...]
//
// The library is looked for, in order: --library PATH, libtarvik.so beside
// the executable or one directory up, the path it was built at.
#include <dlfcn.h>
#include <unistd.h>

#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "examples/host/demo.h"
#include "hostsim/hostsim.h"

#ifndef TARVIK_LIBRARY_PATH
// Used when the build defines no path. The name has no slash, so dlopen looks for it along the
// loader's search path, not in the current directory.
#define TARVIK_LIBRARY_PATH "libtarvik.so"
#endif

namespace demo {

namespace {
// Sections register from static objects in other source files, whose initialization order is not
// fixed. A function-local static is built on first use, so the vector exists whichever registers
// first.
std::vector<Section>& registry() {
  static std::vector<Section> all;
  return all;
}

}  // namespace

// The directory keeps its trailing slash: for /opt/bin/example_host, "a.so" gives /opt/bin/a.so.
// If the link cannot be read, the name comes back unchanged.
std::string beside_executable(const std::string& file) {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return file;
  exe[n] = '\0';
  std::string dir(exe);
  dir.erase(dir.find_last_of('/') + 1);
  return dir + file;
}

// std::exit does not unwind the stack, so the Library held in main is not destroyed and dlclose is
// not called on this path.
void fail(const std::string& what) {
  std::fprintf(stderr, "example_host: %s\n", what.c_str());
  std::exit(2);
}

Register::Register(const Section& s) { registry().push_back(s); }

const std::vector<Section>& sections() {
  // Registration order varies with linking, so sections are sorted by number here; those with
  // equal numbers keep their registration order.
  std::stable_sort(registry().begin(), registry().end(),
                   [](const Section& a, const Section& b) { return a.order < b.order; });
  return registry();
}

Library::Library(const std::string& path) : path_(path) {
  // RTLD_NOW: every host symbol the library needs must resolve now, from
  // this executable.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) fail(std::string("cannot load the library: ") + dlerror());
}

Library::~Library() {
  if (handle_) dlclose(handle_);
}

// Looks the symbol up by default and by explicit version, and requires one address for both, so
// the default version is the one asked for. TRV_ZNAT is sought as _TRV_ZNAT.
void* Library::resolve(const char* name, const std::string& version) {
  const std::string symbol = std::string("_") + name;
  void* plain = dlsym(handle_, symbol.c_str());
  void* versioned = dlvsym(handle_, symbol.c_str(), version.c_str());
  if (!plain) fail(path_ + " does not export " + symbol);
  if (!versioned) fail(path_ + " does not export " + symbol + "@" + version);
  if (plain != versioned)
    fail(symbol + " and " + symbol + "@" + version + " are different symbols");
  return plain;
}

}  // namespace demo

namespace {

// The whole string must be a decimal number: "12x" and "" are refused, and out is then left
// untouched.
bool parse_number(const char* s, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}

bool readable(const std::string& p) { return access(p.c_str(), R_OK) == 0; }

std::string find_library(const char* explicit_path) {
  // An explicit path is not tested here; a bad one ends in the Library constructor's failure
  // message.
  if (explicit_path) return explicit_path;
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = '\0';
    std::string dir(exe);
    dir.erase(dir.find_last_of('/'));
    for (const std::string& candidate : {dir + "/libtarvik.so", dir + "/../libtarvik.so"})
      if (readable(candidate)) {
        char resolved[4096];
        return realpath(candidate.c_str(), resolved) ? std::string(resolved) : candidate;
      }
  }
  return TARVIK_LIBRARY_PATH;
}

}  // namespace

int main(int argc, char** argv) {
  const char* library = nullptr;
  bool list = false;
  std::vector<int> wanted;
  for (int i = 1; i < argc; ++i) {
    // As the last argument, --library has no value and falls through to the usage message.
    if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
      library = argv[++i];
    } else if (std::strcmp(argv[i], "--list") == 0) {
      list = true;
    } else if (int n; parse_number(argv[i], n)) {
      wanted.push_back(n);
    } else {
      std::fprintf(stderr, "usage: %s [--library PATH] [--list] [SECTION-NUMBER ...]\n", argv[0]);
      return 2;
    }
  }

  // Listing comes before the library is loaded, so it works without one.
  if (list) {
    for (const demo::Section& s : demo::sections()) std::printf("%4d  %s\n", s.order, s.title);
    return 0;
  }

  demo::Library lib(find_library(library));
  std::printf("tarvik example host: %s\n", lib.path().c_str());
  int ran = 0;
  for (const demo::Section& s : demo::sections()) {
    // Sections run in registry order, once each, however the numbers are ordered or repeated on
    // the command line.
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.order) == wanted.end())
      continue;
    std::printf("\n== %s\n\n", s.title);
    hostsim::reset();
    s.run(lib);
    // The first section with protocol errors ends the run with status 1; fail() exits with 2.
    if (!hostsim::protocol_errors().empty()) {
      for (const std::string& e : hostsim::protocol_errors())
        std::fprintf(stderr, "example_host: host protocol error: %s\n", e.c_str());
      return 1;
    }
    ++ran;
  }
  // Reached when none of the numbers given matches a section; an unmatched number beside a
  // matching one is passed over silently.
  if (ran == 0) {
    std::fprintf(stderr, "example_host: no section to run\n");
    return 1;
  }
  return 0;
}
