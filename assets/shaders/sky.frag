// The sky: its colours come per vertex (see the sky's renderer), under the global light, with
// the storm's haze added (_Haze, rgb) while there is any (_hazeAmount above zero).
in vec4 vColor;
uniform vec4 _GlobalLight;
uniform vec4 _Haze;
out vec4 fragColor;
void main() {
    vec3 c = vColor.rgb;
#ifdef HAS_hazeAmount
    c += _Haze.rgb;
#endif
    fragColor = vec4(c * _GlobalLight.rgb, vColor.a);
}
