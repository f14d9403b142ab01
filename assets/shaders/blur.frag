// One direction of a separable Gaussian blur; _Direction is one texel along it, _Radius in
// texels (the weights follow a Gaussian of sigma = radius / 2).
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec2 _Direction;
uniform float _Radius;
out vec4 fragColor;
void main() {
    float sigma = max(_Radius * 0.5, 0.001);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -16; i <= 16; ++i) {
        float x = float(i) * max(_Radius, 1.0) / 16.0;
        float w = exp(-0.5 * x * x / (sigma * sigma));
        sum += texture(_MainTex, vUV + _Direction * x) * w;
        total += w;
    }
    fragColor = sum / total;
}
