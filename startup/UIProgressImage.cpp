/*
 * Writes progress to the image's fill amount, looking the image up again whenever the reference is
 * empty, even before Awake.
 */
#include "startup/UIProgressImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace startup {

void UIProgressImage::Cache() {
    if (!image_) image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void UIProgressImage::SetProgress(float amount) {
    Cache();
    if (image_) image_->fillAmount = amount;
}

}  // namespace startup
