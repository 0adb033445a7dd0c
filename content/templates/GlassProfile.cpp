#include "content/templates/GlassProfile.h"

#include <algorithm>
#include <utility>

namespace content::templates {

namespace {

using engine::Color;
using engine::Vector2;

std::vector<GlassProfile> Profiles() {
    std::vector<GlassProfile> all;
    // A heavy-bottomed tumbler, a little wider at the rim.
    all.push_back({"tumbler", {{3.1f, 1.0f}, {3.75f, 9.6f}}, 0.3f, GlassStand::Flat});
    // A tulip bowl on a stem: round at the bottom, closing a little towards the rim.
    GlassProfile wine{"wine",
                      {{0.6f, 4.2f},
                       {1.9f, 4.55f},
                       {2.9f, 5.2f},
                       {3.6f, 6.2f},
                       {3.95f, 7.5f},
                       {4.0f, 8.9f},
                       {3.75f, 10.4f},
                       {3.5f, 11.3f}},
                      0.22f,
                      GlassStand::Stem,
                      2.6f};
    all.push_back(wine);
    // A wide cone on a stem, flaring a little towards the rim.
    all.push_back({"cocktail",
                   {{0.5f, 4.3f}, {2.2f, 5.0f}, {4.2f, 7.2f}, {5.6f, 11.2f}},
                   0.22f,
                   GlassStand::Stem,
                   2.6f});
    // A thick straight mug with a handle on the right.
    GlassProfile mug{"mug", {{3.2f, 1.1f}, {3.2f, 9.9f}}, 0.45f, GlassStand::Flat};
    mug.handle = true;
    mug.tint = {0.98f, 0.93f, 0.78f, 0.45f};
    mug.outline = {0.72f, 0.55f, 0.25f, 0.9f};
    all.push_back(mug);
    // A bulging barrel of amber glass with a carved face.
    GlassProfile tiki{
        "tiki",
        {{2.9f, 1.0f}, {3.35f, 2.6f}, {3.6f, 5.0f}, {3.4f, 7.5f}, {3.1f, 8.6f}, {3.55f, 9.9f}},
        0.34f,
        GlassStand::Flat};
    tiki.decor = GlassDecor::TikiFace;
    tiki.tint = {1, 0.72f, 0.38f, 0.5f};
    tiki.outline = {0.62f, 0.32f, 0.1f, 0.95f};
    all.push_back(tiki);
    // A clear tub on four feet, round at the bottom corners.
    GlassProfile tub{
        "tub",
        {{3.8f, 1.6f}, {4.6f, 1.72f}, {5.1f, 2.0f}, {5.35f, 2.5f}, {5.45f, 3.2f}, {5.5f, 8.0f}},
        0.32f,
        GlassStand::Feet,
        4.3f};
    tub.decor = GlassDecor::RolledRim;
    tub.tint = {0.96f, 0.97f, 1, 0.45f};
    tub.outline = {0.55f, 0.62f, 0.75f, 0.9f};
    all.push_back(tub);
    return all;
}

/// Outward normal of the right-hand wall segment from a to b (going up).
Vector2 Outward(Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    float length = d.Magnitude();
    if (length < 1e-6f) return {1, 0};
    return {d.y / length, -d.x / length};
}

}  // namespace

std::vector<Vector2> OffsetOutwards(const std::vector<Vector2>& line, float thickness) {
    std::vector<Vector2> out;
    const size_t n = line.size();
    if (n < 2) return line;
    for (size_t i = 0; i < n; ++i) {
        Vector2 before = i > 0 ? Outward(line[i - 1], line[i]) : Outward(line[0], line[1]);
        Vector2 after = i + 1 < n ? Outward(line[i], line[i + 1]) : before;
        Vector2 mid = before + after;
        float length = mid.Magnitude();
        mid = length > 1e-6f ? mid / length : before;
        // The mitre grows as the bend sharpens; capped so a sharp bend cannot spike.
        float cosHalf = std::max(mid.x * after.x + mid.y * after.y, 0.5f);
        out.push_back(line[i] + mid * (thickness / cosHalf));
    }
    return out;
}

float GlassProfile::HalfWidthAt(float y) const {
    if (inner.empty()) return 0;
    if (y <= inner.front().y) return inner.front().x;
    for (size_t i = 1; i < inner.size(); ++i) {
        if (y <= inner[i].y) {
            const engine::Vector2 a = inner[i - 1], b = inner[i];
            const float t = b.y > a.y ? (y - a.y) / (b.y - a.y) : 1;
            return a.x + (b.x - a.x) * t;
        }
    }
    return inner.back().x;
}

float GlassProfile::InnerArea() const {
    float area = 0;
    for (size_t i = 1; i < inner.size(); ++i) {
        area += (inner[i].x + inner[i - 1].x) * (inner[i].y - inner[i - 1].y);
    }
    return area;
}

std::vector<std::string> GlassShapeNames() {
    std::vector<std::string> names;
    for (const GlassProfile& p : Profiles()) names.push_back(p.name);
    return names;
}

std::optional<GlassProfile> FindGlassProfile(const std::string& name) {
    for (GlassProfile& p : Profiles()) {
        if (p.name == name) return std::move(p);
    }
    return std::nullopt;
}

}  // namespace content::templates
