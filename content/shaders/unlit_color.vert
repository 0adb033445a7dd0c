// Vertex colour only, for solid shapes and debug drawing.
in vec3 a_Position;
in vec4 a_Color;

uniform mat4 u_MVP;

out vec4 v_Color;

void main() {
    v_Color = a_Color;
    gl_Position = u_MVP * vec4(a_Position, 1.0);
}
