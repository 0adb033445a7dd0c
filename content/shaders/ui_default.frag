in vec2 v_UV;
in vec4 v_Color;
in vec2 v_Canvas;

uniform sampler2D u_Texture;
// xMin, yMin, xMax, yMax in canvas space: a scroll view's viewport.
uniform vec4 u_ClipRect;

out vec4 o_Color;

void main() {
    vec2 inside = step(u_ClipRect.xy, v_Canvas) * step(v_Canvas, u_ClipRect.zw);
    o_Color = texture(u_Texture, v_UV) * v_Color;
    o_Color.a *= inside.x * inside.y;
}
