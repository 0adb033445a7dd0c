#pragma once

#include <GLES3/gl3.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/gles/GlesResources.h"

namespace engine {

/// Sets the uniforms of the program in use from the material: floats and ints (converted
/// between each other), colours as vec4 or vec3, arrays up to the shader's length, and textures
/// on successive units (white for a missing one). Uniforms the material does not set get the
/// value of a freshly linked program (zero, white for a sampler), never a previous draw's.
/// Names the shader lacks are skipped silently;
/// a value of the wrong type is warned about once per shader.
void UploadGlesMaterial(const GlesShader& shader, const Material& material,
                        const GlesTexture& white, const std::shared_ptr<GlesGraveyard>& device,
                        GLint maxTextureUnits);

}  // namespace engine
