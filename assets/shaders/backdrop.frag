// Sprites of the far backdrop (clouds, far hills): texture times vertex colour times tint,
// with the storm's haze added (_Haze, rgb) while there is any (_hazeAmount above zero), under
// the global light.
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _GlobalLight;
uniform vec4 _Haze;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor * _Color;
#ifdef HAS_hazeAmount
    c.rgb += _Haze.rgb;
#endif
    fragColor = vec4(c.rgb * _GlobalLight.rgb, c.a);
}
