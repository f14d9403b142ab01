/*
 * Draws the sky as a stack of horizontal strips whose vertex colours are worked out here. Emit
 * collects the strip edges as fractions of the quad's height, adds one where the hillside starts,
 * and colours each strip by GradientAt or by the flat hillside colour. It reads the material at
 * each call, so what RangeHillside writes there shows in the next draw.
 */
#include "game/scenery/SkyRenderer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <vector>

MOODSLOPE_COMPONENT(SkyRenderer)

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

void SkyRenderer::Reflect(engine::Reflector& r) {
    Renderer::Reflect(r);
    r.Field("rows", rows);
}

// The box has to cover the same corners that Emit draws: half a unit each way in x and y, flat in
// z.
engine::Bounds SkyRenderer::worldBounds() const {
    const engine::Bounds local =
        engine::Bounds::FromMinMax(Vector3(-0.5f, -0.5f, 0.0f), Vector3(0.5f, 0.5f, 0.0f));
    return local.Transformed(transform().localToWorldMatrix());
}

Color SkyRenderer::GradientAt(const Color& bottom, const Color& top, float v) {
    const float t = std::clamp(v, 0.0f, 1.0f);
    // Smoothstep, level at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625.
    const float smooth = t * t * (3.0f - 2.0f * t);
    return bottom + (top - bottom) * smooth;
}

void SkyRenderer::Emit(engine::DrawList& list, const engine::Camera&) const {
    const engine::Material* material = drawMaterial();
    if (!material) return;
    // A colour the material leaves out reads as zero, as it would in a shader.
    const Color bottom = material->GetColor("_BottomColor", Color(0.0f));
    const Color top = material->GetColor("_TopColor", Color(0.0f));
    const Color hillside = material->GetColor("_HillsideColor", Color(0.0f));
    const float hillsideY = material->GetFloat("_HillsideY", 0.0f);
    const engine::Matrix4& m = transform().localToWorldMatrix();
    auto at = [&](float x, float v) { return Vector3(m * Vector4(x, v - 0.5f, 0.0f, 1.0f)); };

    // Row edges, with one more where the hillside starts so it keeps a sharp edge.
    const int count = std::clamp(rows, 1, 256);
    std::vector<float> edges;
    edges.reserve(static_cast<std::size_t>(count) + 2);
    for (int i = 0; i <= count; ++i) edges.push_back(static_cast<float>(i) / static_cast<float>(count));
    const bool hasHillside = hillside.a > 0.0f;
    if (hasHillside) {
        const float y0 = at(0.0f, 0.0f).y, y1 = at(0.0f, 1.0f).y;
        if (y1 != y0) {
            // For a sky from y -20 to 80 and a hillside at 5, the cut is 25 / 100 = 0.25. A cut at
            // or beyond either end needs no edge, as the whole sky then lies on one side.
            const float cut = (hillsideY - y0) / (y1 - y0);
            if (cut > 0.0f && cut < 1.0f) edges.push_back(cut);
        }
        std::sort(edges.begin(), edges.end());
    }
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const float v0 = edges[i], v1 = edges[i + 1];
        // A cut that falls exactly on a row edge is listed twice; the empty strip between the two
        // is skipped.
        if (v1 <= v0) continue;
        // Tested at the strip's middle because its own edge may lie exactly at hillsideY. The cut
        // is itself an edge, so no strip straddles it.
        const bool below = hasHillside && at(0.0f, 0.5f * (v0 + v1)).y < hillsideY;
        auto colourAt = [&](float v) {
            const Color c = GradientAt(bottom, top, v);
            return below ? Color(hillside.r, hillside.g, hillside.b, c.a) : c;
        };
        const Color c0 = colourAt(v0), c1 = colourAt(v1);
        const std::uint32_t base = list.BeginDraw(material, engine::DefaultMaterials::white());
        list.AddVertex(at(-0.5f, v0), Vector2(0.0f, v0), c0);
        list.AddVertex(at(-0.5f, v1), Vector2(0.0f, v1), c1);
        list.AddVertex(at(0.5f, v1), Vector2(1.0f, v1), c1);
        list.AddVertex(at(0.5f, v0), Vector2(1.0f, v0), c0);
        list.AddQuadIndices(base);
    }
}
