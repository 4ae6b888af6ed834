/*
 * Builds a two-line warning and hands it to the message layer. The arguments after the format must
 * keep the order of its descriptors, with the quote character passed four times, once on each side
 * of both component identifiers.
 */
#include "components/binary_symmetry.h"

#include "runtime/format.h"
#include "runtime/message.h"

namespace trv {

void binary_symmetry_message(const host::Name8& routine, std::int32_t cls, std::int32_t number,
                             std::string_view parameter, std::int32_t ci, std::int32_t cj,
                             std::int32_t set, double value) {
  // Skipping 15 words of 4 bytes reaches byte offset 60, the start of word 16; one character is
  // taken.
  const rt::Item quote = rt::chars(host::errtwo_area().bytes() + 4 * 15, 1);
  msg::issue(routine, cls, number, msg::fh_symmetry_family(),
             "6X A \" BINARY PARAMETERS FOR COMPONENTS \" A1 2A4 A1 \"-\" A1 2A4 A1 /"
             " 6X \"NOT SYMMETRIC (DATA SET \" I3 \")\" \"; VALUE ASSUMED = \" E10.3",
             parameter, quote, rt::Ident8{host::component_id(ci)}, quote, quote,
             rt::Ident8{host::component_id(cj)}, quote, set, value);
}

}  // namespace trv
