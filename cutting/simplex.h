// The revised simplex on an explicit basis inverse, and the dual simplex that restores
// feasibility after the right-hand side changes. Columns are sparse; the program is
//   minimise cost·x  subject to  A x = b,  x >= 0,
// where the caller keeps a basis of one column per row. Arithmetic is IEEE double throughout,
// the same on every processor.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "cutting/work_meter.h"

namespace cutting {

struct SimplexColumn {
    double cost;
    std::vector<std::pair<std::size_t, double>> entries;  // the nonzero entries (row, value), by row
};

class RevisedSimplex {
public:
    RevisedSimplex(std::size_t rows, WorkMeter& work) : rows_(rows), work_(work) {}

    std::size_t AddColumn(SimplexColumn column);
    const SimplexColumn& Column(std::size_t q) const { return columns_[q]; }
    std::size_t ColumnCount() const { return columns_.size(); }
    std::size_t Rows() const { return rows_; }

    /// A basis given with its inverse and values.
    void SetBasis(std::vector<std::size_t> basis, std::vector<double> inverse, std::vector<double> value);
    /// A basis given by its columns alone: Refactor must follow.
    void SetBasis(std::vector<std::size_t> basis);
    std::size_t BasicColumn(std::size_t r) const { return basis_[r]; }
    double Value(std::size_t r) const { return value_[r]; }
    bool IsBasic(std::size_t q) const { return basic_[q] != 0; }

    double Objective() const;
    std::vector<double> Duals() const;
    static double Dot(const std::vector<double>& x, const SimplexColumn& column) { return Dot(x.data(), column); }

    /// The column to enter: the most negative reduced cost, or after many degenerate pivots the
    /// first negative one (Bland's rule); none when no column improves.
    std::optional<std::size_t> EnteringColumn(const std::vector<double>& duals);
    /// The column enters by the ratio test (Bland's rule among ties after many degenerate
    /// pivots). False when it is unbounded.
    bool Pivot(std::size_t entering);

    /// The basis inverted afresh (Gauss-Jordan, partial pivoting), which also clears the error
    /// that many pivots gather, and the values for the right-hand side b. False when singular.
    bool Refactor(const std::vector<double>& b);
    /// The values for a new right-hand side b from the inverse there is, refactored only after
    /// kRefactorAfter pivots since the last time: a dive changes b a bar at a time, and a
    /// fresh inverse each time would cost it far more than its pivots do. False when singular.
    bool SetRightHandSide(const std::vector<double>& b);

    /// The dual simplex: while a basic value is below 0, the most negative leaves for the column
    /// that keeps every reduced cost at 0 or more. The basis must be optimal for some b (as the
    /// primal simplex leaves it), so only feasibility is lost by changing b. False when it fails
    /// or the work runs out.
    bool DualSimplex();

private:
    static double Dot(const double* x, const SimplexColumn& column);
    std::vector<double> Direction(std::size_t column) const;
    void PivotOn(std::size_t leaving, std::size_t entering, const std::vector<double>& direction);

    std::size_t rows_;
    WorkMeter& work_;
    std::vector<SimplexColumn> columns_;
    std::vector<std::size_t> basis_;
    std::vector<char> basic_;      // per column: in the basis
    std::size_t entries_ = 0;      // nonzero entries of every column
    std::vector<double> inverse_;  // the basis' inverse, row by row
    std::vector<double> value_;    // the basic variables' values
    std::vector<double> matrix_, spareInverse_;  // Refactor's work space
    // Pivots in a row that gained nothing; after kBlandAfter of them Bland's rule (the first
    // column that improves, the lowest column to leave among ties) keeps the simplex from cycling.
    std::size_t degenerate_ = 0;
    static constexpr std::size_t kBlandAfter = 50;
    // Pivots since the inverse was last computed afresh, and how many it may gather before a
    // new right-hand side has it computed afresh again.
    std::size_t pivotsSinceRefactor_ = 0;
    static constexpr std::size_t kRefactorAfter = 64;
};

}  // namespace cutting
