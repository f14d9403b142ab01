// A biome's ground overlay: an edge strip shown only where its biome is. Its strength runs
// linearly along world x from 0 at _EndX to 1 at _StartX and holds beyond; _EndX left of
// _StartX fades it in, right of it fades it out.
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _GlobalLight;
uniform vec4 _HazeColor;
uniform float _StartX;
uniform float _EndX;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vec2(vUV.x, clamp(vUV.y + 1.0, 0.01, 0.99))) * vColor * _Color;
    float span = _StartX - _EndX;
    float shown = abs(span) < 0.0001 ? step(_EndX, vWorld.x) : clamp((vWorld.x - _EndX) / span, 0.0, 1.0);
    c.a *= shown;
    c.rgb = mix(c.rgb, _HazeColor.rgb, clamp(_HazeColor.a, 0.0, 1.0));
    c.rgb *= _GlobalLight.rgb;
    fragColor = c;
}
