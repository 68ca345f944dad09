#include "gate_top_line.h"

#include <cmath>
#include <cstdint>

#include "plain_real.h"
#include "plain_sine.h"

namespace calc {
namespace {

// Gauss-Legendre's 16 points on [-1, 1]: the positive nodes and their weights.
constexpr double kNodes[8][2] = {
    {0x1.852bd6676a9f9p-4, 0x1.83feae80e4dfcp-3}, {0x1.205cae642337cp-2, 0x1.75f8c77e0c00fp-3},
    {0x1.d50259a43a772p-2, 0x1.5a6ebbb5a75fcp-3}, {0x1.3c5a466d5e8b8p-1, 0x1.325f61bca3cbfp-3},
    {0x1.82c45dda4726bp-1, 0x1.fe7af2bad386ap-4}, {0x1.bb3403514e483p-1, 0x1.85c4ee79cc258p-4},
    {0x1.e39f56616f9b0p-1, 0x1.fdfb1a2c1265dp-5}, {0x1.fa92c264d787ep-1, 0x1.bcddab4b7c211p-6},
};

// The most panels one stretch is summed over, so that no top line, however steep, takes long:
// 4096 hold a sine rising 500 times its span to 1e-15.
constexpr double kMostPanels = 4096;

double Degrees(double slope) { return plain::Degrees(plain::Atan(slope)); }

}  // namespace

GateTopLine::GateTopLine(Shape shape, double span, double height, double rise)
    : span_(span), height_(height), rise_(std::fabs(rise)) {
    sense_ = (DirectionOf(shape) > 0) == (rise > 0) ? 1.0 : -1.0;
    if (rise == 0) return;  // every shape is flat then
    switch (RoutineOf(shape)) {
        case BarRoutine::Arc:
            kind_ = Kind::Sine;
            wave_ = detail::Finite(plain::kPi / span);
            break;
        case BarRoutine::Roof:
            kind_ = Kind::Roof;
            roofSlope_ = detail::Finite(2 * rise_ / span);
            break;
        case BarRoutine::Circle:
            kind_ = Kind::Circle;
            circle_ = detail::CircleGeometry::Of(span, rise_);
            break;
    }
}

double GateTopLine::CircleRoot(double e, double d) const {
    // R_d^2 - u^2 = (R_d - |u|)(R_d + |u|), R_d - |u| = (R - S/2) + min(e, S - e) - D d
    const double radius = circle_.radius - sense_ * d;
    const double nearer = 2 * e <= span_ ? e : span_ - e;
    const double fromCrown = span_ / 2 - nearer;  // |u|
    return detail::Finite(std::sqrt((circle_.beyondHalfSpan + nearer - sense_ * d) * (radius + fromCrown)));
}

double GateTopLine::RoofRise(double e, bool leftOfRidge) const {
    return sense_ * ((2 * rise_ * (leftOfRidge ? e : span_ - e)) / span_);
}

double GateTopLine::RiseAt(double e) const {
    switch (kind_) {
        case Kind::Flat: return 0;
        case Kind::Roof: return RoofRise(e, 2 * e <= span_);
        case Kind::Sine: return sense_ * (rise_ * plain::SineAndCosine(wave_ * e).sine);
        case Kind::Circle: return Below(e, 0, true).height - height_;
    }
    return 0;
}

double GateTopLine::HeightDifference(double from, double to) const {
    switch (kind_) {
        case Kind::Flat: return 0;
        case Kind::Roof:
            if (2 * to <= span_) return sense_ * ((2 * rise_ * (to - from)) / span_);
            if (2 * from >= span_) return sense_ * ((2 * rise_ * (from - to)) / span_);
            return RiseAt(to) - RiseAt(from);
        case Kind::Sine: {
            // sin b - sin a = 2 cos((a + b) / 2) sin((b - a) / 2)
            const double mean = plain::SineAndCosine(wave_ * ((from + to) / 2)).cosine;
            const double half = plain::SineAndCosine(wave_ * ((to - from) / 2)).sine;
            return sense_ * (rise_ * (2 * mean * half));
        }
        case Kind::Circle: {
            // sqrt(R^2 - u2^2) - sqrt(R^2 - u1^2) = (u1 - u2)(u1 + u2) / (both roots)
            const double sum = (from + to) - span_;  // u1 + u2
            return sense_ * (((from - to) * sum) / (CircleRoot(from, 0) + CircleRoot(to, 0)));
        }
    }
    return 0;
}

std::optional<double> GateTopLine::FoldingDistance() const {
    if (sense_ < 0) return std::nullopt;
    switch (kind_) {
        case Kind::Sine: return detail::Finite(1 / (rise_ * wave_ * wave_));
        case Kind::Circle: return circle_.radius;
        default: return std::nullopt;
    }
}

double GateTopLine::SineSlope(double s) const {
    return sense_ * (rise_ * wave_) * plain::SineAndCosine(wave_ * s).cosine;
}

double GateTopLine::SineParameter(double e, double d) const {
    if (d == 0) return e;
    // Solve s + d p / sqrt(1 + p^2) = e, p the slope at s: increasing in s where the curve does
    // not fold, and the root lies within d of e. Newton's steps, a halving where one leaves the
    // bracket; a fixed rule, so the same steps on every processor.
    const double amplitude = sense_ * rise_;
    double low = e - d, high = e + d, s = e;
    for (int step = 0; step < 200; ++step) {
        const plain::SineCosine sc = plain::SineAndCosine(wave_ * s);
        const double p = amplitude * wave_ * sc.cosine;
        const double dp = -amplitude * wave_ * wave_ * sc.sine;
        const double root = plain::Hypot(1, p);  // no overflow in p^2 on the steepest lines
        const double miss = (s + d * (p / root)) - e;
        if (miss == 0) return s;
        (miss < 0 ? low : high) = s;
        const double derivative = 1 + d * (dp / (root * root * root));
        double next = s - miss / derivative;
        if (!(next > low && next < high)) next = low + (high - low) / 2;
        if (next == s || std::fabs(next - s) <= 0x1p-52 * span_) return next;
        s = next;
    }
    return s;
}

double GateTopLine::SineLength(double from, double to) const {
    // The integral of sqrt(1 + p^2) in panels of at most pi / (8 (1 + b)) of the sine's
    // argument, b = pi |C| / S its steepest slope: its nearest complex singularity lies about
    // 1 / b off the real axis, so 16 points per panel leave far less than 1e-15.
    const double steepest = rise_ * wave_;
    double panels = std::ceil(std::fabs(to - from) * (8 * (1 + steepest)) / span_);
    if (!(panels >= 1)) panels = 1;
    if (panels > kMostPanels) panels = kMostPanels;
    const auto count = static_cast<std::int64_t>(panels);
    const double width = (to - from) / panels;
    const double amplitude = sense_ * rise_ * wave_;
    const auto speed = [&](double s) {
        return plain::Hypot(1, amplitude * plain::SineAndCosine(wave_ * s).cosine);
    };
    double total = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double centre = from + (static_cast<double>(i) + 0.5) * width;
        const double half = width / 2;
        double panel = 0;
        for (const auto& node : kNodes) panel += node[1] * (speed(centre - half * node[0]) + speed(centre + half * node[0]));
        total += panel * half;
    }
    return total;
}

GateTopLine::Point GateTopLine::Below(double e, double d, bool leftOfRidge) const {
    Point point;
    switch (kind_) {
        case Kind::Flat:
            point = {height_ - d, 0, e};
            break;
        case Kind::Roof: {
            const double slope = leftOfRidge ? sense_ * roofSlope_ : -sense_ * roofSlope_;
            const double root = plain::Hypot(1, roofSlope_);
            point = {height_ + RoofRise(e, leftOfRidge) - d * root, Degrees(slope), e - d * (slope / root)};
            break;
        }
        case Kind::Sine: {
            const double s = SineParameter(e, d);
            const plain::SineCosine sc = plain::SineAndCosine(wave_ * s);
            const double p = sense_ * (rise_ * wave_) * sc.cosine;
            point = {height_ + sense_ * (rise_ * sc.sine) - d / plain::Hypot(1, p), Degrees(p), s};
            break;
        }
        case Kind::Circle: {
            // The circle of radius R - D d about the top line's centre; its height above H is
            // (e (S - e) - D d (2R - D d)) / (sqrt(R_d^2 - u^2) + R - |C|), u = e - S/2, with
            // R_d^2 - u^2 = (R_d - |u|)(R_d + |u|) and R_d - |u| = (R - S/2) + min(e, S - e) - D d.
            const double nearer = 2 * e <= span_ ? e : span_ - e;
            const double fromCrown = span_ / 2 - nearer;  // |u|
            const double root = CircleRoot(e, d);
            const double numerator = e * (span_ - e) - sense_ * d * (2 * circle_.radius - sense_ * d);
            const double angle = plain::AtanOfQuadrant(fromCrown, root);
            const bool left = 2 * e < span_;
            // A semicircle's points level with its centre (its own ends, and where a parallel
            // curve meets a stile's inner face) lie at H, and would be 0 / 0 here.
            const double denominator = root + circle_.centreBelowTop;
            point.height = denominator == 0 ? height_ : detail::Finite(height_ + sense_ * (numerator / denominator));
            point.slopeAngle = plain::Degrees(left == (sense_ > 0) ? angle : -angle);
            point.parameter = left ? -angle : angle;
            break;
        }
    }
    return point;
}

double GateTopLine::LengthBelow(double d, double from, double to, bool leftOfRidge) const {
    static_cast<void>(leftOfRidge);  // both sides of a roof are equally steep
    switch (kind_) {
        case Kind::Flat: return to - from;
        case Kind::Roof: return (to - from) * plain::Hypot(1, roofSlope_);
        case Kind::Circle: return (circle_.radius - sense_ * d) * (to - from);
        case Kind::Sine:
            return SineLength(from, to) + d * (plain::Atan(SineSlope(to)) - plain::Atan(SineSlope(from)));
    }
    return 0;
}

std::vector<double> GateTopLine::LengthsBelow(double d, double from, const std::vector<double>& to, bool leftOfRidge) const {
    std::vector<double> lengths;
    if (kind_ != Kind::Sine) {
        for (const double parameter : to) lengths.push_back(LengthBelow(d, from, parameter, leftOfRidge));
        return lengths;
    }
    // The sine's own length summed stretch by stretch, so that a long rail with many holes is
    // integrated once; the parallel curve's part, d times the turn of the tangent, at each point.
    const double firstTurn = plain::Atan(SineSlope(from));
    double along = 0, previous = from;
    for (const double parameter : to) {
        along += SineLength(previous, parameter);
        previous = parameter;
        lengths.push_back(along + d * (plain::Atan(SineSlope(parameter)) - firstTurn));
    }
    return lengths;
}

}  // namespace calc
