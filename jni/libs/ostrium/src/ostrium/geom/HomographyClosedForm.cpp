/*
 * Solves the eight unknowns of H from four point pairs by a fixed elimination, with H(2, 2) taken
 * as 1. Each block of four rows first clears its own row of H, which leaves one equation per block
 * in H(2, 0) and H(2, 1) alone. Those two are solved next and substituted back into the other
 * rows, after which the right-hand column holds the answer.
 */
#include "ostrium/geom/HomographySolvers.h"

namespace zembrit::estim::homogr {
namespace {

// The system has a block of four rows for each coordinate of `to`.
constexpr int kUBlock = 0;
constexpr int kVBlock = 4;
constexpr int kH20Column = 6;
constexpr int kH21Column = 7;
constexpr int kRightHandSide = 8;

// Leaves the block's rows 0 to 2 with a single 1 among its own three columns, and row 3 with none.
template <typename T>
void eliminateBlock(ClosedFormSystem<T>& system, int firstRow, int xColumn) {
  const int yColumn = xColumn + 1;
  auto row0 = system.row(firstRow);
  auto row1 = system.row(firstRow + 1);
  auto row2 = system.row(firstRow + 2);
  auto row3 = system.row(firstRow + 3);
  // Scalars go into an expression by value, so a row may be rewritten from its own entry.
  const auto cancel = [](auto& row, const auto& pivotRow, int column) {
    // Cross-multiplying clears the column without a division: p * r - r * p is 0.
    row = T{pivotRow[column]} * row - T{row[column]} * pivotRow;
  };

  // Every row has 1 in the block's third column, so subtracting row 2 clears it in the others.
  row0 -= row2;
  row1 -= row2;
  row3 -= row2;
  // The pivot is the x of the first point less that of the third.
  cancel(row1, row0, xColumn);
  cancel(row3, row0, xColumn);
  cancel(row0, row1, yColumn);
  cancel(row3, row1, yColumn);
  row0 /= T{row0[xColumn]};
  row1 /= T{row1[yColumn]};
  // Rows 0 and 1 are unit rows by now, so this clears x and y from row 2 and leaves its 1.
  row2 -= T{row2[xColumn]} * row0 + T{row2[yColumn]} * row1;
}

template <typename T>
void eliminateColumn(ClosedFormSystem<T>& system, int pivotRow, int column) {
  // The division must come first, because the loop relies on a pivot of 1.
  system.row(pivotRow) /= T{system(pivotRow, column)};
  for (int row = 0; row < system.rows(); ++row) {
    if (row != pivotRow) system.row(row) -= T{system(row, column)} * system.row(pivotRow);
  }
}

}  // namespace

template <typename T>
void buildClosedFormSystem(const FourPoints<T>& from, const FourPoints<T>& to,
                           ClosedFormSystem<T>& system) {
  for (int i = 0; i < 4; ++i) {
    const T x = from(0, i), y = from(1, i), u = to(0, i), v = to(1, i);
    // This is u * (x H(2,0) + y H(2,1) + 1) = x H(0,0) + y H(0,1) + H(0,2), sorted by unknowns.
    // The pair (2, 3) to (5, 7) gives 2, 3, 1, 0, 0, 0, -10, -15, 5.
    system.row(kUBlock + i) << x, y, 1, 0, 0, 0, -x * u, -y * u, u;
    system.row(kVBlock + i) << 0, 0, 0, x, y, 1, -x * v, -y * v, v;
  }
}

template <typename T>
void solveClosedForm(const FourPoints<T>& from, const FourPoints<T>& to, Eigen::Matrix3<T>& H) {
  ClosedFormSystem<T> system;
  buildClosedFormSystem(from, to, system);
  eliminateBlock(system, kUBlock, 0);
  eliminateBlock(system, kVBlock, 3);
  // The choice of pivot row matters. For the unit square (0,0), (1,0), (1,1), (0,1) mapped to
  // itself, the last row of the v block has -1 in this column and that of the u block has 0.
  eliminateColumn(system, kVBlock + 3, kH20Column);
  eliminateColumn(system, kUBlock + 3, kH21Column);

  const auto solution = system.col(kRightHandSide);
  H.row(0) = solution.template segment<3>(kUBlock);
  H.row(1) = solution.template segment<3>(kVBlock);
  // The last row of each block holds the unknown it was the pivot for, hence the crossed order.
  H.row(2) << solution[kVBlock + 3], solution[kUBlock + 3], 1;
}

template void buildClosedFormSystem(const FourPoints<float>&, const FourPoints<float>&,
                                    ClosedFormSystem<float>&);
template void solveClosedForm(const FourPoints<float>&, const FourPoints<float>&,
                              Eigen::Matrix3<float>&);
template void buildClosedFormSystem(const FourPoints<double>&, const FourPoints<double>&,
                                    ClosedFormSystem<double>&);
template void solveClosedForm(const FourPoints<double>&, const FourPoints<double>&,
                              Eigen::Matrix3<double>&);

}  // namespace zembrit::estim::homogr
