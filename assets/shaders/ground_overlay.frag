// A biome's ground overlay: an edge strip shown only where its biome is. Its strength runs
// linearly along world x from 0 at _EndX to 1 at _StartX and holds beyond; _EndX left of
// _StartX fades it in, right of it fades it out. Snow (_Fill) settles on it from the top down
// as on the grass, and the weather makes it glow (_emission); both only compiled in while on
// (HAS_Fill, HAS_emission).
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
// The snow cover's own strip (lumps on top, a soft band under them).
uniform sampler2D _SnowTex;
uniform vec4 _Color;
uniform vec4 _GlobalLight;
uniform vec4 _HazeColor;
uniform vec4 _SnowColor;
uniform vec4 _EmissionColor;
uniform float _StartX;
uniform float _EndX;
uniform float _Fill;
uniform float _GroundHeight;
uniform float _emission;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vec2(vUV.x, clamp(vUV.y + 1.0, 0.01, 0.99))) * vColor * _Color;
    float span = _StartX - _EndX;
    float shown = abs(span) < 0.0001 ? step(_EndX, vWorld.x) : clamp((vWorld.x - _EndX) / span, 0.0, 1.0);
#ifdef HAS_Fill
    float depth = -vUV.y;
    float rim = 0.08 * sin(vWorld.x * 3.1) + 0.05 * sin(vWorld.x * 7.7 + 1.3);
    float higher = clamp((vWorld.y - _GroundHeight + 4.0) / 8.0, 0.3, 1.0);
    float snow = clamp(_Fill, 0.0, 1.0) * higher;
    float covered = (1.0 - smoothstep(snow - 0.04, snow + 0.04, depth + rim * snow)) * step(0.001, snow);
    vec4 cover = texture(_SnowTex, vec2(vUV.x, clamp(vUV.y + 1.0, 0.01, 0.99))) * _SnowColor;
    c.rgb = mix(c.rgb, cover.rgb, covered * cover.a);
    c.a = max(c.a, covered * cover.a);
#endif
    c.a *= shown;
    c.rgb = mix(c.rgb, _HazeColor.rgb, clamp(_HazeColor.a, 0.0, 1.0));
    c.rgb *= _GlobalLight.rgb;
#ifdef HAS_emission
    c.rgb += _EmissionColor.rgb * clamp(_emission, 0.0, 1.0) * c.a;
#endif
    fragColor = c;
}
