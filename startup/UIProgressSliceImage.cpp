/*
 * Forwards progress to the sliced image found once in Awake; calls before that, or without such an
 * image, do nothing.
 */
#include "startup/UIProgressSliceImage.h"

#include "core/SlicedFilledImage.h"
#include "engine/core/GameObject.h"

namespace startup {

void UIProgressSliceImage::Awake() {
    image_ = engine::Ref<core::SlicedFilledImage>(GetComponent<core::SlicedFilledImage>());
}

void UIProgressSliceImage::SetProgress(float amount) {
    if (image_) image_->SetFillAmount(amount);
}

}  // namespace startup
