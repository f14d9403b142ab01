#pragma once
// A mesh built at run time: vertex positions, colours, texture coordinates, normals and
// triangles (three indices each, clockwise when seen from the camera in a y-up frame). CPU
// data only; the renderer uploads it when its version changes. Shared by std::shared_ptr:
// whoever shows a mesh keeps it alive.

#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    void Encapsulate(const Vector3& point);
    /// The box around this one after `matrix` (all eight corners).
    Bounds Transformed(const Matrix4& matrix) const;
};

class Mesh {
public:
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

    const std::string& name() const { return name_; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }

    void SetVertices(std::vector<Vector3> vertices);
    /// One colour per vertex; an empty list means white.
    void SetColors(std::vector<Color> colors);
    void SetUV(std::vector<Vector2> uv);
    /// Indices into the vertices; every index must exist (checked).
    void SetTriangles(std::vector<int> triangles);
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();
    /// Each list moved out, storage and all, leaving the mesh without it: a mesh rebuilt often
    /// fills the same storage again and sets it back, instead of allocating new lists.
    std::vector<Vector3> TakeVertices();
    std::vector<Vector2> TakeUV();
    std::vector<int> TakeTriangles();

    /// Changes whenever the data changes; the renderer re-uploads on a new version.
    std::uint64_t version() const { return version_; }
    /// Unique for the life of the process (never reused, unlike an address).
    std::uint64_t id() const { return id_; }

private:
    explicit Mesh(std::string name);
    void Touch();

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<Vector3> normals_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
    std::uint64_t id_ = 0;
};

}  // namespace engine
