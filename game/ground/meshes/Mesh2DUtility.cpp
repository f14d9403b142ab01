#include "game/ground/meshes/Mesh2DUtility.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/ground/meshes/Triangulator.h"

#include <glm/geometric.hpp>

#include <algorithm>

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// How far (world units, about a sixth of a pixel for the main ground) the body's inner columns
// reach down into its band.
constexpr float kColumnFootOverlap = 0.005f;

// Nothing draws with normals (every mesh is flat and faces the camera), so none are made.
void Finish(Mesh& mesh) {
    mesh.SetColors({});  // white
    mesh.RecalculateBounds();
}

// No texture coordinates, but their storage stays for the ones set next.
void ClearUV(Mesh& mesh) {
    std::vector<Vector2> uv = mesh.TakeUV();
    uv.clear();
    mesh.SetUV(std::move(uv));
}

}  // namespace

Mesh& Mesh2DUtility::Reusable(std::shared_ptr<Mesh>& slot, const char* name) {
    if (!slot || slot.use_count() > 1) slot = Mesh::Create(name);
    return *slot;
}

std::shared_ptr<Mesh> Mesh2DUtility::OutlineToMesh(const std::vector<Vector2>& outline) {
    auto mesh = Mesh::Create("Outline");
    OutlineToMesh(outline, *mesh);
    return mesh;
}

void Mesh2DUtility::OutlineToMesh(const std::vector<Vector2>& outline, Mesh& mesh) {
    std::vector<Vector3> vertices = mesh.TakeVertices();
    vertices.clear();
    vertices.reserve(outline.size());
    for (auto& p : outline) vertices.emplace_back(p, 0.0f);
    mesh.SetVertices(std::move(vertices));
    ClearUV(mesh);
    mesh.SetTriangles(Triangulator(outline).Triangulate());
    Finish(mesh);
}

std::shared_ptr<Mesh> Mesh2DUtility::CurveBodyToMesh(const std::vector<Vector2>& curve, float depth,
                                                     const std::vector<int>* kept) {
    auto mesh = Mesh::Create("CurveBody");
    CurveBodyToMesh(curve, depth, kept, *mesh);
    return mesh;
}

void Mesh2DUtility::CurveBodyToMesh(const std::vector<Vector2>& curve, float depth,
                                    const std::vector<int>* kept, Mesh& mesh) {
    const std::size_t n = curve.size();
    bool rising = n >= 2;
    for (std::size_t i = 1; rising && i < n; ++i) rising = curve[i].x > curve[i - 1].x;
    // Heights are measured from the chord, first point to last: the bottom runs parallel to
    // it `depth` below, the band's top parallel to it through the curve's lowest point.
    const Vector2 first = n > 0 ? curve.front() : Vector2(0.0f), last = n > 0 ? curve.back() : Vector2(0.0f);
    const float slope = rising ? (last.y - first.y) / (last.x - first.x) : 0.0f;
    auto chord = [&](float x) { return first.y + slope * (x - first.x); };
    float lowest = 0.0f;
    for (const Vector2& p : curve) lowest = std::min(lowest, p.y - chord(p.x));
    if (!rising || !(lowest - kColumnFootOverlap > -depth)) {
        // Columns would stand on nothing (x turns back) or reach below the bottom.
        std::vector<Vector2> outline = curve;
        if (n > 0) {
            outline.emplace_back(last.x, last.y - depth);
            outline.emplace_back(first.x, first.y - depth);
        }
        OutlineToMesh(outline, mesh);
        return;
    }
    // The band's top is straight, so columns only need to stand where the curve bends.
    const bool some =
        kept && kept->size() >= 2 && kept->front() == 0 && kept->back() == static_cast<int>(n) - 1;
    const std::size_t m = some ? kept->size() : n;
    auto column = [&](std::size_t j) -> const Vector2& {
        return curve[some ? static_cast<std::size_t>((*kept)[j]) : j];
    };
    // Vertices: the curve at each column, then the band's top under each, then the two bottom
    // corners.
    std::vector<Vector3> vertices = mesh.TakeVertices();
    vertices.resize(2 * m + 2);
    // The inner columns' feet reach a hair into the band. Standing exactly on its top edge they
    // would meet it in T-junctions (a foot between the band's two corners), which a rasteriser
    // may leave a pixel open along after rounding; the overlap is drawn twice with the same
    // world-anchored texture, so it cannot be seen. The end columns' feet are the band's corners.
    for (std::size_t j = 0; j < m; ++j) {
        const Vector2& p = column(j);
        const bool inner = j > 0 && j + 1 < m;
        vertices[j] = Vector3(p, 0.0f);
        vertices[m + j] = Vector3(p.x, chord(p.x) + lowest - (inner ? kColumnFootOverlap : 0.0f), 0.0f);
    }
    vertices[2 * m] = Vector3(last.x, last.y - depth, 0.0f);
    vertices[2 * m + 1] = Vector3(first.x, first.y - depth, 0.0f);
    const int top = 0, band = static_cast<int>(m), bottomRight = static_cast<int>(2 * m),
              bottomLeft = bottomRight + 1;
    std::vector<int> triangles = mesh.TakeTriangles();
    triangles.resize(6 * m);
    int* t = triangles.data();
    // Clockwise, as the outline's triangulation is: they face the camera.
    const int bandRight = band + static_cast<int>(m) - 1;
    t[0] = bottomLeft, t[1] = bandRight, t[2] = bottomRight, t[3] = bottomLeft, t[4] = band, t[5] = bandRight;
    t += 6;
    for (int i = 0; i + 1 < static_cast<int>(m); ++i, t += 6) {
        const int a = band + i, b = band + i + 1, c = top + i + 1, d = top + i;
        t[0] = a, t[1] = c, t[2] = b, t[3] = a, t[4] = d, t[5] = c;
    }
    mesh.SetVertices(std::move(vertices));
    ClearUV(mesh);
    mesh.SetTriangles(std::move(triangles));
    Finish(mesh);
}

Mesh& Mesh2DUtility::SetMaterialUV(Mesh& mesh, const engine::Material* material, float scale,
                                   Vector2 offset) {
    float ratio = 1.0f;
    if (material)
        if (const engine::Texture* texture = material->mainTexture(); texture && texture->height() > 0)
            ratio = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    const std::vector<Vector3>& vertices = mesh.vertices();
    std::vector<Vector2> uv = mesh.TakeUV();
    uv.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        uv[i] = Vector2(ratio * (vertices[i].x + offset.x) / scale, (vertices[i].y + offset.y) / scale);
    mesh.SetUV(std::move(uv));
    return mesh;
}

void Mesh2DUtility::BuildSplineFrame(const std::vector<Vector2>& spline, SplineFrame& frame) {
    const std::size_t n = spline.size();
    frame.miters.assign(n, Vector2(0.0f, 1.0f));
    frame.lengths.resize(n);
    if (n > 0) frame.lengths[0] = 0.0f;
    // Each segment's length and direction once: a miter needs the directions to both
    // neighbours, and the one back is the previous segment's turned round.
    Vector2 back(0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        const Vector2 d = spline[i] - spline[i - 1];
        const float length = glm::length(d);
        frame.lengths[i] = length;
        const Vector2 ahead = length < 1e-5f ? Vector2(0.0f) : d / length;
        if (i >= 2) {
            const Vector2 sum = ahead + back;
            frame.miters[i - 1] = 0.5f * Vector2(-sum.y, sum.x);
        }
        back = ahead;
    }
    frame.kept.clear();
}

void Mesh2DUtility::KeepBends(const std::vector<Vector2>& spline, float tolerance, float above, float below,
                              SplineFrame& frame) {
    frame.kept.clear();
    const std::size_t n = spline.size();
    if (!(tolerance > 0.0f) || n < 3 || frame.miters.size() != n) return;
    above = std::max(above, 0.0f);
    below = std::max(below, 0.0f);
    const float right = spline[n - 1].x;
    const std::vector<Vector2>& miter = frame.miters;
    const float limit = tolerance * tolerance;
    // Whether every point strictly between a and b stays within the tolerance of the straight
    // run from a to b, on the line and on every row `above` over it to `below` under it along
    // the miters. A row's miss is affine in its offset, so its length is largest on the
    // outermost rows: those two are measured (the line lies between them).
    auto straight = [&](std::size_t a, std::size_t b) {
        const Vector2 d = spline[b] - spline[a];
        const float lengthSquared = glm::dot(d, d);
        if (!(lengthSquared > 0.0f)) return false;
        const Vector2 turn = miter[b] - miter[a];
        for (std::size_t i = a + 1; i < b; ++i) {
            const Vector2 v = spline[i] - spline[a];
            const float t = std::clamp(glm::dot(v, d) / lengthSquared, 0.0f, 1.0f);
            const Vector2 onLine = v - t * d;
            const Vector2 alongMiter = miter[i] - miter[a] - t * turn;
            const Vector2 top = onLine + above * alongMiter, bottom = onLine - below * alongMiter;
            if (!(glm::dot(top, top) <= limit && glm::dot(bottom, bottom) <= limit)) return false;
        }
        return true;
    };
    // A strip's top is held inside the piece near its ends: no straight run there.
    auto nearEnd = [&](std::size_t i) { return spline[i].x - above <= 0.0f || spline[i].x + above >= right; };
    // Greedy from the left, a run at most this many segments long (bounds the work on a long
    // straight flank).
    constexpr std::size_t kLongestRun = 24;
    frame.kept.reserve(n);
    frame.kept.push_back(0);
    for (std::size_t a = 0; a + 1 < n;) {
        std::size_t b = a + 1;
        while (b + 1 < n && b - a < kLongestRun && !nearEnd(b) && straight(a, b + 1)) ++b;
        frame.kept.push_back(static_cast<int>(b));
        a = b;
    }
    // Every point kept: say so the cheap way.
    if (frame.kept.size() == n) frame.kept.clear();
}

std::shared_ptr<Mesh> Mesh2DUtility::SplineToMesh(const std::vector<Vector2>& spline, float heightOffset,
                                                  float thickness, float uvHeight, float stretch,
                                                  float& xOffset) {
    SplineFrame frame;
    BuildSplineFrame(spline, frame);
    return SplineToMesh(spline, frame, heightOffset, thickness, uvHeight, stretch, xOffset);
}

std::shared_ptr<Mesh> Mesh2DUtility::SplineToMesh(const std::vector<Vector2>& spline,
                                                  const SplineFrame& frame, float heightOffset,
                                                  float thickness, float uvHeight, float stretch,
                                                  float& xOffset) {
    auto mesh = Mesh::Create("Strip");
    SplineToMesh(spline, frame, heightOffset, thickness, uvHeight, stretch, xOffset, *mesh);
    return mesh;
}

void Mesh2DUtility::SplineToMesh(const std::vector<Vector2>& spline, const SplineFrame& frame,
                                 float heightOffset, float thickness, float uvHeight, float stretch,
                                 float& xOffset, Mesh& mesh) {
    std::vector<Vector3> vertices = mesh.TakeVertices();
    std::vector<Vector2> uv = mesh.TakeUV();
    std::vector<int> triangles = mesh.TakeTriangles();
    const std::size_t n = spline.size();
    if (n == 0) {
        mesh.Clear();
        return;
    }
    const std::vector<Vector2>& normal = frame.miters;
    const bool some =
        frame.kept.size() >= 2 && frame.kept.front() == 0 && frame.kept.back() == static_cast<int>(n) - 1;
    const std::size_t m = some ? frame.kept.size() : n;

    // The top row left to right, then the bottom row right to left, each vertex written once.
    vertices.resize(2 * m);
    uv.resize(2 * m);
    const Vector2 last = spline[n - 1];
    // u runs on over every segment, left-out points too, so the kept ones sit where they would
    // with all points and the next piece starts where this one ends.
    float s = xOffset * uvHeight;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) s += frame.lengths[i] * stretch;
        if (some && static_cast<int>(i) != frame.kept[next]) continue;
        Vector2 top = spline[i];
        if (heightOffset != 0.0f) {
            top.x = spline[i].x + heightOffset * normal[i].x;
            top.y = spline[i].y + heightOffset * normal[i].y;
            // The top edge stays within the piece, so neighbours meet instead of overlapping.
            if (top.x < 0.0f) {
                top.x = 0.0f;
                top.y = std::max(top.y, heightOffset);
            } else if (top.x > last.x) {
                top.x = last.x;
                top.y = std::max(top.y, last.y + heightOffset);
            }
        }
        const float u = s / uvHeight;
        vertices[next] = Vector3(top.x, top.y, 0.0f);
        uv[next] = Vector2(u, 0.0f);
        // Its partner on the bottom row, which runs the other way.
        const std::size_t bottom = 2 * m - 1 - next;
        vertices[bottom] =
            Vector3(spline[i].x - thickness * normal[i].x, spline[i].y - thickness * normal[i].y, 0.0f);
        uv[bottom] = Vector2(u, -1.0f);
        ++next;
    }
    xOffset = uv[m - 1].x;

    const int N = static_cast<int>(2 * m);
    triangles.resize(6 * (m - 1));
    int* t = triangles.data();
    for (int i = 0; i + 1 < static_cast<int>(m); ++i, t += 6) {
        t[0] = i;
        t[1] = i + 1;
        t[2] = N - 1 - i;
        t[3] = i + 1;
        t[4] = N - 2 - i;
        t[5] = N - 1 - i;
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    Finish(mesh);
}
