// The sky: its colours come per vertex (see the sky's renderer), under the global light.
in vec4 vColor;
uniform vec4 _GlobalLight;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * _GlobalLight.rgb, vColor.a);
}
