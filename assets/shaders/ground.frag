// The ground body. Texture coordinates are anchored in the world, so neighbouring pieces
// join without a seam. Snow (_Fill, 0..1) frosts the ground, most on ground that lies above
// the height under the rider (_GroundHeight); the weather makes it glow (_emission). Both
// are compiled in only while on (HAS_Fill, HAS_emission): a calm frame skips their work.
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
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
    vec4 c = texture(_MainTex, vUV) * vColor * _Color;
#ifdef HAS_Fill
    float above = clamp((vWorld.y - _GroundHeight + 6.0) / 12.0, 0.0, 1.0);
    c.rgb = mix(c.rgb, _SnowColor.rgb, clamp(_Fill, 0.0, 1.0) * 0.45 * above);
#endif
    c.rgb = mix(c.rgb, _HazeColor.rgb, clamp(_HazeColor.a, 0.0, 1.0));
    c.rgb *= _GlobalLight.rgb;
#ifdef HAS_emission
    c.rgb += _EmissionColor.rgb * clamp(_emission, 0.0, 1.0);
#endif
    fragColor = c;
}
