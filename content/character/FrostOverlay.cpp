/*
 * Builds a full-screen frost picture on a canvas of its own under the given parent, and returns
 * handles to the canvas and to the group whose alpha fades it. Raycasts are off on both image and
 * group, so it blocks no touches.
 */
#include "content/character/FrostOverlay.h"

#include "content/character/ParticlePictures.h"
#include "content/pictures/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprite.h"

namespace content::character {

using namespace engine;

FrostOverlay BuildFrostOverlay(GameObject& parent, int sortingOrder) {
    FrostOverlay out;
    GameObject& root = GameObject::Create("FrostCanvas", parent);
    ui::ScreenCanvas(root, sortingOrder);
    out.canvas = Ref<GameObject>(root);
    RectTransform& frost = ui::Cover("FrozenEffect", root);
    Image& image = *frost.gameObject().AddComponent<Image>();
    image.sprite = UiSprite::Make(ImageTexture::Make(FrostPicture()));
    image.raycastTarget = false;
    auto group = frost.gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    out.group = group;
    // Hidden twice over: to be seen, the frost needs this object active as well as an alpha above
    // 0.
    frost.gameObject().SetActive(false);
    return out;
}

}  // namespace content::character
