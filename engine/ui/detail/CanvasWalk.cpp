/*
 * Flattens each root canvas into a list of graphics in draw order, then answers hit tests by
 * reading those lists backwards. The walk goes down the object tree carrying matrix, clip, alpha
 * and blocking, and stores the result with each graphic, so later users need not climb the parents
 * again. Items point at live graphics, so the lists must be collected again after the scene
 * changes.
 */
#include "engine/ui/detail/CanvasWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/CanvasRegistry.h"
#include "engine/ui/detail/UiComponents.h"

namespace engine::detail {

namespace {

// All four corners are needed because rotation can make any of them the extreme: a square of side
// 2 centred on the origin and turned 45 degrees spans about -1.41 to 1.41 both ways.
Rect Bounds(const Matrix4x4& m, const Rect& r) {
    const Vector3 corners[4] = {
        m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0}),
        m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Matrix4x4 LocalMatrix(const Transform& t) {
    return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

struct WalkState {
    Matrix4x4 matrix;
    Rect clip = Rect::Everything();
    float alpha = 1;
    bool blocks = true;
};

// The state is passed by value, so what one branch changes never reaches its siblings. An object
// is listed before its children, which puts children on top.
void Walk(GameObject& object, WalkState state, CanvasFrame& frame, bool isStart) {
    const UiComponents& found = ComponentsOf(object);
    // A nested canvas with its own sorting is collected as a root of its own.
    if (Canvas* canvas = found.canvas) {
        // The starting canvas is exempt, or a nested root would end its own walk. A disabled
        // nested canvas is walked like a plain object.
        if (!isStart && canvas->enabled() && canvas->overrideSorting) return;
    }
    // The first enabled graphic is the one drawn; further ones on the same object are passed over.
    Graphic* graphic = nullptr;
    for (Graphic* g : found.graphics) {
        if (g->enabled()) {
            graphic = g;
            break;
        }
    }
    RectTransform* rect = found.rect;
    for (CanvasGroup* group : found.groups) {
        if (!group->enabled()) continue;
        // Under a group at 0.5, another at 0.5 gives 0.25; if it ignores its parents it gives 0.5.
        state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        state.blocks = group->ignoreParentGroups ? group->blocksRaycasts
                                                 : state.blocks && group->blocksRaycasts;
    }
    bool masks = false;
    for (RectMask2D* mask : found.masks) masks = masks || mask->enabled();
    if (rect != nullptr) {
        Rect r = rect->rect();
        if (graphic != nullptr) {
            frame.items.push_back({graphic, state.matrix, Bounds(state.matrix, r), state.clip,
                                   state.alpha, state.blocks});
        }
        // Done after the object's own item is stored, so a mask clips its descendants and not the
        // graphic beside it. Nested masks can only shrink the area.
        if (masks) state.clip = state.clip.Intersect(Bounds(state.matrix, r));
    }
    // Kept apart because the loop overwrites the state's matrix for each child; without it,
    // siblings would add up their transforms.
    const Matrix4x4 parent = state.matrix;
    for (const auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        state.matrix = parent * LocalMatrix(child->transform());
        Walk(*child, state, frame, false);
    }
}

}  // namespace

void CollectCanvases(std::vector<CanvasFrame>& frames) {
    UiPass pass;
    auto* registry = FindService<CanvasRegistry>();
    std::vector<Canvas*> roots = registry != nullptr ? registry->Roots() : std::vector<Canvas*>{};
    // Frames that remain keep the capacity of their item lists, which are cleared and refilled
    // below.
    frames.resize(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        Canvas& canvas = *roots[i];
        CanvasFrame& frame = frames[i];
        frame.canvas = &canvas;
        frame.items.clear();
        WalkState state;
        const Matrix4x4 world = canvas.transform().localToWorldMatrix();
        // An overlay has its transform folded into the item matrices, so items land in screen
        // pixels. Other canvases keep items in their own space and leave the transform to
        // canvasToWorld.
        if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) {
            frame.canvasToWorld = Matrix4x4::Identity();
            state.matrix = world;
        } else {
            frame.canvasToWorld = world;
            state.matrix = Matrix4x4::Identity();
        }
        // A nested root is not reached through its parents, so the fade of the groups above it is
        // fetched here.
        if (GameObject* parent = canvas.gameObject().parent()) {
            state.alpha = CanvasGroup::EffectiveAlpha(*parent);
        }
        Walk(canvas.gameObject(), state, frame, true);
    }
}

bool ScreenToCanvas(const CanvasFrame& frame, Vector2 screen, Vector2& out) {
    if (frame.canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
        out = screen;
        return true;
    }
    Camera* camera = frame.canvas->eventCamera();
    if (camera == nullptr) return false;
    // The pointer becomes a segment from the near to the far clip plane in canvas space, where the
    // canvas is the plane z = 0.
    const Matrix4x4 toCanvas = frame.canvasToWorld.Inverse();
    Vector3 nearPoint = toCanvas.MultiplyPoint(
        camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane}));
    Vector3 farPoint = toCanvas.MultiplyPoint(
        camera->ScreenToWorldPoint({screen.x, screen.y, camera->farClipPlane}));
    Vector3 d = farPoint - nearPoint;
    // The segment runs parallel to the canvas, and dividing by d.z would give no usable crossing.
    if (std::fabs(d.z) < 1e-6f) return false;
    // Near z = -2 and far z = 8 give t = 0.2. Values outside 0..1 mean the crossing is nearer than
    // the near plane or beyond the far one.
    float t = -nearPoint.z / d.z;
    if (t < 0 || t > 1) return false;
    Vector3 hit = nearPoint + d * t;
    out = {hit.x, hit.y};
    return true;
}

RaycastResult RaycastUi(const std::vector<CanvasFrame>& frames, Vector2 screen) {
    RaycastResult result;
    // Reverse of draw order for canvases and items alike, so the first item to pass every test is
    // the top-most.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        Vector2 p;
        if (!ScreenToCanvas(*frame, screen, p)) continue;
        for (auto item = frame->items.rbegin(); item != frame->items.rend(); ++item) {
            Graphic& g = *item->graphic;
            // Enabled state is asked again because it may have changed since the items were
            // collected.
            if (!g.raycastTarget || !item->blocksRaycasts || !g.isActiveAndEnabled()) continue;
            // Cheap tests first: the bounds of a turned rectangle also cover points outside it, so
            // the exact test below takes the point back into the rectangle's own space.
            if (!item->clip.Contains(p) || !item->bounds.Contains(p)) continue;
            Vector3 local = item->toCanvas.Inverse().MultiplyPoint({p.x, p.y, 0});
            if (!g.rectTransform().rect().Contains({local.x, local.y})) continue;
            // The graphic has the last word and can let the pointer through to what lies beneath.
            if (!g.Raycast({local.x, local.y})) continue;
            result.gameObject = &g.gameObject();
            result.graphic = &g;
            result.canvas = frame->canvas;
            result.screenPosition = screen;
            result.worldPosition = frame->canvasToWorld.MultiplyPoint({p.x, p.y, 0});
            return result;
        }
    }
    return result;
}

}  // namespace engine::detail
