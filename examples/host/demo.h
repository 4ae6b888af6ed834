// The example host's pieces: the loaded library and the demo sections.
//
// A section is one topic of the built-in case (missing values, the POLYMERS
// paragraph, activity coefficients, free-radical rates ...).  Each lives in
// its own file examples/host/demo_<topic>.cpp and registers itself:
//
//   static const demo::Register reg{{"Missing values", 10, run_missing_values}};
//
// Sections run in the order of their numbers, each on a fresh emulated host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// libtarvik.so, loaded with dlopen.  Every routine is resolved by both of its
// names, _TRV_<NAME> and _TRV_<NAME> at version 4·nargs; a routine missing
// under either name (or found at two addresses) ends the program.
class Library {
 public:
  explicit Library(const std::string& path);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  template <class Fn>
  Fn routine(const char* name, int nargs) {
    return reinterpret_cast<Fn>(resolve(name, std::to_string(4 * nargs)));
  }
  // An exported area (version 0).
  template <class T>
  T* area(const char* name) {
    return static_cast<T*>(resolve(name, "0"));
  }
  const std::string& path() const { return path_; }

 private:
  void* resolve(const char* name, const std::string& version);
  std::string path_;
  void* handle_ = nullptr;
};

// The property model monitor TRV_MDMON7 as the sections call it: model
// number, component list, T, P, composition, flags, data set, the two work
// areas, results and their temperature derivatives.
using Mdmon7 = void (*)(const std::int32_t& model, const std::int32_t* idx, const double& t,
                        const double& p, const void* a5, const double* x, const void* a7,
                        const std::int32_t* flags, const std::int32_t& nset, double* w10,
                        double* w11, double* res, double* res2, void* a14);

struct Section {
  const char* title;
  int order;  // 10 missing values, 20 POLYMERS paragraph, 30 activity, 40 rates ...
  void (*run)(Library& lib);
};

struct Register {
  explicit Register(const Section& s);
};

const std::vector<Section>& sections();

// The absolute path of a file beside the example host's executable (the
// sections write their reports there).
std::string beside_executable(const std::string& file);

// Ends the program with a message on standard error and exit status 2: a
// section whose run shows a fault (the example host runs with the tests).
[[noreturn]] void fail(const std::string& what);

}  // namespace demo
