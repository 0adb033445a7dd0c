#pragma once

#include "engine/core/Ref.h"
#include "startup/UIProgress.h"

namespace engine {
class Image;
}

namespace startup {

/// Progress as the fill amount of the image on the same object.
class UIProgressImage : public UIProgress {
public:
    void SetProgress(float amount) override;

protected:
    void Awake() override { Cache(); }

private:
    void Cache();
    engine::Ref<engine::Image> image_;
};

}  // namespace startup
