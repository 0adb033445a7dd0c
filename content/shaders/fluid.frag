// Turns the soft particle layer into one liquid. The layer's alpha is the density field: below a
// liquid's cut-off nothing is drawn, just above it the edge (fresnel) colour, inside the fill
// colour recovered from the layer. Each liquid's style comes from the table entry whose fill
// colour is nearest to the pixel's. Looks: 0 Regular, 1 Refracting, 2 Toon, 3 Glossy,
// 4 Refract_Glossy.
//
// Compiled three ways: plain, it does all that per screen pixel over the quad; with COMPOSE it
// does it once per texel of the particle layer and writes the liquid premultiplied, so that with
// COMPOSED the quad only has to stretch that picture over the screen.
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

out vec4 o_Color;

const int kStyles = 10;
// Share of the field above the cut-off that is painted in the edge colour, per unit multiplier.
const float kEdgeBand = 1.0;

// Explicit level: these are read inside branches, where derivatives are not defined.
float Field(vec2 uv) {
    return textureLod(_MainTex, uv, 0.0).a;
}

// The liquid colour without the camera background mixed in where the field is thin.
vec3 FillColour(vec4 layer) {
    float a = max(layer.a, 1e-3);
    return clamp((layer.rgb - _LayerBackground.rgb * (1.0 - layer.a)) / a, 0.0, 1.0);
}

int NearestStyle(vec3 colour) {
    int best = 0;
    float bestDistance = 1e9;
    for (int i = 0; i < kStyles; ++i) {
        if (_cutoffs[i] < 0.0) break;  // entries are filled from the front
        vec3 d = _colors[i].rgb - colour;
        float distance = dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

vec3 ToScreen(vec3 c) {
    // Linear colours are shown through the gamma curve the screen expects.
    return isGammaColor > 0.5 ? c : pow(c, vec3(1.0 / 2.2));
}

// Below every liquid's cut-off there is nothing to draw; most of the quad's corners are empty.
const float kNoLiquid = 0.02;

// The liquid's colour here and how much of the pixel it covers; `aa` is the field's change
// across one pixel.
vec4 Liquid(vec4 layer, float aa) {
    float field = layer.a;
    if (field < kNoLiquid) return vec4(0.0);
    vec3 fill = FillColour(layer);

    int i = useMultipleStylesPerScene > 0.5 ? NearestStyle(fill) : 0;
    float look = useMultipleStylesPerScene > 0.5 ? _styles[i] : _toon;
    float cutoff = _cutoffs[i] < 0.0 ? 0.2 : _cutoffs[i];
    float multiplier = max(_multipliers[i], 0.0);
    vec3 fresnel = _fresnels[i].rgb;

    bool toon = abs(look - 2.0) < 0.5;
    float coverage = toon ? step(cutoff, field) : smoothstep(cutoff - aa, cutoff + aa, field);
    if (coverage <= 0.0) return vec4(0.0);

    // Refracting looks use their multiplier as strength; the others as the edge's width.
    bool refracting = abs(look - 1.0) < 0.5 || abs(look - 4.0) < 0.5;
    float band = cutoff + (refracting ? 0.2 : multiplier) * kEdgeBand * (1.0 - cutoff);
    float inside = toon ? step(band, field) : smoothstep(band - aa, band + aa, field);

    vec3 colour = fill;
    if (refracting && _HasBackground > 0.5) {
        vec2 gradient =
            vec2(Field(v_UV + vec2(_TexelSize.x, 0.0)) - Field(v_UV - vec2(_TexelSize.x, 0.0)),
                 Field(v_UV + vec2(0.0, _TexelSize.y)) - Field(v_UV - vec2(0.0, _TexelSize.y)));
        // Thin liquid bends the view more; the wobble moves with time.
        float lens = _lens[i] < 0.0 ? 1.2 : _lens[i];
        float magnitude = max(_mags[i], 0.0);
        float speed = _speeds[i];
        vec2 wobble = vec2(sin(v_UV.y * 40.0 + _Time * speed), cos(v_UV.x * 40.0 + _Time * speed));
        vec2 offset = -gradient * (lens - 1.0) * 8.0 * _TexelSize.xy * 40.0 +
                      wobble * magnitude * 0.0015;
        vec3 behind = textureLod(_BackgroundTex, v_UV + offset, 0.0).rgb;
        colour = mix(fill, behind * mix(vec3(1.0), fill, 0.6), clamp(multiplier, 0.0, 1.0));
    }
    if (toon) {
        // Two flat shades: the body, and a darker rim just inside the outline.
        colour = field > 0.62 ? fill : fill * 0.78;
    }
    colour = mix(fresnel, colour, inside);

    bool glossy = abs(look - 3.0) < 0.5 || abs(look - 4.0) < 0.5;
    if (glossy) {
        // Highlight just inside the edges that face the light (up and left): a little way
        // towards the light the liquid ends.
        float reach = max(_glossOffset[i], 0.0) * 4.0;
        vec2 light = normalize(vec2(-0.6, 0.8));
        float towards = Field(v_UV + light * _TexelSize.xy * reach);
        float shine = (1.0 - smoothstep(cutoff * 0.5, band, towards)) * inside;
        colour = mix(colour, vec3(1.0), shine * 0.85);
    }
    return vec4(ToScreen(colour), coverage);
}

void main() {
#if defined(COMPOSED)
    o_Color = texture(_MainTex, v_UV);
#elif defined(COMPOSE)
    vec4 layer = texture(_MainTex, v_UV);
    vec4 liquid = Liquid(layer, max(fwidth(layer.a), 1e-3));
    o_Color = vec4(liquid.rgb * liquid.a, liquid.a);
#else
    vec4 layer = texture(_MainTex, v_UV);
    vec4 liquid = Liquid(layer, max(fwidth(layer.a), 1e-3));
    if (liquid.a <= 0.0) discard;
    o_Color = liquid;
#endif
}
