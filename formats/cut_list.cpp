/*
 * Groups pieces in a map keyed by rounded cut length, whose descending order becomes the list's
 * order, then moves the entries into a vector.
 */
#include "cut_list.h"

#include <algorithm>
#include <functional>
#include <map>

#include "compute_command.h"
#include "shortest_number.h"

namespace formats {
namespace {

// The cut length as the saw is set: rounded to hundredths of a millimetre.
double SawLength(double length) {
    // Lengths that round to the same text parse to the same double and so share one map key:
    // 1200.004 and 1199.996 both give 1200.
    const calc::FieldValue rounded = calc::EvaluateFieldText(HundredthsText(length, "."));
    return rounded.store.value_or(length);
}

}  // namespace

std::vector<CutListEntry> CutList(const std::vector<job::JobPiece>& pieces) {
    std::map<double, CutListEntry, std::greater<>> entries;
    for (const job::JobPiece& piece : pieces) {
        CutListEntry& entry = entries[SawLength(piece.cutLength)];
        ++entry.count;
        // Only the latest use is compared, so a panel whose pieces of this length are interrupted
        // by another's gets a second use.
        if (entry.uses.empty() || entry.uses.back().panel != piece.panel || entry.uses.back().source != piece.source) {
            entry.uses.push_back({piece.panel, {}, piece.source, {}});
        }
        if (piece.source == job::PieceSource::PanelBar) {
            auto& bars = entry.uses.back().bars;
            // A repeated bar raises count each time but is listed once.
            if (std::find(bars.begin(), bars.end(), piece.bar) == bars.end()) bars.push_back(piece.bar);
        } else if (piece.source == job::PieceSource::GateMember) {
            auto& members = entry.uses.back().members;
            if (std::find(members.begin(), members.end(), piece.member) == members.end()) members.push_back(piece.member);
        }
    }
    std::vector<CutListEntry> list;
    for (auto& [length, entry] : entries) {
        entry.cutLength = length;
        // Members stay in piece order.
        for (CutListUse& use : entry.uses) std::sort(use.bars.begin(), use.bars.end());
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace formats
