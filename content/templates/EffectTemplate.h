#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "gameplay/EndingType.h"

namespace engine {
class GameObject;
}

namespace content::templates {

/// "vfx/<type>": the template's name, which is also what the effect spawner remembers, so each
/// kind of effect shows once per scene.
std::string EffectTemplateName(gameplay::EndingType type);

/// The colour the effect of `type` bursts in.
engine::Color EffectColor(gameplay::EndingType type);

/// The current runtime's template of `type`'s effect, registered on first use: a short burst of
/// soft sparks in the effect's colour, thrown up and falling back.
engine::Ref<engine::GameObject> EffectTemplate(gameplay::EndingType type);

}  // namespace content::templates
