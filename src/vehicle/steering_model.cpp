#include "vehicle/steering_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}  // namespace

float SteeringModel::lock_at(float speed) const {
    const float v2 = speed * speed;
    if (v2 < 1e-3f) return params_.max_angle;
    // A turn of radius R = wheelbase / tan(angle) pulls v^2 / R sideways.
    const float angle = std::atan(params_.wheelbase * params_.lateral_accel / v2) * kDegrees;
    return std::clamp(angle, std::min(params_.min_angle, params_.max_angle), params_.max_angle);
}

float SteeringModel::update(float input, float speed, float dt) {
    // The world has +X on the driver's right, so steering right turns the wheels towards +X.
    const float target = std::clamp(input, -1.0f, 1.0f) * lock_at(std::abs(speed));
    // Swinging out towards more lock is the slow direction; anything towards the centre is the
    // steering box letting go.
    const bool outwards = std::abs(target) > std::abs(angle_) && target * angle_ >= 0.0f;
    const float step = (outwards ? params_.rate : params_.return_rate) * dt;
    angle_ += std::clamp(target - angle_, -step, step);
    return angle_ / kDegrees;
}

}  // namespace zv
