/*
 * Hands GL object names from their C++ owners back to the thread that may delete them. Textures,
 * render targets and shaders hold a weak link to a GlesGraveyard, and their destructors push names
 * into its locked lists instead of calling GL. Flush later empties those lists with the context
 * current. A shader also reads its uniform table from the linked program once, on construction,
 * and answers lookups from that copy.
 */
#include "engine/render/gles/GlesResources.h"

namespace engine {

void GlesGraveyard::BuryTexture(GLuint name) {
    std::lock_guard lock(mutex_);
    textures_.push_back(name);
}

void GlesGraveyard::BuryFramebuffer(GLuint name) {
    std::lock_guard lock(mutex_);
    framebuffers_.push_back(name);
}

void GlesGraveyard::BuryRenderbuffer(GLuint name) {
    std::lock_guard lock(mutex_);
    renderbuffers_.push_back(name);
}

void GlesGraveyard::BuryProgram(GLuint name) {
    std::lock_guard lock(mutex_);
    programs_.push_back(name);
}

// Needs the context current. A name buried while the deletes run waits for the next call.
void GlesGraveyard::Flush() {
    std::vector<GLuint> textures;
    std::vector<GLuint> framebuffers;
    std::vector<GLuint> renderbuffers;
    std::vector<GLuint> programs;
    {
        std::lock_guard lock(mutex_);
        if (textures_.empty() && framebuffers_.empty() && renderbuffers_.empty() &&
            programs_.empty()) {
            return;
        }
        // The lists are swapped out under the lock and deleted after it is released, so a thread
        // dropping a resource never waits for the driver.
        textures.swap(textures_);
        framebuffers.swap(framebuffers_);
        renderbuffers.swap(renderbuffers_);
        programs.swap(programs_);
    }
    // Framebuffers go first: GL keeps a deleted attachment's storage while an unbound framebuffer
    // still refers to it.
    if (!framebuffers.empty()) {
        glDeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
    }
    if (!renderbuffers.empty()) {
        glDeleteRenderbuffers(static_cast<GLsizei>(renderbuffers.size()), renderbuffers.data());
    }
    if (!textures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    }
    for (GLuint program : programs) glDeleteProgram(program);
}

GlesTexture::GlesTexture(std::shared_ptr<GlesGraveyard> owner, GLuint name, int width, int height,
                         TextureFilter filter, TextureWrap wrap)
    : Texture(width, height, filter, wrap), owner_(owner), name_(name) {}

GlesTexture::~GlesTexture() {
    // Locking yields a strong reference, so the graveyard cannot vanish during the call. If it is
    // already gone, the name is dropped without a GL call. Name 0 is GL's "no object" and is not
    // buried.
    if (auto owner = owner_.lock(); owner && name_ != 0) owner->BuryTexture(name_);
}

bool GlesTexture::BelongsTo(const std::shared_ptr<GlesGraveyard>& device) const {
    // An expired owner locks to null, which equals no live device.
    return owner_.lock() == device;
}

// The base class is initialised before the members, so it copies color before color_ takes the
// pointer by move.
GlesRenderTarget::GlesRenderTarget(std::shared_ptr<GlesGraveyard> owner,
                                   std::shared_ptr<GlesTexture> color, GLuint framebuffer,
                                   GLuint depth)
    : RenderTarget(color, depth != 0),
      owner_(owner),
      color_(std::move(color)),
      framebuffer_(framebuffer),
      depth_(depth) {}

// Buries only the framebuffer and depth buffer. The colour texture buries its own name when its
// last shared owner lets go.
GlesRenderTarget::~GlesRenderTarget() {
    auto owner = owner_.lock();
    if (!owner) return;
    if (framebuffer_ != 0) owner->BuryFramebuffer(framebuffer_);
    if (depth_ != 0) owner->BuryRenderbuffer(depth_);
}

bool GlesRenderTarget::BelongsTo(const std::shared_ptr<GlesGraveyard>& device) const {
    return owner_.lock() == device;
}

// Keeps the base's depth flag in step with the name. The former name is overwritten, not buried,
// so deleting it is up to the caller.
void GlesRenderTarget::SetDepthBuffer(GLuint depth) {
    depth_ = depth;
    SetHasDepth(depth != 0);
}

namespace {

// Needs the context current and a linked program. Builds the table by asking GL for each active
// uniform in turn.
std::unordered_map<std::string, GlesUniform> QueryUniforms(GLuint program) {
    std::unordered_map<std::string, GlesUniform> uniforms;
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GlesUniform uniform;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()),
                           &length, &uniform.size, &uniform.type, buffer.data());
        std::string name(buffer.data(), static_cast<size_t>(length));
        // The location is looked up with the name as GL reported it, before the suffix is cut. For
        // an array of four, "u_Tints[0]" is then stored as "u_Tints" with size 4.
        uniform.location = glGetUniformLocation(program, name.c_str());
        // Arrays are reported as "name[0]"; materials address them by the bare name.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) {
            name.resize(name.size() - 3);
        }
        // Members of uniform blocks are active but have location -1; they cannot be set with
        // glUniform calls, so they are left out.
        if (uniform.location >= 0) uniforms[name] = uniform;
    }
    return uniforms;
}

}  // namespace

GlesShader::GlesShader(std::shared_ptr<GlesGraveyard> owner, std::string name, GLuint program)
    : Shader(std::move(name)), owner_(owner), program_(program) {
    if (program_ == 0) return;
    uniforms_ = QueryUniforms(program_);
    // The matrix is kept apart from the table, so FindUniform and loops over Uniforms() do not
    // meet it; it is reached through MvpLocation().
    if (auto it = uniforms_.find("u_MVP"); it != uniforms_.end()) {
        mvpLocation_ = it->second.location;
        uniforms_.erase(it);
    }
}

GlesShader::~GlesShader() {
    if (auto owner = owner_.lock(); owner && program_ != 0) owner->BuryProgram(program_);
}

bool GlesShader::BelongsTo(const std::shared_ptr<GlesGraveyard>& device) const {
    return owner_.lock() == device;
}

const GlesUniform* GlesShader::FindUniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

bool GlesShader::FirstWarning(const std::string& uniform) const {
    // The insert reports whether the name was new, so one call both tests and records it.
    return warned_.insert(uniform).second;
}

}  // namespace engine
