in vec2 v_UV;
in vec4 v_Color;

uniform sampler2D u_Texture;

out vec4 o_Color;

// Premultiplied in the shader, before the target clamps the colour, so a colour above 1 still
// brightens. Drawn with premultiplied blending; an alpha of 0 turns that into pure addition.
void main() {
    vec4 c = texture(u_Texture, v_UV) * v_Color;
    c.rgb *= c.a;
#ifdef ADDITIVE
    c.a = 0.0;
#endif
    o_Color = c;
}
