// The fluid quad: a_UV is where the corner lies in the particle layer's texture, which the
// effect camera drew with the same view as the screen.
in vec3 a_Position;
in vec2 a_UV;

uniform mat4 u_MVP;
uniform float _FlipTex;

out vec2 v_UV;

void main() {
    v_UV = _FlipTex > 0.5 ? vec2(a_UV.x, 1.0 - a_UV.y) : a_UV;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
