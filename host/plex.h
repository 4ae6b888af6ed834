// Typed, 1-based access to the host's storage.
//
// The host shares one work array, WDL_PLEX, read as 32-bit integer words
// IB(k) at byte 4(k-1) and as 8-byte reals B(k) at byte 8(k-1), and a number
// of named areas (common blocks) of words and reals.  The same bytes are read
// as either type, so every access here goes through std::memcpy: sound under
// the aliasing rules, and a single load or store once optimised.  The library
// is also compiled with -fno-strict-aliasing as a second line of defence for
// argument arrays that the host carves out of its work array.
#pragma once

#include <cstdint>
#include <cstring>

#include "host/abi.h"

extern "C" {
// The work array itself.  Its extent is the host's; blocks inside it are
// found from their labels (see wendal.h).
TRV_HOST_AREA extern unsigned char WDL_PLEX[];
}

namespace trv::host {

using i32 = std::int32_t;

// A reference to one 4-byte integer word or one 8-byte real somewhere in
// host storage.  Reads and writes copy bytes; nothing is ever reinterpreted.
template <class T>
class StorageRef {
 public:
  explicit StorageRef(unsigned char* at) : at_(at) {}
  operator T() const {
    T v;
    std::memcpy(&v, at_, sizeof v);
    return v;
  }
  StorageRef& operator=(T v) {
    std::memcpy(at_, &v, sizeof v);
    return *this;
  }
  StorageRef& operator=(const StorageRef& o) { return *this = static_cast<T>(o); }
  StorageRef& operator+=(T v) { return *this = static_cast<T>(*this) + v; }
  StorageRef& operator-=(T v) { return *this = static_cast<T>(*this) - v; }
  StorageRef& operator*=(T v) { return *this = static_cast<T>(*this) * v; }
  // The raw address, for handing the element to a host routine by reference.
  T* address() const { return reinterpret_cast<T*>(at_); }

 private:
  unsigned char* at_;
};

using WordRef = StorageRef<i32>;
using RealRef = StorageRef<double>;

// IB(k) and B(k) of the work array, 1-based as the host numbers them.
inline WordRef IB(std::int64_t k) { return WordRef(WDL_PLEX + 4 * (k - 1)); }
inline RealRef B(std::int64_t k) { return RealRef(WDL_PLEX + 8 * (k - 1)); }

// A named host area (a common block) declared as bytes: word w at byte
// 4(w-1), real element e at byte 8(e-1), and single bytes.
class Area {
 public:
  explicit Area(unsigned char* base) : base_(base) {}
  WordRef word(int w) const { return WordRef(base_ + 4 * (w - 1)); }
  RealRef real(int e) const { return RealRef(base_ + 8 * (e - 1)); }
  // Real at a byte offset (0-based), for areas that mix words and reals.
  RealRef real_at_byte(int byte) const { return RealRef(base_ + byte); }
  unsigned char& byte(int b) const { return base_[b]; }  // 0-based byte
  unsigned char* bytes() const { return base_; }

 private:
  unsigned char* base_;
};

// 1-based vector view over a by-reference argument array: x(i).
template <class T>
class Vec {
 public:
  Vec() = default;
  explicit Vec(T* first) : p_(first) {}
  T& operator()(std::int64_t i) const { return p_[i - 1]; }
  T* data() const { return p_; }
  // The view of the array starting at element i (1-based).
  Vec from(std::int64_t i) const { return Vec(p_ + (i - 1)); }

 private:
  T* p_ = nullptr;
};

// Column-stored (Fortran order) matrix view: element (r, s) at (s-1)·rows + r.
template <class T>
class Mat {
 public:
  Mat() = default;
  Mat(T* first, std::int64_t rows) : p_(first), rows_(rows) {}
  T& operator()(std::int64_t r, std::int64_t s) const { return p_[(s - 1) * rows_ + (r - 1)]; }
  T* data() const { return p_; }
  std::int64_t rows() const { return rows_; }

 private:
  T* p_ = nullptr;
  std::int64_t rows_ = 0;
};

// Views over the work array itself: a vector whose element i is IB(base+i)
// or B(base+i) ("an array whose offset is O has its element i at O+i").
class PlexInts {
 public:
  explicit PlexInts(std::int64_t offset) : o_(offset) {}
  WordRef operator()(std::int64_t i) const { return IB(o_ + i); }
  std::int64_t offset() const { return o_; }

 private:
  std::int64_t o_;
};

class PlexReals {
 public:
  explicit PlexReals(std::int64_t offset) : o_(offset) {}
  RealRef operator()(std::int64_t i) const { return B(o_ + i); }
  std::int64_t offset() const { return o_; }

 private:
  std::int64_t o_;
};

// Address of IB(k) / B(k), for passing a work-array element by reference.
inline i32* ib_address(std::int64_t k) { return IB(k).address(); }
inline double* b_address(std::int64_t k) { return B(k).address(); }

}  // namespace trv::host
