#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/text/string.h"
#include "imaging/shader.h"
#include "raster/projection.h"
#include "scene/mesh/polyset_geometry.h"

class ByteReader;
class ByteWriter;
class TextStream;

// The out codes of a set of projected vertices.
struct TransformResult {
    OutCode common = 0xFF;
    OutCode any = 0;

    bool IsOutOfSight() const { return common != 0; }
};

// One level of detail of a mesh: triangles, the shaders they are drawn with, and a tree that orders them from back to
// front. Copies share their geometry until one of them is edited; shaders and work areas are each copy's own.
//
// To build one, fill `Edit()` with vertices, faces and UVs, fill `shaders`, and call `Finish`.
// To draw one: cull, transform, light, and `DrawBackToFront`.
class PPolyset {
public:
    const PolysetGeometry& Geometry() const { return *geometry_; }
    int VertexCount() const { return static_cast<int>(geometry_->vertices.size()); }
    int FaceCount() const { return static_cast<int>(geometry_->faces.size()); }

    // Gives access to a private copy of the geometry. Do not keep the reference beyond the next copy of the polyset.
    PolysetGeometry& Edit();
    void MakeUnique();

    // Derives the normals, the tree and the edge statistics, and scales the UVs to the shaders' textures.
    void Finish();

    // Takes everything but the vertex UVs and the source path.
    void CopyFrom(const PPolyset& other);

    // The tree is left as it is, and so does not cover the new faces until it is rebuilt.
    void Append(const PPolyset& other);
    void Release() { *this = PPolyset{}; }

    int MemorySize() const;
    int DataSize() const;

    // ---- Geometry

    void ComputeFaceNormals();
    void ComputeVertexNormals();
    void ReleaseVertexNormals() { Edit().vertexNormals.clear(); }
    void ComputeEdgeStats();

    // A matrix whose diagonal is uniform is taken to be a mere scaling, which keeps the normals and the tree.
    void Transform(const Matrix& matrix);

    // Element i becomes the old element `permutation[i]`. Anything but a permutation of the whole list is ignored.
    void ReorderFaces(std::span<const int> permutation);
    void ReorderVertices(std::span<const int> permutation);  // the faces keep their indices
    void RemapFaceVertices(std::span<const int> map);

    void RemoveVertex(int index, bool fixFaces);
    void RemoveVertices(std::vector<int> indices, bool fixFaces);

    // Merges every vertex into an earlier one that is closer than `distance`, and returns how many went.
    int WeldVertices(float distance);

    // ---- Textures

    // UVs are normalised in files and while edited, and in texels while drawn.
    void ScaleUvsToTexels(bool inTexels);
    std::vector<FaceUvs> NormalisedFaceUvs() const;

    // Returns the number of corners whose vertex already had its UV from a face of another shader.
    int FaceUvsToVertexUvs(bool clearFaceUvs);
    void VertexUvsToFaceUvs(bool clearVertexUvs);

    void ClearTextures();
    void ReloadTextures();

    // Imports each shader's images, embosses its bump plane and writes the finished bitmaps.
    void ConvertTextures();

    const String& SourcePath() const { return sourcePath_; }
    void SetSourcePath(std::string_view path) { sourcePath_ = path; }

    // ---- The tree

    // Builds a tree over some of the faces and returns its root; 0 when there are no such faces.
    int BuildBsp(int firstFace, int count);
    int RebuildBsp();

    // ---- Each frame. Positions and directions are in the polyset's own space.

    void ClearVisibility();  // of the vertices
    void ClearFaceMask();
    void MarkAllVisible();

    // Marks the faces that are turned to the eye, and adds their vertices to the visible ones.
    void CullBackFaces(const Vec3& eye);
    void CullGroupBackFaces();

    // False while the marks are missing or date from before an edit.
    bool IsCulled() const { return culled_; }
    bool IsFaceVisible(int face) const { return culled_ && faceMask_[face]; }

    // These project into the current viewport. Of the render flags only the occlusion test matters.
    TransformResult TransformVertices(const Matrix& view, std::uint32_t renderFlags);
    TransformResult TransformVisibleVertices(const Matrix& view, std::uint32_t renderFlags);
    TransformResult TransformGroups(std::uint32_t renderFlags);
    TransformResult TransformVisibleGroups(std::uint32_t renderFlags);

    // Projects every vertex so that the picture just fits a box, with depths counted from the nearest vertex.
    void ProjectToBox(const Matrix& view, int width, int height);
    std::span<const TransformedVertex> Transformed() const { return transformed_; }

    // `light` is a unit vector towards the light. Shades run from 1, turned away from it, to 63.
    void LightVertices(const Vec3& light);  // the visible ones
    void LightFaces(const Vec3& light);     // the visible ones
    void LightAllVertices(const Vec3& light);
    void LightGroups();  // from the current light group

    // One for each vertex under Gouraud shading, else one for each face.
    std::span<std::uint8_t> Shades();

    // These add the faces to the render list, and then an end mark. The first takes the faces that are marked as
    // visible, the second those that run clockwise on the screen.
    void DrawBackToFront();
    void DrawBackToFrontByWinding();

    // Fits the work areas to the geometry. Whatever needs them does this itself.
    void SetWorkBuffers();

    // ---- Files

    // A record that is cut short or makes no sense fails the reader and leaves the polyset as it was.
    void Read(ByteReader& in);

    // False, with nothing written, when an index is out of range or too large for the record.
    bool Write(ByteWriter& out) const;

    void Dump(TextStream& stream) const;

    std::vector<PShader> shaders;
    std::vector<PolysetGroup> groups;
    std::vector<TextureUv> vertexUvs;  // for editing only; faces are drawn with their own UVs
    bool uvsPerVertex = false;

private:
    // Called whenever the marks, or the faces and the tree that they refer to, may have changed.
    void MarksChanged() { drawOrderStale_ = visibleVerticesStale_ = true; }

    std::shared_ptr<PolysetGeometry> geometry_ = std::make_shared<PolysetGeometry>();
    String sourcePath_;

    std::vector<bool> faceMask_;
    std::vector<bool> vertexMask_;
    bool culled_ = false;

    // What the marks give for every frame until they change, worked out when it is first needed after that.
    std::vector<int> drawOrder_;        // the visible faces, from back to front
    std::vector<int> visibleVertices_;  // the marked vertices
    bool drawOrderStale_ = true;
    bool visibleVerticesStale_ = true;

    std::vector<std::uint8_t> shades_;
    std::vector<TransformedVertex> transformed_;
};
