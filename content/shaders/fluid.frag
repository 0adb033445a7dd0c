// Turns the soft particle layer into one liquid. The layer's alpha is the density field; each
// liquid's cut-off on it is the surface. Styles come from the table entries weighted by how close
// their fill colour is to the pixel's, so where colours have mixed the style changes smoothly
// instead of flipping from one entry to the next. Looks: 0 Regular, 1 Refracting, 2 Toon,
// 3 Glossy, 4 Refract_Glossy.
//
// Compiled three ways. With COMPOSE it runs once per texel of the particle layer and writes the
// styled colour plus the distance to the surface (in texels, 0.5 at the surface); with COMPOSED
// the quad reads that back per screen pixel and cuts it at 0.5 over about one pixel, so the edge
// is as sharp as the screen while the styling costs what the small layer costs. Plain, it does
// everything per screen pixel.
in vec2 v_UV;

uniform sampler2D _MainTex;
uniform sampler2D _BackgroundTex;
uniform float _toon;
uniform float useMultipleStylesPerScene;
uniform float isGammaColor;
uniform float _HasBackground;
uniform float _Time;
// The effect camera's background: what the layer holds where no particle is.
uniform vec4 _LayerBackground;
uniform vec4 _TexelSize;  // xy: one texel of the particle layer

uniform vec4 _colors[10];
uniform vec4 _fresnels[10];
uniform float _cutoffs[10];
uniform float _multipliers[10];
uniform float _styles[10];
uniform float _lens[10];
uniform float _mags[10];
uniform float _speeds[10];
uniform float _glossOffset[10];
// Entries in use; 0 when not told, and the table then ends at its first negative cut-off.
uniform float _styleCount;

out vec4 o_Color;

const int kStyles = 10;
// Below every liquid's cut-off there is nothing to draw; most of the quad's corners are empty.
const float kNoLiquid = 0.02;
// Texels of distance the composed alpha spans on each side of the surface.
const float kDistanceRange = 4.0;
// How far apart two fill colours may be and still share a style (squared RGB distance).
const float kStyleSpread = 0.015;

struct Style {
    float cutoff;
    float multiplier;
    vec3 fresnel;
    float lens;
    float magnitude;
    float speed;
    float gloss;
    float refracting;  // 0..1 share of refracting looks
    float toon;
    float glossy;
};

// Explicit level: these are read inside branches, where derivatives are not defined.
float Field(vec2 uv) {
    return textureLod(_MainTex, uv, 0.0).a;
}

// Composing runs at the layer's texel centres, where filtering returns the texel itself at
// several times the cost of fetching it.
ivec2 TexelOf(vec2 uv) {
    return ivec2(floor(uv * vec2(textureSize(_MainTex, 0))));
}

float FieldAt(ivec2 texel) {
    return texelFetch(_MainTex, clamp(texel, ivec2(0), textureSize(_MainTex, 0) - 1), 0).a;
}

// The liquid colour without the camera background mixed in where the field is thin.
vec3 FillColour(vec4 layer) {
    float a = max(layer.a, 1e-3);
    return clamp((layer.rgb - _LayerBackground.rgb * (1.0 - layer.a)) / a, 0.0, 1.0);
}

void AddLook(float look, float weight, inout Style s) {
    s.refracting += (abs(look - 1.0) < 0.5 || abs(look - 4.0) < 0.5) ? weight : 0.0;
    s.toon += abs(look - 2.0) < 0.5 ? weight : 0.0;
    s.glossy += (abs(look - 3.0) < 0.5 || abs(look - 4.0) < 0.5) ? weight : 0.0;
}

Style StyleOf(vec3 colour) {
    Style s = Style(0.0, 0.0, vec3(0.0), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    bool multiple = useMultipleStylesPerScene > 0.5;
    float total = 0.0;
    // A bound from a uniform keeps this a loop that stops at the table's end; with a constant
    // one the compiler unrolls all ten entries, and every texel pays for them.
    int count = _styleCount > 0.5 ? min(int(_styleCount), kStyles) : kStyles;
    for (int i = 0; i < count; ++i) {
        if (_cutoffs[i] < 0.0) break;  // entries are filled from the front
        vec3 d = _colors[i].rgb - colour;
        // The nearest entry alone when the scene has one style; a smooth weight otherwise.
        float w = multiple ? exp(-dot(d, d) / kStyleSpread) + 1e-6 : (i == 0 ? 1.0 : 0.0);
        total += w;
        s.cutoff += _cutoffs[i] * w;
        s.multiplier += max(_multipliers[i], 0.0) * w;
        s.fresnel += _fresnels[i].rgb * w;
        s.lens += _lens[i] * w;
        s.magnitude += max(_mags[i], 0.0) * w;
        s.speed += _speeds[i] * w;
        s.gloss += max(_glossOffset[i], 0.0) * w;
        AddLook(multiple ? _styles[i] : _toon, w, s);
    }
    if (total <= 0.0) {
        s = Style(0.2, 0.2, colour, 1.2, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0);
        AddLook(_toon, 1.0, s);
        return s;
    }
    float k = 1.0 / total;
    s.cutoff *= k;
    s.multiplier *= k;
    s.fresnel *= k;
    s.lens *= k;
    s.magnitude *= k;
    s.speed *= k;
    s.gloss *= k;
    s.refracting *= k;
    s.toon *= k;
    s.glossy *= k;
    return s;
}

vec3 ToScreen(vec3 c) {
    // Linear colours are shown through the gamma curve the screen expects.
    return isGammaColor > 0.5 ? c : pow(c, vec3(1.0 / 2.2));
}

vec2 Gradient(vec2 uv) {
#if defined(COMPOSE)
    ivec2 p = TexelOf(uv);
    return 0.5 * vec2(FieldAt(p + ivec2(1, 0)) - FieldAt(p - ivec2(1, 0)),
                      FieldAt(p + ivec2(0, 1)) - FieldAt(p - ivec2(0, 1)));
#else
    vec2 t = _TexelSize.xy;
    return 0.5 * vec2(Field(uv + vec2(t.x, 0.0)) - Field(uv - vec2(t.x, 0.0)),
                      Field(uv + vec2(0.0, t.y)) - Field(uv - vec2(0.0, t.y)));
#endif
}

// The styled liquid at uv; `distance` is how far inside the surface it lies, in layer texels
// (negative outside). The field is nearly linear across the edge, so field over slope is a good
// distance there; deep inside, where the slope vanishes, it only needs to be large.
vec3 Liquid(vec2 uv, vec4 layer, out float distance) {
    vec3 fill = FillColour(layer);
    Style s = StyleOf(fill);
    vec2 gradient = Gradient(uv);
    float slope = length(gradient);
    distance = (layer.a - s.cutoff) / max(slope, 1e-3);
    vec2 normal = slope > 1e-4 ? -gradient / slope : vec2(0.0, 1.0);  // out of the liquid

    // Regular: the edge colour in a band along the outline, its width from the multiplier.
    float edge = 1.0 + s.multiplier * 6.0;
    vec3 colour = mix(s.fresnel, fill, smoothstep(edge * 0.5, edge, distance));

#if !defined(NO_REFRACTION)
    // Compiled out while no liquid refracts: the rasteriser runs a branch for every pixel of a
    // block even when none of them takes it.
    if (s.refracting > 0.0 && _HasBackground > 0.5) {
        // Bent most near the outline, as through the curved side of a lens; the wobble moves.
        float bend = (s.lens - 1.0) * 10.0 * (1.0 - smoothstep(0.0, 12.0, distance)) + 2.0;
        vec2 wobble = vec2(sin(uv.y * 50.0 + _Time * s.speed), cos(uv.x * 50.0 + _Time * s.speed));
        vec2 offset = (-normal * bend + wobble * s.magnitude * 0.6) * _TexelSize.xy;
        vec3 behind = textureLod(_BackgroundTex, uv + offset, 0.0).rgb;
        float clear = clamp(s.multiplier, 0.0, 1.0);
        vec3 seen = behind * mix(vec3(1.0), fill, 0.55);
        vec3 refracted = mix(fill, seen, clear);
        refracted = mix(s.fresnel, refracted, smoothstep(0.0, 1.5, distance));
        colour = mix(colour, refracted, s.refracting);
    }
#endif
    if (s.toon > 0.0) {
        // Flat body, a light band under the surfaces that face up, and an outline that follows
        // the distance to the edge, so nothing inside the colour is ever outlined.
        float up = smoothstep(0.2, 0.7, normal.y);
        float band = up * (1.0 - step(5.0, distance));
        vec3 toon = mix(fill, mix(fill, vec3(1.0), 0.45), band);
        toon = mix(s.fresnel * 0.55, toon, step(1.25, distance));
        colour = mix(colour, toon, s.toon);
    }
    if (s.glossy > 0.0) {
        // A highlight along the edges that face the light, and a broad sheen under them; the
        // light swings slowly, so the highlight slides along the surface.
        float swing = sin(_Time * 0.9) * 0.5;
        vec2 light = normalize(vec2(-0.55 + swing, 0.85));
        float facing = max(dot(normal, light), 0.0);
        float facing3 = facing * facing * facing;
        float rim = facing3 * (1.0 - smoothstep(0.6, 2.5 + s.gloss, distance));
        float sheen = facing3 * facing3 * (1.0 - smoothstep(2.0, 6.0, distance)) * 0.35;
        vec3 glossy = mix(colour, vec3(1.0), clamp(rim * 0.9 + sheen, 0.0, 1.0));
        colour = mix(colour, glossy, s.glossy);
    }
    return ToScreen(colour);
}

void main() {
#if defined(COMPOSED)
    // Cut at screen resolution: the bilinearly filtered distance crosses 0.5 at the surface.
    vec4 composed = texture(_MainTex, v_UV);
    float w = max(fwidth(composed.a) * 0.5, 1e-4);
    float coverage = smoothstep(0.5 - w, 0.5 + w, composed.a);
    o_Color = vec4(composed.rgb * coverage, coverage);
#elif defined(COMPOSE)
    vec4 layer = texelFetch(_MainTex, TexelOf(v_UV), 0);
    if (layer.a < kNoLiquid) {
        o_Color = vec4(0.0);
        return;
    }
    float distance;
    vec3 colour = Liquid(v_UV, layer, distance);
    // The colour is written also a little outside the surface, so filtering across the edge
    // never mixes in black.
    o_Color = vec4(colour, clamp(0.5 + distance / (2.0 * kDistanceRange), 0.0, 1.0));
#else
    // Screen pixels per layer texel, taken before any branch.
    float texels = max(fwidth(v_UV.x) / _TexelSize.x, 1e-3);
    vec4 layer = textureLod(_MainTex, v_UV, 0.0);
    if (layer.a < kNoLiquid) discard;
    float distance;
    vec3 colour = Liquid(v_UV, layer, distance);
    // From texels to screen pixels, then one pixel of smoothing.
    float pixels = distance / texels;
    float coverage = clamp(pixels + 0.5, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    o_Color = vec4(colour, coverage);
#endif
}
