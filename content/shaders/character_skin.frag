in vec2 v_UV;
in vec4 v_Color;

uniform sampler2D u_Texture;
uniform vec4 _Color;
uniform vec4 _EmissionColor;

out vec4 o_Color;

void main() {
    // The glow lights the colour but leaves the outline's opacity alone.
    o_Color = texture(u_Texture, v_UV) * v_Color * _Color + vec4(_EmissionColor.rgb, 0.0);
}
