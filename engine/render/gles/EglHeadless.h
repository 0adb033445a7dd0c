#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/gles/GlesDevice.h"

namespace engine {

/// An OpenGL ES 3 context without any display, drawing into an off-screen framebuffer that
/// plays the screen. Tries Mesa's surfaceless platform first, then the default display with a
/// pbuffer. The context is current on the constructing thread.
class EglHeadless {
public:
    /// `forceSoftware` asks Mesa for its software rasteriser (same pixels on every machine);
    /// it only takes effect before the first context of the process.
    EglHeadless(int width, int height, bool forceSoftware = false);
    ~EglHeadless();
    EglHeadless(const EglHeadless&) = delete;
    EglHeadless& operator=(const EglHeadless&) = delete;

    bool IsAvailable() const;
    /// Why no context could be made; empty when available.
    const std::string& FailureReason() const;
    /// The GL renderer string, e.g. the software rasteriser's name.
    std::string Renderer() const;
    bool MakeCurrent();

    /// Re-allocates the off-screen framebuffer; its contents are lost.
    void Resize(int width, int height);
    PixelSize Size() const;
    /// Pass to GlesDevice: `GlesDevice device([&] { return headless.Screen(); });`
    GlesScreen Screen() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
