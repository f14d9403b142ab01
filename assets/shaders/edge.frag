// An edge strip along the top of a piece: v runs from 0 at its top to -1 at its bottom. Snow
// (_Fill) settles from the top down, with a wavy lower rim. Snow and glow (_emission) are
// compiled in only while on (HAS_Fill, HAS_emission): a calm frame reads one texture.
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
// The snow cover's own strip (lumps on top, a soft band under them).
uniform sampler2D _SnowTex;
uniform vec4 _Color;
uniform vec4 _GlobalLight;
uniform vec4 _SnowColor;
uniform vec4 _EmissionColor;
// Far layers fade into the air: rgb is the air's colour, a how much of it.
uniform vec4 _HazeColor;
uniform float _Fill;
uniform float _GroundHeight;
uniform float _emission;
out vec4 fragColor;
void main() {
    // v runs 0 (top) to -1 (bottom) across exactly one repeat; clamped so the top edge never
    // blends with the texture's bottom row.
    vec4 c = texture(_MainTex, vec2(vUV.x, clamp(vUV.y + 1.0, 0.01, 0.99))) * vColor * _Color;
#ifdef HAS_Fill
    float depth = -vUV.y;
    float rim = 0.08 * sin(vWorld.x * 3.1) + 0.05 * sin(vWorld.x * 7.7 + 1.3);
    float higher = clamp((vWorld.y - _GroundHeight + 4.0) / 8.0, 0.3, 1.0);
    float snow = clamp(_Fill, 0.0, 1.0) * higher;
    float covered = 1.0 - smoothstep(snow - 0.04, snow + 0.04, depth + rim * snow);
    vec4 cover = texture(_SnowTex, vec2(vUV.x, clamp(vUV.y + 1.0, 0.01, 0.99))) * _SnowColor;
    float settled = covered * step(0.001, snow);
    c.rgb = mix(c.rgb, cover.rgb, settled * cover.a);
    c.a = max(c.a, settled * cover.a);
#endif
    c.rgb = mix(c.rgb, _HazeColor.rgb, clamp(_HazeColor.a, 0.0, 1.0));
    c.rgb *= _GlobalLight.rgb;
#ifdef HAS_emission
    c.rgb += _EmissionColor.rgb * clamp(_emission, 0.0, 1.0) * c.a;
#endif
    fragColor = c;
}
