// A weather overlay over the view: the texture tiles by _scale, drifts by _offset and shows
// with _alpha.
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _GlobalLight;
uniform vec4 _offset;
uniform vec4 _scale;
uniform float _alpha;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUV * _scale.xy + _offset.xy) * vColor * _Color;
    fragColor = vec4(c.rgb * _GlobalLight.rgb, c.a * clamp(_alpha, 0.0, 1.0));
}
