in vec2 v_UV;
in vec4 v_Color;

uniform sampler2D u_Texture;
#ifdef TINT
uniform vec4 u_Tint;
#endif

out vec4 o_Color;

void main() {
    o_Color = texture(u_Texture, v_UV) * v_Color;
#ifdef TINT
    o_Color *= u_Tint;
#endif
}
