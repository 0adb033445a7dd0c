/*
 * Checks the camera's rotation helpers by turning unit axes with the resulting quaternions and
 * comparing the vectors. Comparing vectors and not quaternion components matters, because q and -q
 * describe the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ending/CameraMoves.h"

namespace ending {
namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(CameraMovesTest, LookRotationFacesTheDirectionAndKeepsTheHorizonLevel) {
    // Every branch of the matrix-to-quaternion conversion: ahead, behind, sideways, steep.
    for (Vector3 direction :
         {Vector3{0, 0, 1}, Vector3{0, 0, -3}, Vector3{2, 0, 0}, Vector3{-1, 0, 0.2f},
          Vector3{1, 2, -1}, Vector3{0.3f, -4, 0.1f}, Vector3{0, 5, 0}, Vector3{0, -1, 0}}) {
        Quaternion q = LookRotation(direction);
        ExpectNear(q * Vector3{0, 0, 1}, direction.Normalized(), "forward");
        Vector3 right = q * Vector3{1, 0, 0};
        // Looking straight up or down, as with (0, 5, 0), leaves no horizon to be level with, so
        // roll is checked for the rest. The steep (0.3, -4, 0.1) has a normalized y of -0.997 and
        // still counts.
        if (std::fabs(direction.Normalized().y) < 0.999f) {
            EXPECT_NEAR(right.y, 0, 1e-4f) << "no roll";
            EXPECT_GT((q * Vector3{0, 1, 0}).y, 0) << "up stays up";
        }
        EXPECT_NEAR(Vector3::Dot(right, direction.Normalized()), 0, 1e-4f);
    }
    ExpectNear(LookRotation({}) * Vector3{0, 0, 1}, {0, 0, 1}, "a zero direction keeps forward");
}

TEST(CameraMovesTest, SlerpTurnsAtAConstantRateTheShortWay) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    ExpectNear(Slerp(a, b, 0) * Vector3{0, 0, 1}, a * Vector3{0, 0, 1}, "start");
    ExpectNear(Slerp(a, b, 1) * Vector3{0, 0, 1}, b * Vector3{0, 0, 1}, "end");
    // Half of the way from 10 to 100 degrees is 10 + 45 = 55.
    ExpectNear(Slerp(a, b, 0.5f) * Vector3{0, 0, 1}, Quaternion::Euler(0, 55, 0) * Vector3{0, 0, 1},
               "half-way");
    // The same rotation written with the opposite sign: no full turn around.
    Quaternion flipped{-b.x, -b.y, -b.z, -b.w};
    // Without a sign correction the path would go the other way round, 270 degrees instead of 90,
    // and its half-way point would be at 10 - 135 = -125 degrees.
    ExpectNear(Slerp(a, flipped, 0.5f) * Vector3{0, 0, 1},
               Quaternion::Euler(0, 55, 0) * Vector3{0, 0, 1}, "shortest arc");
}

}  // namespace
}  // namespace ending
