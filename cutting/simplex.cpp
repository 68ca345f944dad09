/*
 * Keeps a basis with its inverse and the values of its columns, and moves from one basis to the
 * next by pivots. A primal step goes from Duals to EnteringColumn to Pivot, until no column
 * enters; after a change of b, SetRightHandSide recomputes the values and DualSimplex repairs
 * those below 0. Both kinds of step end in PivotOn, which updates inverse, values and basis
 * together so that they stay in agreement. A basis set by its columns alone breaks that agreement
 * until Refactor has run.
 */
#include "cutting/simplex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cutting/tolerances.h"

namespace cutting {

std::size_t RevisedSimplex::AddColumn(SimplexColumn column) {
    entries_ += column.entries.size();
    columns_.push_back(std::move(column));
    basic_.push_back(0);
    return columns_.size() - 1;
}

void RevisedSimplex::SetBasis(std::vector<std::size_t> basis, std::vector<double> inverse, std::vector<double> value) {
    // The short form goes first because it sets the pivot count past its limit; the reset below
    // then marks the given inverse as fresh. The inverse and values must belong to this basis, row
    // for row.
    SetBasis(std::move(basis));
    inverse_ = std::move(inverse);
    value_ = std::move(value);
    pivotsSinceRefactor_ = 0;
}

void RevisedSimplex::SetBasis(std::vector<std::size_t> basis) {
    for (const std::size_t q : basis_) basic_[q] = 0;
    basis_ = std::move(basis);
    for (const std::size_t q : basis_) basic_[q] = 1;
    pivotsSinceRefactor_ = kRefactorAfter + 1;  // no inverse of this basis yet
}

double RevisedSimplex::Objective() const {
    double sum = 0;
    for (std::size_t r = 0; r < rows_; ++r) sum += columns_[basis_[r]].cost * value_[r];
    return sum;
}

// A column is a pattern of a few sizes: only its nonzero entries take part.
double RevisedSimplex::Dot(const double* x, const SimplexColumn& column) {
    double sum = 0;
    for (const auto& [row, value] : column.entries) sum += x[row] * value;
    return sum;
}

std::vector<double> RevisedSimplex::Duals() const {
    std::vector<double> duals(rows_, 0.0);
    for (std::size_t r = 0; r < rows_; ++r) {
        const double cost = columns_[basis_[r]].cost;
        if (cost == 0) continue;
        for (std::size_t k = 0; k < rows_; ++k) duals[k] += cost * inverse_[r * rows_ + k];
    }
    return duals;
}

std::optional<std::size_t> RevisedSimplex::EnteringColumn(const std::vector<double>& duals) {
    std::optional<std::size_t> entering;
    double best = -kImprovingReducedCost;
    for (std::size_t q = 0; q < columns_.size(); ++q) {
        // The cost less what the column's entries are worth at the duals. A column of cost 1 with
        // entries 2 and 1 at duals 0.4 and 0.3 has 1 - 1.1 = -0.1, so entering it can lower the
        // objective.
        const double reduced = columns_[q].cost - Dot(duals, columns_[q]);
        if (reduced < best && !IsBasic(q)) {
            best = reduced;
            entering = q;
            if (degenerate_ > kBlandAfter) break;  // Bland's rule: the first that improves
        }
    }
    work_.Spend((entries_ + rows_ * rows_) / 32 + 1);
    return entering;
}

// B⁻¹a for a column a.
std::vector<double> RevisedSimplex::Direction(std::size_t column) const {
    std::vector<double> direction(rows_, 0.0);
    for (std::size_t r = 0; r < rows_; ++r) direction[r] = Dot(&inverse_[r * rows_], columns_[column]);
    return direction;
}

bool RevisedSimplex::Pivot(std::size_t entering) {
    const std::vector<double> direction = Direction(entering);
    std::optional<std::size_t> leaving;
    double ratio = 0;
    for (std::size_t r = 0; r < rows_; ++r) {
        if (direction[r] > kPivotEntry) {
            // How far the entering variable can grow before this basic value reaches 0. The
            // smallest ratio must leave to keep the others at 0 or more: values 3 and 2 with
            // directions 1.5 and 0.5 give 2 and 4, so the first row leaves and the second value
            // becomes 2 - 2·0.5 = 1.
            const double candidate = value_[r] / direction[r];
            const bool tie = leaving && candidate <= ratio + kRatioTie && candidate >= ratio - kRatioTie;
            if (!leaving || candidate < ratio - kRatioTie || (tie && degenerate_ > kBlandAfter && basis_[r] < basis_[*leaving])) {
                leaving = r;
                ratio = candidate;
            }
        }
    }
    if (!leaving) return false;
    degenerate_ = ratio <= kRatioTie ? degenerate_ + 1 : 0;
    PivotOn(*leaving, entering, direction);
    return true;
}

// The entering column takes the leaving row's place in the basis.
void RevisedSimplex::PivotOn(std::size_t leaving, std::size_t entering, const std::vector<double>& direction) {
    work_.Spend(rows_ * rows_ / 32 + 1);
    const double ratio = value_[leaving] / direction[leaving];
    for (std::size_t r = 0; r < rows_; ++r) value_[r] -= ratio * direction[r];
    value_[leaving] = ratio;
    double* pivotRow = &inverse_[leaving * rows_];
    const double pivot = direction[leaving];
    // The pivot row is scaled before the others subtract it; direction still comes from the old
    // inverse and gives each row its multiplier.
    for (std::size_t k = 0; k < rows_; ++k) pivotRow[k] /= pivot;
    for (std::size_t r = 0; r < rows_; ++r) {
        if (r == leaving || direction[r] == 0) continue;
        double* row = &inverse_[r * rows_];
        for (std::size_t k = 0; k < rows_; ++k) row[k] -= direction[r] * pivotRow[k];
    }
    for (std::size_t r = 0; r < rows_; ++r) {
        if (value_[r] < 0 && value_[r] > -kZeroValue) value_[r] = 0;
    }
    basic_[basis_[leaving]] = 0;
    basic_[entering] = 1;
    basis_[leaving] = entering;
    ++pivotsSinceRefactor_;
}

bool RevisedSimplex::Refactor(const std::vector<double>& b) {
    const std::size_t n = rows_;
    work_.Spend(static_cast<std::uint64_t>(n) * n * n / 16 + 1);  // in 64 bits on every processor
    // Buffers kept from one refactoring to the next: fresh ones each time cost more than their use.
    std::vector<double>& matrix = matrix_;
    std::vector<double>& inverse = spareInverse_;
    matrix.assign(n * n, 0.0);
    inverse.assign(n * n, 0.0);
    for (std::size_t r = 0; r < n; ++r) {
        // Basis column r becomes column r of the matrix, so row r of the inverse belongs to
        // basis_[r]. Row swaps do not change that, as they are done on both matrices.
        for (const auto& [k, value] : columns_[basis_[r]].entries) matrix[k * n + r] = value;
        inverse[r * n + r] = 1.0;
    }
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (std::fabs(matrix[r * n + c]) > std::fabs(matrix[pivot * n + c])) pivot = r;
        }
        // Returns before the results are swapped in, so inverse_, value_ and the pivot count are
        // as they were.
        if (std::fabs(matrix[pivot * n + c]) < kSingularPivot) return false;
        if (pivot != c) {
            std::swap_ranges(matrix.begin() + static_cast<std::ptrdiff_t>(c * n), matrix.begin() + static_cast<std::ptrdiff_t>((c + 1) * n),
                             matrix.begin() + static_cast<std::ptrdiff_t>(pivot * n));
            std::swap_ranges(inverse.begin() + static_cast<std::ptrdiff_t>(c * n), inverse.begin() + static_cast<std::ptrdiff_t>((c + 1) * n),
                             inverse.begin() + static_cast<std::ptrdiff_t>(pivot * n));
        }
        // Copied first, as the loop turns the diagonal entry itself into 1 and would then divide
        // the rest of the row by that.
        const double p = matrix[c * n + c];
        for (std::size_t k = 0; k < n; ++k) {
            matrix[c * n + k] /= p;
            inverse[c * n + k] /= p;
        }
        for (std::size_t r = 0; r < n; ++r) {
            const double factor = matrix[r * n + c];
            if (r == c || factor == 0) continue;
            for (std::size_t k = 0; k < n; ++k) {
                matrix[r * n + k] -= factor * matrix[c * n + k];
                inverse[r * n + k] -= factor * inverse[c * n + k];
            }
        }
    }
    std::swap(inverse_, inverse);
    value_.assign(n, 0.0);
    for (std::size_t r = 0; r < n; ++r) {
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k) sum += inverse_[r * n + k] * b[k];
        value_[r] = sum > -kZeroValue && sum < 0 ? 0 : sum;
    }
    degenerate_ = 0;
    pivotsSinceRefactor_ = 0;
    return true;
}

bool RevisedSimplex::SetRightHandSide(const std::vector<double>& b) {
    // The inverse does not depend on b, so it can be reused. The count is tested here and not in
    // Pivot, so primal steps may run past the limit; a basis set by its columns alone starts past
    // it, which forces this branch.
    if (pivotsSinceRefactor_ > kRefactorAfter || inverse_.size() != rows_ * rows_) return Refactor(b);
    work_.Spend(rows_ * rows_ / 32 + 1);
    for (std::size_t r = 0; r < rows_; ++r) {
        double sum = 0;
        for (std::size_t k = 0; k < rows_; ++k) sum += inverse_[r * rows_ + k] * b[k];
        value_[r] = sum > -kZeroValue && sum < 0 ? 0 : sum;
    }
    degenerate_ = 0;
    return true;
}

// False also covers the step limit, so it does not show that no solution exists. The pivots made
// until then stand, and values below 0 may remain.
bool RevisedSimplex::DualSimplex() {
    for (std::size_t step = 0; step < 4 * rows_; ++step) {
        if (work_.Exhausted()) return false;
        // The most negative value leaves; after many steps the first negative one (by its
        // column), and the first column among ties enters, which keeps it from cycling.
        const bool bland = step > 2 * rows_;
        std::optional<std::size_t> leaving;
        double lowest = -kInfeasibleValue;
        for (std::size_t r = 0; r < rows_; ++r) {
            if (value_[r] >= -kInfeasibleValue) continue;
            if (bland ? !leaving || basis_[r] < basis_[*leaving] : value_[r] < lowest) {
                lowest = value_[r];
                leaving = r;
            }
        }
        if (!leaving) return true;
        const std::vector<double> duals = Duals();
        const double* row = &inverse_[*leaving * rows_];
        std::optional<std::size_t> entering;
        double ratio = 0;
        for (std::size_t q = 0; q < columns_.size(); ++q) {
            const double alpha = Dot(row, columns_[q]);
            if (alpha >= -kPivotEntry || IsBasic(q)) continue;
            // Adds 1 to 97 units by column index, so that equal reduced costs differ slightly, and
            // in the same way on every run.
            const double perturbation = kDualRatioPerturbation * static_cast<double>(q % 97 + 1);
            // The smallest ratio keeps the other reduced costs from turning negative. Leaving the
            // perturbation aside, reduced costs 0.2 and 0.3 with alpha -0.5 and -1 give 0.4 and
            // 0.3: the second enters and the first falls to 0.2 - 0.3·0.5 = 0.05, whereas entering
            // the first would push the second to -0.1.
            const double candidate = (std::max(0.0, columns_[q].cost - Dot(duals, columns_[q])) + perturbation) / -alpha;
            if (!entering || candidate < ratio - kRatioTie) {
                entering = q;
                ratio = candidate;
            }
        }
        work_.Spend((2 * entries_ + rows_ * rows_) / 32 + 1);
        // No nonbasic column has a usable negative entry in this row, so none can raise its value
        // to 0.
        if (!entering) return false;
        PivotOn(*leaving, *entering, Direction(*entering));
    }
    return false;
}

}  // namespace cutting
