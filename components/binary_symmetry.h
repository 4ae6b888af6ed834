// The warning of a binary parameter given for both orders of a pair with
// different values, shared by the parameter set-ups that make binary
// arrays symmetric (the Flory-Huggins chi and the equations of state):
//   "<parameter> BINARY PARAMETERS FOR COMPONENTS "i"-"j""
//   "NOT SYMMETRIC (DATA SET s); VALUE ASSUMED = v"
// the quote character the first byte of WDL_ERRTWO word 16, through the
// message check of the set-ups' symmetry family (msg::fh_symmetry_family).
// Leaves the heading option as it is.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/wendal.h"

namespace trv {

void binary_symmetry_message(const host::Name8& routine, std::int32_t cls, std::int32_t number,
                             std::string_view parameter, std::int32_t ci, std::int32_t cj,
                             std::int32_t set, double value);

}  // namespace trv
