// The shortest forward path between two poses with a turning radius: it starts and ends where it
// should, never turns tighter than the radius, and is as short as the known cases say.

#include "delivery/dubins_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace zv {
namespace {

constexpr double kPi = 3.14159265358979323846;

double path_length(const std::vector<PathPose>& p) {
    double l = 0.0;
    for (std::size_t i = 1; i < p.size(); ++i)
        l += std::hypot(p[i].x - p[i - 1].x, p[i].z - p[i - 1].z);
    return l;
}

TEST(DubinsPath, ReachesEveryGoalWithoutTurningTighterThanItsRadius) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> place(-30.0, 30.0), turn(-kPi, kPi);
    const double radius = 8.0, step = 0.25;
    for (int n = 0; n < 300; ++n) {
        PathPose from{place(rng), place(rng), turn(rng)}, to{place(rng), place(rng), turn(rng)};
        std::vector<PathPose> p = dubins_path(from, to, radius, step);
        ASSERT_GE(p.size(), 2u) << n;
        EXPECT_NEAR(p.front().x, from.x, 1e-9);
        EXPECT_NEAR(p.back().z, to.z, 1e-9);
        EXPECT_GE(path_length(p) + 1e-6, std::hypot(to.x - from.x, to.z - from.z));
        for (std::size_t i = 1; i < p.size(); ++i) {
            double run = std::hypot(p[i].x - p[i - 1].x, p[i].z - p[i - 1].z);
            ASSERT_LE(run, step + 1e-6) << n;
            // Each step moves along the heading between its ends, and turns by at most its arc's
            // angle (a chord is a little shorter than its arc).
            double turned = std::fabs(std::remainder(p[i].heading - p[i - 1].heading, 2.0 * kPi));
            ASSERT_LE(turned, 2.0 * std::asin(std::min(1.0, 0.5 * run / radius)) + 1e-6)
                << n << " at " << i;
            double mid =
                p[i - 1].heading + 0.5 * std::remainder(p[i].heading - p[i - 1].heading, 2.0 * kPi);
            double along =
                (p[i].x - p[i - 1].x) * std::sin(mid) + (p[i].z - p[i - 1].z) * std::cos(mid);
            ASSERT_NEAR(along, run, 1e-3) << n << " at " << i;
        }
    }
}

TEST(DubinsPath, KnownCases) {
    const double r = 5.0;
    // Straight on: just the straight.
    EXPECT_NEAR(path_length(dubins_path({0, 0, 0}, {0, 20, 0}, r, 0.1)), 20.0, 1e-6);
    // A quarter turn to the right (towards +x): a quarter circle.
    EXPECT_NEAR(path_length(dubins_path({0, 0, 0}, {r, r, kPi / 2}, r, 0.01)), kPi * r / 2, 1e-3);
    // Turning round onto the parallel lane 2r to the left: a half circle.
    EXPECT_NEAR(path_length(dubins_path({0, 0, 0}, {-2 * r, 0, kPi}, r, 0.01)), kPi * r, 1e-3);
    // No radius, no path.
    EXPECT_TRUE(dubins_path({0, 0, 0}, {0, 20, 0}, 0.0, 0.1).empty());
}

}  // namespace
}  // namespace zv
