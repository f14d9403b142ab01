// A weather overlay over the view: the texture tiles by _scale, drifts by _offset and shows
// with _alpha (all applied in the vertex stage, see overlay.vert).
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUV) * vColor;
}
