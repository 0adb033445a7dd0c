#pragma once

#include <string>

#include "content/props/PropLiquid.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace content::props {

/// How a part is drawn: every prop is made of these few pictures.
enum class PartPicture { Panel, Pill, Disc, Halo };

/// A drawn part under `parent` at local `at`, `size` world units, turned by `degrees`; its
/// picture and (when `solid`) a box or round collider of the same size sit on it.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                         engine::Vector2 size, PartPicture picture, engine::Color color, int order,
                         bool solid = false, float degrees = 0);

/// A plain holder under `parent` at local `at`, turned by `degrees`, for bodies and spawners.
engine::GameObject& Holder(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                           float degrees = 0);

/// A nozzle pouring `liquid` in `fill` along its local -y, drawn as a small grey spout.
liquid::Hydrell_Spawner& Nozzle(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 at, float degrees, const PropLiquid& liquid,
                                engine::Color fill);

/// A puff of steam that plays once when asked.
engine::Ref<engine::ParticleSystem> SteamPuff(engine::GameObject& parent, engine::Vector2 at);
/// A burst of coloured confetti that plays once when asked.
engine::Ref<engine::ParticleSystem> ConfettiBurst(engine::GameObject& parent, engine::Vector2 at);

/// A source of the synthesized clip `clip`, quiet until played.
engine::Ref<engine::AudioSource> Sound(engine::GameObject& parent, const std::string& clip);

/// A label in the world, `height` world units tall, centred on local `at`.
engine::Ref<engine::Text> WorldText(engine::GameObject& parent, const std::string& name,
                                    engine::Vector2 at, engine::Vector2 size,
                                    const std::string& text, engine::Color color);

}  // namespace content::props
