// The sky: its colours come per vertex (see the sky's renderer), under the global light, with
// the storm's haze added (_Haze, rgb; zero in clear air).
in vec4 vColor;
uniform vec4 _GlobalLight;
uniform vec4 _Haze;
out vec4 fragColor;
void main() {
    fragColor = vec4((vColor.rgb + _Haze.rgb) * _GlobalLight.rgb, vColor.a);
}
