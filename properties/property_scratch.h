// Scratch of a property model, carved from the host's areas.
//
// A model is handed a real and an integer work offset; its scratch is the
// host's, at those offsets (host::real_scratch, host::int_scratch).  The
// model lays its vectors and matrices out one after the other from the
// counts of the call and checks the total against what the host provides
// for the model before it writes a word there.
#pragma once

#include <cstdint>

#include "host/plex.h"

namespace trv {

// Slices of one scratch area, taken in order.  used() is the number of
// elements taken so far; nothing is written by taking.
template <class T>
class ScratchSlices {
 public:
  explicit ScratchSlices(T* first) : first_(first) {}
  host::Vec<T> take(std::int64_t n) {
    host::Vec<T> v(first_ + used_);
    used_ += n;
    return v;
  }
  host::Mat<T> take(std::int64_t rows, std::int64_t cols) {
    host::Mat<T> m(first_ + used_, rows);
    used_ += rows * cols;
    return m;
  }
  std::int64_t used() const { return used_; }

 private:
  T* first_;
  std::int64_t used_ = 0;
};

}  // namespace trv
