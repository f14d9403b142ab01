// Text: the glyph atlas holds coverage in alpha.
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    float coverage = texture(_MainTex, vUV).a;
    fragColor = vec4(vColor.rgb * _Color.rgb, vColor.a * _Color.a * coverage);
}
