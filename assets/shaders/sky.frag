// A soft vertical gradient from _BottomColor (v = 0) to _TopColor (v = 1); below world height
// _HillsideY the far range's hillside in _HillsideColor, which the range stands on (none while
// that colour is fully transparent, as it is unset).
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
uniform vec4 _HillsideColor;
uniform float _HillsideY;
uniform vec4 _GlobalLight;
out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 1.0, clamp(vUV.y, 0.0, 1.0));
    vec4 c = mix(_BottomColor, _TopColor, t) * vColor;
    if (_HillsideColor.a > 0.0 && vWorld.y < _HillsideY) c = vec4(_HillsideColor.rgb, c.a);
    fragColor = vec4(c.rgb * _GlobalLight.rgb, c.a);
}
