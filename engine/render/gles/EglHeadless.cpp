/*
 * Makes an OpenGL ES 3 context without a window and gives it an off-screen framebuffer that plays
 * the part of the screen. The constructor tries Mesa's surfaceless platform, then the default
 * display, and on success leaves the context current with its framebuffer allocated. GL calls go
 * to whichever context is current, so call MakeCurrent before Resize or Renderer if another may
 * have taken over. When both attempts fail the object still exists, but holds no context and keeps
 * the reason as text.
 */
#include "engine/render/gles/EglHeadless.h"

// Keeps X11's macros (None, Status, ...) out of this file.
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Matches whole words in a space-separated list. A bare strstr would also accept a longer
// extension name that merely contains the wanted one.
bool HasExtension(const char* list, const char* name) {
    // EGL returns null for the client list when it does not support client extensions.
    if (list == nullptr) return false;
    size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[length] == ' ' || p[length] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// Reading the error also resets it, so call this once, straight after the call that failed and
// before any other EGL call.
std::string EglErrorText() {
    char text[32];
    std::snprintf(text, sizeof(text), "EGL error 0x%04X", static_cast<unsigned>(eglGetError()));
    return text;
}

// Never terminated: eglTerminate ends a display for every context of the process at once and
// unloads the driver. Initialising an initialised display does nothing, so every context just
// asks again (which also recovers when another user of EGL terminated it).
EGLDisplay AcquireDisplay(bool surfaceless, std::string& why) {
    EGLDisplay display = EGL_NO_DISPLAY;
    if (surfaceless) {
        // Asking without a display returns the client extensions, which tell whether the platform
        // can be requested before any display exists.
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(client, "EGL_MESA_platform_surfaceless") ||
            !HasExtension(client, "EGL_EXT_platform_base")) {
            why = "EGL_MESA_platform_surfaceless is not offered";
            return EGL_NO_DISPLAY;
        }
        // Extension functions are not guaranteed to be exported by the library, so the entry point
        // is looked up at run time.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) {
            why = "eglGetPlatformDisplayEXT is missing";
            return EGL_NO_DISPLAY;
        }
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    } else {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    if (display == EGL_NO_DISPLAY) {
        why = "no display (" + EglErrorText() + ")";
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
        why = "eglInitialize failed (" + EglErrorText() + ")";
        return EGL_NO_DISPLAY;
    }
    return display;
}

}  // namespace

// Zero and the EGL_NO_ values mean "not created"; allocation and release both decide by them what
// there is to do.
struct EglHeadless::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    std::string failure;

    bool TryPlatform(bool surfaceless, std::string& why);
    void AllocateFramebuffer();
    void Release();
};

// Leaves either a current ES 3 context or an empty state, so a second platform can be tried on the
// same object. Each failure path writes its reason before calling Release, whose own EGL calls
// would replace the error code.
bool EglHeadless::State::TryPlatform(bool surfaceless, std::string& why) {
    display = AcquireDisplay(surfaceless, why);
    if (display == EGL_NO_DISPLAY) return false;
    EGLDisplay dpy = display;
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        why = "OpenGL ES is not supported (" + EglErrorText() + ")";
        Release();
        return false;
    }
    const char* extensions = eglQueryString(dpy, EGL_EXTENSIONS);
    // With this extension a context can be made current without any surface, and the pbuffer below
    // is skipped.
    bool noSurfaceNeeded = HasExtension(extensions, "EGL_KHR_surfaceless_context");

    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // The call can succeed and still match nothing, so the count has to be checked as well.
    if (eglChooseConfig(dpy, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
        configCount == 0) {
        config = nullptr;
    }
    bool configless = HasExtension(extensions, "EGL_KHR_no_config_context") ||
                      HasExtension(extensions, "EGL_MESA_configless_context");
    // Going on without a config takes both abilities: a context that needs none, and no pbuffer,
    // which could not be created without one.
    if (config == nullptr && !(configless && noSurfaceNeeded)) {
        why = "no OpenGL ES 3 config with a pbuffer";
        Release();
        return false;
    }

    // The minor version attribute needs EGL 1.5 or EGL_KHR_create_context. An implementation that
    // rejects it gets a second try below with the major version alone.
    const EGLint versionAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    const EGLint clientAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    context = eglCreateContext(dpy, config, EGL_NO_CONTEXT, versionAttributes);
    if (context == EGL_NO_CONTEXT) {
        context = eglCreateContext(dpy, config, EGL_NO_CONTEXT, clientAttributes);
    }
    if (context == EGL_NO_CONTEXT) {
        why = "no OpenGL ES 3 context (" + EglErrorText() + ")";
        Release();
        return false;
    }
    if (!noSurfaceNeeded) {
        // One pixel is enough, because the surface only serves to make the context current;
        // drawing goes to the framebuffer object.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(dpy, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            why = "no pbuffer (" + EglErrorText() + ")";
            Release();
            return false;
        }
    }
    if (eglMakeCurrent(dpy, surface, surface, context) != EGL_TRUE) {
        why = "eglMakeCurrent failed (" + EglErrorText() + ")";
        Release();
        return false;
    }
    // The version string can only be read once the context is current. The comparison covers the
    // 11 characters up to the major version, so 3.0, 3.1 and 3.2 all pass.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        why = std::string("the context is not OpenGL ES 3 (") + (version ? version : "none") + ")";
        Release();
        return false;
    }
    return true;
}

// Object names are generated once and reused, so a resize changes the storage but not the
// framebuffer id that Screen hands out. The old contents are lost. Needs this object's context to
// be current.
void EglHeadless::State::AllocateFramebuffer() {
    if (framebuffer == 0) glGenFramebuffers(1, &framebuffer);
    if (color == 0) glGenRenderbuffers(1, &color);
    if (depth == 0) glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    GLint previous = 0;
    // The caller's framebuffer binding is saved here and restored at the end, so a resize between
    // draws does not redirect them.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete framebuffer is only logged; the context stays and IsAvailable remains true.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("EglHeadless: the off-screen framebuffer is incomplete (status " +
                   std::to_string(status) + ")");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Can be called repeatedly: it ends by clearing the display, and a cleared display makes the next
// call return at once.
void EglHeadless::State::Release() {
    if (display == EGL_NO_DISPLAY) return;
    EGLDisplay dpy = display;
    // Object names mean something only within their own context, so deleting them while another is
    // current could destroy that context's objects. If ours is not current, they go with the
    // context, which shares with no other.
    if (context != EGL_NO_CONTEXT && eglGetCurrentContext() == context) {
        GLuint renderbuffers[2] = {color, depth};
        if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
        // GL ignores zero names, so a state that failed before allocation needs no check here.
        glDeleteRenderbuffers(2, renderbuffers);
        // A context that is still current would not be destroyed until it was unbound.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    framebuffer = color = depth = 0;
    if (surface != EGL_NO_SURFACE) eglDestroySurface(dpy, surface);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(dpy, context);
    surface = EGL_NO_SURFACE;
    context = EGL_NO_CONTEXT;
    display = EGL_NO_DISPLAY;
}

EglHeadless::EglHeadless(int width, int height, bool forceSoftware)
    : state_(std::make_unique<State>()) {
    // One bad dimension replaces both, so 640x0 becomes 1x1.
    if (width <= 0 || height <= 0) {
        Log::Error("EglHeadless: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not possible; using 1x1");
        width = height = 1;
    }
    state_->width = width;
    state_->height = height;
    // Set before the first EGL call of this object, so that Mesa finds it when loading a driver.
    // It stays set for the whole process and is passed on to child processes.
    if (forceSoftware) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);

    std::string surfacelessWhy;
    std::string defaultWhy;
    // The default display is tried only after the surfaceless attempt fails, and both reasons are
    // kept for the message.
    if (!state_->TryPlatform(true, surfacelessWhy) && !state_->TryPlatform(false, defaultWhy)) {
        state_->failure =
            "no OpenGL ES 3 context could be made (surfaceless platform: " + surfacelessWhy +
            "; default display: " + defaultWhy + ")";
        Log::Error("EglHeadless: " + state_->failure);
        return;
    }
    state_->AllocateFramebuffer();
}

EglHeadless::~EglHeadless() {
    // Release deletes the GL objects only while this context is current. Afterwards the thread has
    // no current context, even if another one was bound before.
    if (IsAvailable()) MakeCurrent();
    state_->Release();
}

bool EglHeadless::IsAvailable() const {
    // Enough as a test because every failure in TryPlatform ends with the context cleared.
    return state_->context != EGL_NO_CONTEXT;
}

const std::string& EglHeadless::FailureReason() const {
    return state_->failure;
}

std::string EglHeadless::Renderer() const {
    if (!IsAvailable()) return {};
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "";
}

bool EglHeadless::MakeCurrent() {
    if (!IsAvailable()) return false;
    // On the surfaceless route the surface is EGL_NO_SURFACE, which is what EGL expects for both
    // arguments there.
    return eglMakeCurrent(state_->display, state_->surface, state_->surface, state_->context) ==
           EGL_TRUE;
}

// A bad size keeps the old one, unlike in the constructor. Without a context the new size is still
// stored and reported by Size.
void EglHeadless::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("EglHeadless::Resize: size " + std::to_string(width) + "x" +
                   std::to_string(height) + " is not possible; size kept");
        return;
    }
    state_->width = width;
    state_->height = height;
    if (IsAvailable()) state_->AllocateFramebuffer();
}

PixelSize EglHeadless::Size() const {
    return {state_->width, state_->height};
}

GlesScreen EglHeadless::Screen() const {
    // A snapshot: fetch it again after Resize, since the copied size does not follow. The
    // framebuffer id is 0 when no context could be made.
    return {state_->framebuffer, state_->width, state_->height};
}

}  // namespace engine
