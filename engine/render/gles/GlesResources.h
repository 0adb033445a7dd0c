/*
 * Declares the GL-backed texture, render target and shader, and the graveyard that collects their
 * names. Each resource owns its GL names but refers to the graveyard weakly, so it may outlive the
 * device; the same link tells which device made it. A render target shares ownership of its colour
 * texture, while a shader carries the uniform table that material upload reads.
 */
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// GL names whose owners were dropped. GL may only delete them with the context current, so the
/// device empties this on its next call; a drop on another thread only takes the lock.
class GlesGraveyard {
public:
    void BuryTexture(GLuint name);
    void BuryFramebuffer(GLuint name);
    void BuryRenderbuffer(GLuint name);
    void BuryProgram(GLuint name);
    void Flush();

private:
    // Guards the four lists below; Flush holds it only while taking their contents.
    std::mutex mutex_;
    std::vector<GLuint> textures_;
    std::vector<GLuint> framebuffers_;
    std::vector<GLuint> renderbuffers_;
    std::vector<GLuint> programs_;
};

class GlesTexture : public Texture {
public:
    GlesTexture(std::shared_ptr<GlesGraveyard> owner, GLuint name, int width, int height,
                TextureFilter filter, TextureWrap wrap);
    ~GlesTexture() override;

    GLuint Name() const { return name_; }
    bool BelongsTo(const std::shared_ptr<GlesGraveyard>& device) const;
    // Passes the new size to the base class only; no GL call is made here, so the storage must be
    // changed separately.
    void Describe(int width, int height) { SetSize(width, height); }
    void DescribeSampling(TextureFilter filter, TextureWrap wrap) { SetSampling(filter, wrap); }

private:
    std::weak_ptr<GlesGraveyard> owner_;
    GLuint name_;
};

class GlesRenderTarget : public RenderTarget {
public:
    GlesRenderTarget(std::shared_ptr<GlesGraveyard> owner, std::shared_ptr<GlesTexture> color,
                     GLuint framebuffer, GLuint depth);
    ~GlesRenderTarget() override;

    GLuint Framebuffer() const { return framebuffer_; }
    GLuint DepthBuffer() const { return depth_; }
    // Dereferences without a check, so a target must be built with a non-null colour texture.
    GlesTexture& Color() const { return *color_; }
    bool BelongsTo(const std::shared_ptr<GlesGraveyard>& device) const;
    void SetDepthBuffer(GLuint depth);

private:
    std::weak_ptr<GlesGraveyard> owner_;
    std::shared_ptr<GlesTexture> color_;
    GLuint framebuffer_;
    // 0 means the target has no depth buffer.
    GLuint depth_;
};

// One active uniform as GL reports it: size counts array elements and is 1 for a plain uniform,
// and type is the GL enum such as GL_FLOAT_VEC4.
struct GlesUniform {
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;
};

class GlesShader : public Shader {
public:
    GlesShader(std::shared_ptr<GlesGraveyard> owner, std::string name, GLuint program);
    ~GlesShader() override;

    bool IsValid() const override { return program_ != 0; }
    GLuint Program() const { return program_; }
    bool BelongsTo(const std::shared_ptr<GlesGraveyard>& device) const;
    // Null when the name is absent. The table is not changed after construction, so the pointer
    // stays good for the shader's lifetime.
    const GlesUniform* FindUniform(const std::string& name) const;
    const std::unordered_map<std::string, GlesUniform>& Uniforms() const { return uniforms_; }
    GLint MvpLocation() const { return mvpLocation_; }
    /// True the first time for a name, so a mismatch is reported once, not every frame.
    bool FirstWarning(const std::string& uniform) const;

private:
    std::weak_ptr<GlesGraveyard> owner_;
    GLuint program_;
    // Stays -1 when the program has no active u_MVP; GL ignores glUniform calls at that location.
    GLint mvpLocation_ = -1;
    std::unordered_map<std::string, GlesUniform> uniforms_;
    // Mutable so that a const shader can record a warning. It has no lock, so calls to
    // FirstWarning must not overlap across threads.
    mutable std::set<std::string> warned_;
};

}  // namespace engine
