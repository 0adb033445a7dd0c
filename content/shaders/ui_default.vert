// Interface graphics: positions in canvas space, so the clip rectangle is too.
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;

uniform mat4 u_MVP;

out vec2 v_UV;
out vec4 v_Color;
out vec2 v_Canvas;

void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Canvas = a_Position.xy;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
