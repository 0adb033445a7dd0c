/*
 * Uploads a material's values into the uniforms of the program in use, so the shader's program
 * must be made current first. One pass matches each material property to a uniform by name and
 * converts it to the uniform's type; a second resets uniforms the material does not mention. Both
 * passes draw texture units from one counter, so samplers get consecutive units and none is
 * shared.
 */
#include "engine/render/gles/GlesMaterialUpload.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

/// Gives a uniform the value a freshly linked program has (zero; white for a sampler).
void ResetUniform(const GlesUniform& uniform, const GlesTexture& white, int& unit,
                  GLint maxTextureUnits) {
    // Shared source of zeros, built on the first call. 4 * 256 floats cover 256 elements of the
    // widest type used here, vec4, and the cap on `count` keeps GL from reading past the end.
    static const std::vector<float> zeros(4 * 256, 0.0f);
    const auto count = static_cast<GLsizei>(std::min<GLint>(uniform.size, 256));
    switch (uniform.type) {
        case GL_FLOAT:
            glUniform1fv(uniform.location, count, zeros.data());
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(uniform.location, count, zeros.data());
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(uniform.location, count, zeros.data());
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(uniform.location, count, zeros.data());
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(uniform.location, 0);
            break;
        case GL_SAMPLER_2D:
            if (unit >= maxTextureUnits) break;
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            // Binding white gives the sampler a defined value; a unit without a complete texture
            // would sample as black. The unit number continues after those the material's own
            // textures took.
            glBindTexture(GL_TEXTURE_2D, white.Name());
            glUniform1i(uniform.location, unit);
            ++unit;
            break;
        default:
            break;
    }
}

}  // namespace

// Colour vectors are handed to GL as a plain float array, which works only while Color is four
// floats without padding.
static_assert(sizeof(Color) == 4 * sizeof(float), "colour arrays upload as vec4[]");

void UploadGlesMaterial(const GlesShader& shader, const Material& material,
                        const GlesTexture& white, const std::shared_ptr<GlesGraveyard>& device,
                        GLint maxTextureUnits) {
    int unit = 0;
    for (const auto& [name, value] : material.Properties()) {
        const GlesUniform* uniform = shader.FindUniform(name);
        // Values the shader has no uniform for are passed over silently, so one material can serve
        // shaders that use only some of its properties.
        if (uniform == nullptr) continue;
        const GLint location = uniform->location;
        const GLenum type = uniform->type;
        // GL has no separate call for bool uniforms; glUniform1i sets them, with any nonzero value
        // as true.
        const bool isInt = type == GL_INT || type == GL_BOOL;
        bool fits = true;
        if (const auto* f = std::get_if<float>(&value)) {
            if (type == GL_FLOAT) {
                glUniform1f(location, *f);
            } else if (isInt) {
                // The cast drops the fraction: 2.7 arrives as 2, and 0.5 sent to a bool uniform
                // becomes 0, which is false.
                glUniform1i(location, static_cast<GLint>(*f));
            } else {
                fits = false;
            }
        } else if (const auto* i = std::get_if<int>(&value)) {
            if (isInt) {
                glUniform1i(location, *i);
            } else if (type == GL_FLOAT) {
                glUniform1f(location, static_cast<float>(*i));
            } else {
                fits = false;
            }
        } else if (const auto* c = std::get_if<Color>(&value)) {
            if (type == GL_FLOAT_VEC4) {
                glUniform4f(location, c->r, c->g, c->b, c->a);
            } else if (type == GL_FLOAT_VEC3) {
                // A vec3 uniform takes the colour without its alpha.
                glUniform3f(location, c->r, c->g, c->b);
            } else {
                fits = false;
            }
        } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
            if (type != GL_SAMPLER_2D) {
                fits = false;
            } else if (unit >= maxTextureUnits) {
                if (shader.FirstWarning(name)) {
                    Log::Warning("GlesDevice: shader '" + shader.Name() + "' samples more than " +
                                 std::to_string(maxTextureUnits) + " textures; '" + name +
                                 "' skipped");
                }
            } else {
                // White remains in place for a null texture and for one of another device. Only
                // the second is logged, as an empty texture slot is an accepted value.
                GLuint texture = white.Name();
                auto* gles = dynamic_cast<GlesTexture*>(t->get());
                if (gles != nullptr && gles->BelongsTo(device)) {
                    texture = gles->Name();
                } else if (*t && shader.FirstWarning(name)) {
                    Log::Error("GlesDevice: texture '" + name + "' for shader '" + shader.Name() +
                               "' was made by another device; sampled white instead");
                }
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                glBindTexture(GL_TEXTURE_2D, texture);
                glUniform1i(location, unit);
                ++unit;
            }
        } else if (const auto* floats = std::get_if<std::vector<float>>(&value)) {
            // Limits the upload to what the uniform holds: 12 floats for an array of 8 send the
            // first 8. For a uniform that is not an array the size is 1, and GL would reject a
            // larger count with an error.
            auto count = std::min<size_t>(floats->size(), static_cast<size_t>(uniform->size));
            if (type != GL_FLOAT) {
                fits = false;
            } else if (count > 0) {
                glUniform1fv(location, static_cast<GLsizei>(count), floats->data());
            }
        } else if (const auto* colors = std::get_if<std::vector<Color>>(&value)) {
            auto count = std::min<size_t>(colors->size(), static_cast<size_t>(uniform->size));
            if (type != GL_FLOAT_VEC4) {
                // The check for `count` below also keeps front() from being called on an empty
                // vector.
                fits = false;
            } else if (count > 0) {
                glUniform4fv(location, static_cast<GLsizei>(count), &colors->front().r);
            }
        }
        // This code runs on each draw, so FirstWarning stands in front of the message to keep a
        // lasting mismatch from filling the log.
        if (!fits && shader.FirstWarning(name)) {
            Log::Warning("GlesDevice: material value '" + name +
                         "' does not match the uniform's type in shader '" + shader.Name() +
                         "'; not set");
        }
    }
    // A uniform the material leaves out would otherwise keep what the shader's last draw gave
    // it, another material's colour or texture.
    for (const auto& [name, uniform] : shader.Uniforms()) {
        // The matrix was set by the device just before this call, and zeroing it would collapse
        // all vertices to one point.
        if (uniform.location == shader.MvpLocation() || material.HasProperty(name)) continue;
        ResetUniform(uniform, white, unit, maxTextureUnits);
    }
    // GlesDevice binds textures for creation and updates without choosing a unit. Going back to
    // unit 0 keeps those binds on a fixed unit, whatever number of samplers this draw used.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
