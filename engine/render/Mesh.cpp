#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace engine {

void Bounds::Encapsulate(const Vector3& point) {
    const Vector3 lo = glm::min(min(), point);
    const Vector3 hi = glm::max(max(), point);
    *this = FromMinMax(lo, hi);
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    // A flat box (every sprite's, every 2D mesh's) has only four distinct corners: the other
    // four repeat them and could not move the result.
    const int corners = extents.z == 0.0f ? 4 : 8;
    for (int corner = 0; corner < corners; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
        const Vector3 p = Vector3(matrix * Vector4(center + sign * extents, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return FromMinMax(lo, hi);
}

namespace {
std::uint64_t NextMeshId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    return std::shared_ptr<Mesh>(new Mesh(std::move(name)));
}

void Mesh::Touch() {
    ++version_;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    assert((colors.empty() || colors.size() == vertices_.size()) && "one colour per vertex");
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    assert((uv.empty() || uv.size() == vertices_.size()) && "one texture coordinate per vertex");
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    assert(triangles.size() % 3 == 0 && "triangles come in threes");
    assert(std::all_of(triangles.begin(), triangles.end(),
                       [this](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices_.size(); }) &&
           "a triangle index points past the vertices");
    triangles_ = std::move(triangles);
    Touch();
}

void Mesh::RecalculateNormals() {
    // A flat mesh in z = 0 (every 2D mesh): each triangle faces straight along z, so a
    // vertex's normal is only the sign of its triangles' summed winding.
    if (std::all_of(vertices_.begin(), vertices_.end(), [](const Vector3& v) { return v.z == 0.0f; })) {
        // The winding sums in the normals' own z: no scratch list beside them.
        normals_.assign(vertices_.size(), Vector3(0.0f));
        for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
            const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
            const Vector3 &pa = vertices_[a], &pb = vertices_[b], &pc = vertices_[c];
            const float z = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            normals_[a].z += z;
            normals_[b].z += z;
            normals_[c].z += z;
        }
        for (Vector3& n : normals_) n.z = n.z > 0.0f ? 1.0f : -1.0f;
        Touch();
        return;
    }
    normals_.assign(vertices_.size(), Vector3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Clockwise triangles seen from the camera (looking along +z) face -z.
        const Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (auto& n : normals_) {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : Vector3(0.0f, 0.0f, -1.0f);
    }
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
    } else {
        // Per component, as glm::min and glm::max would, without a call per vertex.
        Vector3 lo = vertices_.front(), hi = vertices_.front();
        for (const Vector3& v : vertices_) {
            lo.x = std::min(lo.x, v.x);
            lo.y = std::min(lo.y, v.y);
            lo.z = std::min(lo.z, v.z);
            hi.x = std::max(hi.x, v.x);
            hi.y = std::max(hi.y, v.y);
            hi.z = std::max(hi.z, v.z);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    Touch();
}

std::vector<Vector3> Mesh::TakeVertices() {
    Touch();
    return std::exchange(vertices_, {});
}

std::vector<Vector2> Mesh::TakeUV() {
    Touch();
    return std::exchange(uv_, {});
}

std::vector<int> Mesh::TakeTriangles() {
    Touch();
    return std::exchange(triangles_, {});
}

void Mesh::Clear() {
    vertices_.clear();
    colors_.clear();
    uv_.clear();
    normals_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

}  // namespace engine
