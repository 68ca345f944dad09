// The whole gate on any inputs the job file lets through: it is refused, or computed with every
// figure a number and the two leaves of a double gate mirror images, or it raises an overflow
// as FloatingPointError; it never crashes nor runs for long.
//
// Input: a shape byte, a byte of flags (two leaves, pickets or a largest gap, middle rails),
// then up to eleven 64-bit reals: O, g_h, the closing gap, H, C, f, t, p, G (or k), two heights.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "float_env.h"
#include "whole_gate.h"

namespace {

double Next(const std::uint8_t*& data, std::size_t& size) {
    double x = 1000;
    if (size >= sizeof x) {
        std::memcpy(&x, data, sizeof x);
        data += sizeof x;
        size -= sizeof x;
    }
    return std::isfinite(x) ? x : 1000;
}

void ExpectNumber(double x) {
    if (!std::isfinite(x)) std::abort();
}

void CheckRail(const calc::GateRailPiece& rail) {
    ExpectNumber(rail.length);
    for (const calc::GateHole& hole : rail.holes) {
        ExpectNumber(hole.position);
        ExpectNumber(hole.slotLength);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    calc::GateInput in;
    in.shape = calc::kShapes[data[0] % calc::kShapes.size()].shape;
    const std::uint8_t flags = data[1];
    data += 2;
    size -= 2;
    in.leaves = (flags & 1) != 0 ? 2 : 1;
    // the ranges the job file keeps
    in.opening = std::fabs(Next(data, size)) + 1e-3;
    in.hingeGap = std::fabs(Next(data, size));
    in.closingGap = std::fabs(Next(data, size));
    in.height = std::fabs(Next(data, size)) + 1e-3;
    in.rise = Next(data, size);
    in.face = std::fabs(Next(data, size));
    in.picketThickness = std::fabs(Next(data, size)) + 1e-3;
    in.allowance = std::fabs(Next(data, size));
    const double count = Next(data, size);
    if ((flags & 2) != 0) in.maxGap = std::fabs(count) + 1e-3;
    else in.pickets = static_cast<std::int32_t>(std::fmod(std::fabs(count), calc::kMostPicketsPerLeaf + 1.0));
    if ((flags & 4) != 0 && in.face > 0) in.middleRails = {std::fabs(Next(data, size)) + 1, std::fabs(Next(data, size)) + 1};
    try {
        const auto computed = calc::ComputeWholeGate(in);
        if (std::holds_alternative<calc::GateRefused>(computed)) return 0;
        const calc::WholeGate& gate = std::get<calc::WholeGate>(computed);
        if (gate.leaves.size() != static_cast<std::size_t>(in.leaves)) std::abort();
        for (const calc::GateLeaf& leaf : gate.leaves) {
            for (const calc::GatePicket& picket : leaf.pickets) {
                ExpectNumber(picket.length);
                if (picket.cutAngle) ExpectNumber(*picket.cutAngle);
            }
            if ((in.face > 0) != leaf.bottomRail.has_value()) std::abort();
            if (leaf.bottomRail) CheckRail(*leaf.bottomRail);
            for (const calc::GateRailPiece& piece : leaf.topRail) CheckRail(piece);
        }
        if (in.leaves == 2) {
            const auto& left = gate.leaves[0].pickets;
            const auto& right = gate.leaves[1].pickets;
            if (left.size() != right.size()) std::abort();
            for (std::size_t i = 0; i < left.size(); ++i) {
                if (std::memcmp(&left[i].length, &right[left.size() - 1 - i].length, sizeof(double)) != 0) std::abort();
            }
        }
    } catch (const calc::FloatingPointError&) {
        // inputs near the 64-bit range overflow, as everywhere in calc
    }
    return 0;
}
