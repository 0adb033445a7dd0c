/*
 * Builds the sandbox's text overlay: one canvas with three lines, each made by a shared helper
 * that places, sizes and styles it. The controls line is fixed text, so the caller gets pointers
 * just to the look and shelf lines, whose placeholder captions are meant to be overwritten.
 */
#include "content/scenes/LiquidLabHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

namespace {

Text& Label(GameObject& canvas, const std::string& name, Vector2 anchor, float y, float size,
            const std::string& text) {
    RectTransform& r = RectTransform::Create(name, canvas);
    // The box is 2.6 times the font size high, which leaves room for two lines: the controls at
    // size 30 get 78 units.
    r.Place(anchor, anchor, {0, y}, {1040, size * 2.6f});
    Text& t = *r.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = {0.22f, 0.2f, 0.24f, 1};
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

}  // namespace

LiquidLabHudLines BuildLiquidLabHud() {
    GameObject& root = GameObject::Create("LiquidLabHud");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
    Label(root, "Controls", {0.5f, 0}, 70, 30,
          "Hold a valve (click, or keys 1 2 3) to pour\nL next look   D drain   arrows tilt   "
          "P shelf prop   Esc leave");
    Text& look = Label(root, "Look", {0.5f, 1}, -300, 46, "Look:");
    look.fontStyle = FontStyle::Bold;
    // At the bottom, clear of the props that run above the glass.
    Text& shelf = Label(root, "Shelf", {0.5f, 0}, 170, 34, "Shelf:");
    shelf.fontStyle = FontStyle::Bold;
    return {&look, &shelf};
}

}  // namespace content
