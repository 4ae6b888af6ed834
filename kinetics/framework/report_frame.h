// The frame of the free-radical and Ziegler-Natta reaction-data reports:
// page control for the heading block (before and after the set's block is
// located), the title naming the set by its block ID, the column heading,
// then page control before each row.  Every line goes through the
// formatter to the report unit.
#pragma once

#include "host/tabrin.h"
#include "host/wendal.h"
#include "kinetics/framework/reaction_set.h"
#include "runtime/format.h"

namespace trv::kinetics {

class ReactionDataReport {
 public:
  // The heading kind of reaction-data reports in the host's page control,
  // and the lines of title and column heading announced to it.
  static constexpr i32 kHeadingKind = 3;
  static constexpr i32 kHeadingLines = 8;

  // Writes the title (its format takes the 8-character block ID, 2A4) and
  // the column heading.
  ReactionDataReport(i32 set_id, const char* title_format, const char* heading_format)
      : unit_(host::report_unit()) {
    page(kHeadingLines);
    const auto set = ReactionSetBlock::locate(set_id);
    page(kHeadingLines);
    const auto name = set.name();
    rt::write(unit_, title_format, rt::Ident8{name.w});
    rt::write(unit_, heading_format);
  }
  i32 unit() const { return unit_; }
  // Page control before one row.
  void before_row() const { page(1); }

 private:
  static void page(i32 lines) { TBR_RPTHDR(lines, 0, kHeadingKind, host::report_block()); }
  i32 unit_;
};

}  // namespace trv::kinetics
