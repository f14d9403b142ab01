// An interface image blurred over _Radius texels of its own texture (a Gaussian of sigma
// radius / 2 on a 9 x 9 grid of taps spread over the radius), times vertex colour and tint.
// At radius 0 every tap reads the same texel: the sharp image.
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _GlobalLight;
uniform float _Radius;
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    float radius = max(_Radius, 0.0);
    float sigma = max(radius * 0.5, 0.001);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int y = -4; y <= 4; ++y) {
        for (int x = -4; x <= 4; ++x) {
            vec2 offset = vec2(float(x), float(y)) * radius / 4.0;
            float w = exp(-0.5 * dot(offset, offset) / (sigma * sigma));
            sum += texture(_MainTex, vUV + offset * texel) * w;
            total += w;
        }
    }
    vec4 c = sum / total * vColor * _Color;
    fragColor = vec4(c.rgb * _GlobalLight.rgb, c.a);
}
