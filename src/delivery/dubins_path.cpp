#include "delivery/dubins_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace zv {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double mod2pi(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0.0 ? a + kTwoPi : a;
}

// Worked in the plane (u, v) = (z, x), where a heading is the usual angle from the u axis and
// grows counter-clockwise: what the formulas below call a left turn is a right turn on the
// ground, which is no matter as long as the pieces are followed the same way they were found.
enum class Piece { Left, Straight, Right };

struct Word {
    std::array<Piece, 3> pieces;
    std::array<double, 3> lengths;  // in radii (arcs: radians)
};

// The six words for a start at the origin facing `a`, a goal at (d, 0) facing `b`, lengths in
// radii; a word that does not exist for these poses is left out.
std::vector<Word> candidates(double a, double b, double d) {
    const double sa = std::sin(a), sb = std::sin(b), ca = std::cos(a), cb = std::cos(b),
                 cab = std::cos(a - b);
    std::vector<Word> words;
    using P = Piece;
    // A piece of zero length comes out a hair below zero; it still exists.
    constexpr double kSlack = 1e-9;
    double p2 = 2.0 + d * d - 2.0 * cab + 2.0 * d * (sa - sb);
    if (p2 >= -kSlack) {
        p2 = std::max(0.0, p2);
        double t = std::atan2(cb - ca, d + sa - sb);
        words.push_back(
            {{P::Left, P::Straight, P::Left}, {mod2pi(-a + t), std::sqrt(p2), mod2pi(b - t)}});
    }
    p2 = 2.0 + d * d - 2.0 * cab + 2.0 * d * (sb - sa);
    if (p2 >= -kSlack) {
        p2 = std::max(0.0, p2);
        double t = std::atan2(ca - cb, d - sa + sb);
        words.push_back(
            {{P::Right, P::Straight, P::Right}, {mod2pi(a - t), std::sqrt(p2), mod2pi(-b + t)}});
    }
    p2 = -2.0 + d * d + 2.0 * cab + 2.0 * d * (sa + sb);
    if (p2 >= -kSlack) {
        double p = std::sqrt(std::max(0.0, p2));
        double t = std::atan2(-ca - cb, d + sa + sb) - std::atan2(-2.0, p);
        words.push_back({{P::Left, P::Straight, P::Right}, {mod2pi(-a + t), p, mod2pi(-b + t)}});
    }
    p2 = -2.0 + d * d + 2.0 * cab - 2.0 * d * (sa + sb);
    if (p2 >= -kSlack) {
        double p = std::sqrt(std::max(0.0, p2));
        double t = std::atan2(ca + cb, d - sa - sb) - std::atan2(2.0, p);
        words.push_back({{P::Right, P::Straight, P::Left}, {mod2pi(a - t), p, mod2pi(b - t)}});
    }
    double c = (6.0 - d * d + 2.0 * cab + 2.0 * d * (sa - sb)) / 8.0;
    if (std::fabs(c) <= 1.0 + kSlack) {
        double p = mod2pi(kTwoPi - std::acos(std::clamp(c, -1.0, 1.0)));
        double t = mod2pi(a - std::atan2(ca - cb, d - sa + sb) + p / 2.0);
        words.push_back({{P::Right, P::Left, P::Right}, {t, p, mod2pi(a - b - t + p)}});
    }
    c = (6.0 - d * d + 2.0 * cab + 2.0 * d * (sb - sa)) / 8.0;
    if (std::fabs(c) <= 1.0 + kSlack) {
        double p = mod2pi(kTwoPi - std::acos(std::clamp(c, -1.0, 1.0)));
        double t = mod2pi(-a - std::atan2(ca - cb, d + sa - sb) + p / 2.0);
        words.push_back({{P::Left, P::Right, P::Left}, {t, p, mod2pi(b - a - t + p)}});
    }
    return words;
}

// One step of `length` metres along a piece, from (u, v, h).
void advance(Piece piece, double length, double radius, double& u, double& v, double& h) {
    switch (piece) {
        case Piece::Straight:
            u += length * std::cos(h);
            v += length * std::sin(h);
            break;
        case Piece::Left: {
            double turn = length / radius;
            u += radius * (std::sin(h + turn) - std::sin(h));
            v += radius * (std::cos(h) - std::cos(h + turn));
            h += turn;
            break;
        }
        case Piece::Right: {
            double turn = length / radius;
            u += radius * (std::sin(h) - std::sin(h - turn));
            v += radius * (std::cos(h - turn) - std::cos(h));
            h -= turn;
            break;
        }
    }
}

}  // namespace

std::vector<PathPose> dubins_path(const PathPose& from, const PathPose& to, double radius,
                                  double step) {
    if (!(radius > 0.0) || !(step > 0.0)) return {};
    const double du = to.z - from.z, dv = to.x - from.x;
    const double theta = std::atan2(dv, du);
    const double d = std::hypot(du, dv) / radius;
    const double a = mod2pi(from.heading - theta), b = mod2pi(to.heading - theta);
    // The shortest word that really ends at the goal (each is checked by following it).
    const Word* best = nullptr;
    double best_length = std::numeric_limits<double>::infinity();
    std::vector<Word> words = candidates(a, b, d);
    for (const Word& w : words) {
        double length = w.lengths[0] + w.lengths[1] + w.lengths[2];
        if (length >= best_length) continue;
        double u = from.z, v = from.x, h = from.heading;
        for (int i = 0; i < 3; ++i) advance(w.pieces[i], w.lengths[i] * radius, radius, u, v, h);
        double heading_error = std::fabs(std::remainder(h - to.heading, kTwoPi));
        if (std::hypot(u - to.z, v - to.x) > 1e-4 * std::max(1.0, radius) || heading_error > 1e-5)
            continue;
        best = &w;
        best_length = length;
    }
    if (!best) return {};
    std::vector<PathPose> samples;
    double u = from.z, v = from.x, h = from.heading;
    samples.push_back(from);
    for (int i = 0; i < 3; ++i) {
        double left = best->lengths[i] * radius;
        int n = static_cast<int>(std::ceil(left / step - 1e-9));
        for (int k = 0; k < n; ++k) {
            double piece = left / n;
            advance(best->pieces[i], piece, radius, u, v, h);
            samples.push_back({v, u, h});
        }
    }
    samples.back() = to;
    return samples;
}

}  // namespace zv
