#pragma once

#include "engine/core/Ref.h"
#include "startup/UIProgress.h"

namespace core {
class SlicedFilledImage;
}

namespace startup {

/// Progress as the fill amount of the sliced fill image on the same object, so the bar keeps
/// its rounded ends while it fills.
class UIProgressSliceImage : public UIProgress {
public:
    void SetProgress(float amount) override;

protected:
    void Awake() override;

private:
    engine::Ref<core::SlicedFilledImage> image_;
};

}  // namespace startup
