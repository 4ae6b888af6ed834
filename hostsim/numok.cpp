// The emulated host's numerics: dense linear solve.
#include "host/numok.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

extern "C" {

// Gaussian elimination with partial pivoting (row interchanges) on the
// column-stored n-by-n matrix a (element (r, c) at (c-1)·lda + r), applied to
// b as it goes, then back substitution.  a is left holding U above the
// diagonal and the multipliers below it; work(k) receives the row chosen as
// the pivot of column k.
//
// Singular matrices: when the largest candidate pivot of a column is no
// larger than n·ε times the largest element of the original matrix (or the
// matrix is all zero) the system has no unique solution, and every element
// of b is set to a quiet NaN.  A caller thus cannot mistake the result for a
// solution; it has to notice and decide for itself.
void NMK_LINEQ(double* a, const trv_i32& lda, const trv_i32& n, double* b, double* work) {
  if (n < 1) return;
  const auto at = [&](std::int64_t r, std::int64_t c) -> double& {
    return a[(c - 1) * static_cast<std::int64_t>(lda) + (r - 1)];
  };
  double scale = 0.0;
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= n; ++r) scale = std::max(scale, std::fabs(at(r, c)));
  const double tiny = n * std::numeric_limits<double>::epsilon() * scale;
  const auto singular = [&] {
    for (int i = 0; i < n; ++i) b[i] = std::numeric_limits<double>::quiet_NaN();
  };
  if (!(scale > 0.0)) return singular();

  for (int k = 1; k <= n; ++k) {
    int piv = k;
    for (int r = k + 1; r <= n; ++r)
      if (std::fabs(at(r, k)) > std::fabs(at(piv, k))) piv = r;
    work[k - 1] = piv;
    if (!(std::fabs(at(piv, k)) > tiny)) return singular();
    if (piv != k) {
      for (int c = 1; c <= n; ++c) std::swap(at(k, c), at(piv, c));
      std::swap(b[k - 1], b[piv - 1]);
    }
    for (int r = k + 1; r <= n; ++r) {
      const double l = at(r, k) / at(k, k);
      at(r, k) = l;
      if (l == 0.0) continue;
      for (int c = k + 1; c <= n; ++c) at(r, c) -= l * at(k, c);
      b[r - 1] -= l * b[k - 1];
    }
  }
  for (int r = n; r >= 1; --r) {
    double s = b[r - 1];
    for (int c = r + 1; c <= n; ++c) s -= at(r, c) * b[c - 1];
    b[r - 1] = s / at(r, r);
  }
}

}  // extern "C"
