// A batch reactor's states integrated with SUNDIALS CVODE (BDF, dense
// Newton), the way a host integrates a kinetics set: the right-hand side asks
// the library for the rates at every evaluation.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"

namespace demo {

class Batch {
 public:
  using Rates = std::function<void(const double* y, double* dy)>;
  // n states, all 0 with absolute tolerance 0 until set; relative tolerance rtol.
  Batch(std::size_t n, double rtol, Rates rates);
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  std::size_t size() const { return n_; }
  double* y();       // the state: set the initial values before the first advance
  double* abstol();  // per-state absolute tolerances
  void abstol(double all);
  // Integrates to tout (s), t the time reached; false when CVODE fails.
  bool advance(double tout, double& t);
  long steps() const;

 private:
  std::size_t n_;
  double rtol_;
  Rates rates_;
  void* ctx_ = nullptr;
  void* y_ = nullptr;
  void* abstol_ = nullptr;
  void* matrix_ = nullptr;
  void* solver_ = nullptr;
  void* cvode_ = nullptr;
};

// The host's name of component c's attribute a, blank-trimmed; empty past
// the component's last attribute.
std::string attribute_name(hostsim::i32 c, hostsim::i32 a);

// A kinetics set's hooks, as the host asks them which states the set gives
// rates for: its components, and the attributes of a component.
using ComponentHook = void (*)(const hostsim::i32& k, const hostsim::i32& r,
                               const hostsim::i32& component, hostsim::i32& flag);
using AttributeHook = void (*)(const hostsim::i32& k, const hostsim::i32& r, const hostsim::i32& a,
                               const hostsim::i32& unused, const hostsim::i32& component,
                               const hostsim::i32& attribute, hostsim::i32& flag);

// The components of set (k, r) that its hook flags, printing "  ID yes" or
// "  ID no" for each component.
std::vector<hostsim::i32> hooked_components(ComponentHook hook, hostsim::i32 k, hostsim::i32 r);
// The attributes of component c that the set's hook flags, printing
// "  NAME rate" or "  NAME <otherwise>" for each.
std::vector<std::string> hooked_attributes(AttributeHook hook, hostsim::i32 k, hostsim::i32 r,
                                           hostsim::i32 c, const char* otherwise);

}  // namespace demo
