// The weather overlay's vertex stage: the tiling (_scale), drift (_offset), tint, light and
// opacity (_alpha) are worked out per vertex, so the fragment stage over the whole view is one
// texture read times the vertex colour.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 _Color;
uniform vec4 _GlobalLight;
uniform vec4 _offset;
uniform vec4 _scale;
uniform float _alpha;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV * _scale.xy + _offset.xy;
    vec4 c = aColor * _Color;
    vColor = vec4(c.rgb * _GlobalLight.rgb, c.a * clamp(_alpha, 0.0, 1.0));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
