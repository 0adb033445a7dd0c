#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Text;
}  // namespace engine
namespace liquid {
class Hydrell_Spawner;
}

namespace gameplay {

class PointGlow;

/// A water wheel driving a dynamo: its spin charges `battery`, which lights a lamp, and two
/// texts show the average volts and revolutions. The pointer buttons speed the pour up and down.
class GeneratorController : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> lamp;
    engine::Ref<engine::SpriteRenderer> glow;
    engine::Ref<PointGlow> point;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _text2;
    engine::Ref<liquid::Hydrell_Spawner> hydrell;
    float battery = 0;
    float currentLosesCoef = 0.975f;
    /// Its own body.
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Color _c = engine::Color::white();
    float _speed = 0;
    int relaxFrames = 30;
    int _frames = 0;
    float avgVolts = 0;
    float avgRpm = 0;

    static constexpr float kMinSpeed = 1;
    static constexpr float kMaxSpeed = 80;
    static constexpr float kSpeedStep = 0.1f;

    /// "Volts \n" and the volts as "00.00"; "RPM \n " and the rpm as "0".
    static std::string VoltsText(float volts);
    static std::string RpmText(float rpm);

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
};

}  // namespace gameplay
