// A call of the rates of named reaction sets, TRV_SRXINI (24 arguments) or
// TRV_SRXIZN (34), every argument held here: the phase, the set names, the
// components with their mole fractions, the polymer (and catalyst), the
// segment entries and the attributes by name; outputs and IERR.
//
//   hostsim::NamedSetsCall c;
//   c.phase = "L";
//   c.sets = {"STY-AIBN"};
//   c.component("AIBN", 0.006).component("STY", 0.97).component("PS", 0.024);
//   c.polymer = hostsim::component("PS");
//   c.segments = {hostsim::component("STY-SEG")};
//   c.attribute("ZMOM", {4.1e-5}).segment_attribute("SFLOW", {9.6e-3});
//   c.call(TRV_SRXINI);
//
// Attribute values are per unit mass of the polymer (or catalyst).  For
// TRV_SRXINI a scalar attribute takes one value and a per-segment one a
// value per segment entry; for TRV_SRXIZN (per_site dimension `nsite`) the
// polymer's attributes take a value per site, its per-segment ones
// nsege × nsite values (segment entry fastest), the catalyst's scalar ones
// one value and its per-site ones nsite values.  Every output starts as
// kUntouched, so that a test sees what the entry wrote.
#pragma once

#include <string>
#include <vector>

#include "host/abi.h"
#include "hostsim/hostsim.h"

namespace hostsim {

using NamedSetsEntry = void(TRV_CALL*)(const char*, const i32&, const i32&, const char*, const i32&, const i32&,
                                        const i32&, const i32*, const i32&, const i32*, const double*,
                                        const double&, const double&, i32&, const i32*, const double*, const i32&,
                                        const i32*, const double*, const i32&, double*, double*, double*, i32&);
using NamedSitesEntry = void(TRV_CALL*)(const char*, const i32&, const i32&, const char*, const i32&,
                                        const i32&, const i32&, const i32&, const i32*, const i32&, i32&,
                                        const i32*, const double*, const double&, const double&, i32&,
                                        const i32*, const double*, const i32&, const i32*, const double*,
                                        const i32&, const i32*, const double*, const i32&, const i32*,
                                        const double*, const i32&, double*, double*, double*, double*,
                                        double*, i32&);

struct NamedSetsCall {
  static constexpr double kUntouched = -77.125;
  static constexpr i32 kUntouchedStatus = -999;

  std::string phase = "L";
  std::vector<std::string> sets;       // 8 characters each (blank-padded)
  std::vector<i32> icmp;               // component numbers, any value as given
  std::vector<double> flow;            // their mole fractions
  i32 polymer = 0;
  i32 catalyst = 0;                    // TRV_SRXIZN
  std::vector<i32> segments;           // ISEG
  double t = 298.15, p = 101325.0;
  i32 property_option = 0;
  i32 nsite = 1;                       // TRV_SRXIZN argument 11: in, then out
  struct Attribute {
    std::string name;
    std::vector<double> values;
  };
  std::vector<Attribute> scalar, per_segment, catalyst_scalar, catalyst_site;

  // Outputs (sized at the call).
  std::vector<double> rate, arate, srate, crate, csrate;
  i32 ierr = kUntouchedStatus;
  // The form of the last call: TRV_SRXIZN's, with per-site arrays of this
  // leading dimension (the entry value of nsite).
  bool per_site = false;
  i32 dimension = 1;

  NamedSetsCall& component(const std::string& id, double x);
  NamedSetsCall& component_number(i32 c, double x);
  NamedSetsCall& attribute(const std::string& name, const std::vector<double>& values);
  NamedSetsCall& segment_attribute(const std::string& name, const std::vector<double>& values);
  NamedSetsCall& catalyst_attribute(const std::string& name, const std::vector<double>& values);
  NamedSetsCall& catalyst_site_attribute(const std::string& name, const std::vector<double>& values);

  void call(NamedSetsEntry entry);
  void call(NamedSitesEntry entry);

  // Rates read back: of a listed component (by its entry), of an attribute
  // by name and element (1-based: the site, or the segment entry, or for
  // TRV_SRXIZN's per-segment ones (site - 1)·nsege + entry).
  double rate_of(const std::string& id) const;
  double attribute_rate(const std::string& name, int k = 1) const;
  double segment_rate(const std::string& name, int k = 1) const;
  double catalyst_rate(const std::string& name, int k = 1) const;
  double catalyst_site_rate(const std::string& name, int k = 1) const;
};

}  // namespace hostsim
