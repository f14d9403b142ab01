// Sprites and particles: texture times vertex colour times tint, under the global light.
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _GlobalLight;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor * _Color;
    fragColor = vec4(c.rgb * _GlobalLight.rgb, c.a);
}
