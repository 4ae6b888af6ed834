// The POLYMERS record PLMREC and its lists, as the library reads them.
//
// The record is an integer block of 16 words (word 0 holds 16) whose words
// hold the labels of the lists and sub-records built from the POLYMERS
// paragraph (0 where a list was never allocated).  It is found with
// CVK_FIPOLM -- a label below 1 means the input has no POLYMERS paragraph --
// and every list is located from its label each time it is read: the views
// below are made where a list is read and dropped after, never kept.
//
// This header is the one place that knows the record's layout: the word
// numbers are for the paragraph translation that writes the record, the
// views for every model that reads it.
#pragma once

#include <cstdint>

#include "host/corvik.h"
#include "host/wendal.h"

namespace trv::polymers {

using host::i32;

// Words of PLMREC: each holds the label of a list or record.
namespace word {
constexpr int kLength = 0;               // 16, written at creation
constexpr int kSegments = 1;             // SEGLST
constexpr int kPolymers = 2;             // PLMLST
constexpr int kVanKrevelenGroups = 3;    // VKGREC (made by the host)
constexpr int kAttributeSentence = 4;    // copy of the attribute sentence
constexpr int kOligomers = 5;            // OLGREC (mixed)
constexpr int kCatalysts = 6;            // CATREC (mixed)
constexpr int kCounts = 7;               // PLMCNT (mixed)
constexpr int kEndSegments = 8;          // ENDLST
constexpr int kStepGrowthModels = 9;     // SGMLST (step-growth input translation)
constexpr int kBranch3Segments = 10;     // BR3LST
constexpr int kBranch4Segments = 11;     // BR4LST
constexpr int kRepeatSegments = 12;      // RPTLST
constexpr int kVectorLayout = 13;        // vector-layout record (mixed)
constexpr int kRateSetCache = 14;        // work blocks of the reaction-set rate evaluation
constexpr int kDistributions = 15;       // distribution record
}  // namespace word
constexpr i32 kRecordWords = 16;

// The host keeps the record's label a second time: word 12 of the block
// whose label is word 199 of the root record (label 2).
constexpr i32 kRootLabel = 2;
constexpr int kRootMasterWord = 199;
constexpr int kMasterPolymersWord = 12;

// Entries 0 to 9 of PLMCNT (integer part of a mixed block; entry 0 is the
// block's first word).
namespace count {
constexpr int kSiteTypes = 0;          // NSITE
constexpr int kPolymersGiven = 1;
constexpr int kSegmentsGiven = 2;      // identifiers given, valid or not
constexpr int kOligomersAccepted = 3;
constexpr int kEndSegments = 4;
constexpr int kCatalystsGiven = 5;
constexpr int kRepeatSegments = 6;
constexpr int kBranch3Segments = 7;
constexpr int kBranch4Segments = 8;
}  // namespace count
constexpr i32 kCountEntries = 10;

// Segment type codes of SEGLST.
enum SegmentType : i32 { kRepeat = 1, kEnd = 2, kBranch3 = 3, kBranch4 = 4 };

// The record's label from CVK_FIPOLM; below 1 when there is no record.
i32 record_label();
bool have_record();

// The record itself, located now.  Without a record every label reads 0.
struct Record {
  i32 loc = 0;
  bool present = false;
  explicit operator bool() const { return present; }
  i32 label(int w) const { return present ? static_cast<i32>(host::IB(loc + w)) : 0; }
};
Record record();

// A counted list of component numbers: count at word 0, entries from word 1.
// An absent list (no record, label 0) is empty.
class ComponentList {
 public:
  ComponentList() = default;
  explicit ComponentList(i32 loc) : loc_(loc), present_(true) {}
  i32 size() const { return present_ ? static_cast<i32>(host::IB(loc_)) : 0; }
  bool empty() const { return size() < 1; }
  i32 operator()(i32 k) const { return host::IB(loc_ + k); }  // entry k, 1-based
  // 1-based position of a component in the list, 0 when absent (CVK_INDX).
  i32 position(i32 component) const;

 protected:
  i32 loc_ = 0;
  bool present_ = false;
};

// SEGLST: the accepted segments in ascending component order, then their
// type codes.  A segment's position j here is its segment index everywhere:
// element j of per-segment attributes, column j of the oligomer counts.
class SegmentList : public ComponentList {
 public:
  using ComponentList::ComponentList;
  SegmentType type(i32 j) const { return static_cast<SegmentType>(static_cast<i32>(host::IB(loc_ + size() + j))); }
};

// OLGREC: the accepted oligomers in ascending component order and, per
// oligomer k, its number of each segment j at real element (k-1)·nseg + j.
// The row length is the SEGLST count, the same with which the record is
// written.
class OligomerRecord {
 public:
  OligomerRecord() = default;
  OligomerRecord(host::MixedBlock block, i32 nseg) : block_(block), nseg_(nseg), present_(true) {}
  i32 size() const { return present_ ? block_.count() : 0; }
  i32 operator()(i32 k) const { return block_.word(k); }  // component of oligomer k
  i32 position(i32 component) const;                       // 0 when not listed
  i32 row_length() const { return nseg_; }
  double segment_count(i32 k, i32 j) const {
    return block_.real(static_cast<std::int64_t>(k - 1) * nseg_ + j);
  }

 private:
  host::MixedBlock block_{0, 0};
  i32 nseg_ = 0;
  bool present_ = false;
};

// CATREC: catalyst k's component number and its real value (potential sites
// per kg of catalyst).
class CatalystRecord {
 public:
  CatalystRecord() = default;
  explicit CatalystRecord(host::MixedBlock block) : block_(block), present_(true) {}
  i32 size() const { return present_ ? block_.count() : 0; }
  i32 operator()(i32 k) const { return block_.word(k); }
  double value(i32 k) const { return block_.real(k); }
  i32 position(i32 component) const;

 private:
  host::MixedBlock block_{0, 0};
  bool present_ = false;
};

// PLMCNT entries (0 when there is no record or no count block).
class Counts {
 public:
  Counts() = default;
  explicit Counts(host::MixedBlock block) : block_(block), present_(true) {}
  i32 operator()(int entry) const { return present_ ? static_cast<i32>(block_.word(entry)) : 0; }
  i32 site_types() const { return (*this)(count::kSiteTypes); }  // NSITE

 private:
  host::MixedBlock block_{0, 0};
  bool present_ = false;
};

// The lists, each located now, from the record r or from the record found
// afresh.
SegmentList seglst(const Record& r);
ComponentList plmlst(const Record& r);
OligomerRecord olgrec(const Record& r);
CatalystRecord catrec(const Record& r);
Counts plmcnt(const Record& r);
ComponentList endlst(const Record& r);
ComponentList rptlst(const Record& r);
ComponentList br3lst(const Record& r);
ComponentList br4lst(const Record& r);
inline SegmentList seglst() { return seglst(record()); }
inline ComponentList plmlst() { return plmlst(record()); }
inline OligomerRecord olgrec() { return olgrec(record()); }
inline CatalystRecord catrec() { return catrec(record()); }
inline Counts plmcnt() { return plmcnt(record()); }
inline ComponentList endlst() { return endlst(record()); }
inline ComponentList rptlst() { return rptlst(record()); }
inline ComponentList br3lst() { return br3lst(record()); }
inline ComponentList br4lst() { return br4lst(record()); }

// Component kinds as the host answers them.
bool is_polymer(i32 c);
bool is_oligomer(i32 c);

}  // namespace trv::polymers
