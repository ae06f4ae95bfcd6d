// A polyset's record in a mesh file, and its text dump. Every list in the record is a 32-bit count and its elements.

#include <algorithm>
#include <functional>
#include <limits>

#include "core/bytes.h"
#include "core/console/streams.h"
#include "scene/mesh/polyset.h"

namespace {

constexpr std::uint32_t kOldestVersion = 3;
constexpr std::uint32_t kVersionWithSourcePath = 4;
constexpr std::uint32_t kVersionWithEdgeStats = 5;
constexpr std::uint32_t kVersionWithFrames = 6;
constexpr std::uint32_t kCurrentVersion = 6;

constexpr std::uint32_t kUvsInTexels = 1;
constexpr std::uint32_t kUvsPerVertex = 2;

// The edge statistics are stored as a list of floats: a mark, the four values, and spare room.
constexpr std::size_t kEdgeStatsLength = 9;
constexpr float kEdgeStatsMark = 1;

// The fewest bytes that an element takes.
constexpr std::size_t kVertexSize = 16;
constexpr std::size_t kFaceSize = 8;
constexpr std::size_t kNodeSize = 6;
constexpr std::size_t kShaderSize = 28;
constexpr std::size_t kGroupSize = 20;
constexpr std::size_t kFrameSize = 28;

template <class ReadOne>
auto ReadList(ByteReader& in, std::size_t elementSize, ReadOne readOne) {
    std::vector<std::invoke_result_t<ReadOne, ByteReader&>> list;
    for (int left = in.Count(elementSize); left > 0 && in.Ok(); --left) list.push_back(std::invoke(readOne, in));
    return list;
}

template <class T, class WriteOne>
void WriteList(ByteWriter& out, const std::vector<T>& list, WriteOne writeOne) {
    out.Int32(static_cast<int>(list.size()));
    for (const T& element : list) std::invoke(writeOne, out, element);
}

// For elements that are stored as they lie in memory.
template <class T>
std::vector<T> ReadPlainList(ByteReader& in) {
    return ReadList(in, sizeof(T), &ByteReader::Read<T>);
}

template <class T>
void WritePlainList(ByteWriter& out, const std::vector<T>& list) {
    WriteList(out, list, &ByteWriter::Write<T>);
}

PolysetVertex ReadVertex(ByteReader& in) { return {in.FiniteVec3(), in.Int32()}; }

void WriteVertex(ByteWriter& out, const PolysetVertex& vertex) { out.Vector(vertex.position).Int32(vertex.toolData); }

PolysetFace ReadFace(ByteReader& in) { return {{in.Int16(), in.Int16(), in.Int16()}, in.Int8(), in.UInt8()}; }

void WriteFace(ByteWriter& out, const PolysetFace& face) {
    for (const int vertex : face.vertices) out.Int16(static_cast<std::int16_t>(vertex));
    out.Int8(static_cast<std::int8_t>(face.shader)).UInt8(face.toolData);
}

BspNode ReadNode(ByteReader& in) { return {in.Int16(), in.Int16(), in.Int16()}; }

void WriteNode(ByteWriter& out, const BspNode& node) {
    for (const int index : {node.face, node.back, node.front}) out.Int16(static_cast<std::int16_t>(index));
}

PShader ReadShader(ByteReader& in) {
    PShader shader;
    shader.Read(in);
    return shader;
}

void WriteShader(ByteWriter& out, const PShader& shader) { shader.Write(out); }

PolysetGroup ReadGroup(ByteReader& in) {
    PolysetGroup group;
    for (int* word :
         {&group.faceCount, &group.toolData[0], &group.vertexCount, &group.toolData[1], &group.toolData[2]}) {
        *word = in.Int32();
    }
    return group;
}

void WriteGroup(ByteWriter& out, const PolysetGroup& group) {
    out.Int32(group.faceCount).Int32(group.toolData[0]).Int32(group.vertexCount);
    out.Int32(group.toolData[1]).Int32(group.toolData[2]);
}

PolysetFrame ReadFrame(ByteReader& in) {
    PolysetFrame frame{.flags = in.UInt32(), .toolData = {in.Int32(), in.Int32(), in.Int32()}, .point = in.Vector()};
    if (frame.flags & PolysetFrame::kHasMatrix) frame.matrix = in.Read<Matrix>();
    return frame;
}

void WriteFrame(ByteWriter& out, const PolysetFrame& frame) {
    out.UInt32(frame.flags).Write(frame.toolData).Vector(frame.point);
    if (frame.flags & PolysetFrame::kHasMatrix) out.Write(frame.matrix);
}

std::optional<EdgeStats> ReadEdgeStats(ByteReader& in) {
    const std::vector<float> list = ReadPlainList<float>(in);
    if (list.size() < kEdgeStatsLength || list[0] != kEdgeStatsMark) return std::nullopt;
    return EdgeStats{list[1], list[2], list[3], list[4]};
}

void WriteEdgeStats(ByteWriter& out, const EdgeStats& stats) {
    std::vector list{kEdgeStatsMark, stats.longest, stats.longestHorizontal, stats.mean, stats.meanHorizontal};
    list.resize(kEdgeStatsLength);
    WritePlainList(out, list);
}

// Whether an index names an element of a list, and can be stored as a `Stored`.
template <class Stored = std::int16_t>
bool IsIndexInto(const auto& list, int index) {
    return index >= 0 && index < std::ssize(list) && index <= std::numeric_limits<Stored>::max();
}

// With no second way into any node and none into the root, a walk from the root cannot come round in a circle.
bool NodesFormTree(const PolysetGeometry& geometry) {
    const std::vector<BspNode>& nodes = geometry.bspNodes;
    std::vector<bool> linked(nodes.size());
    const auto link = [&](int index) {
        if (!IsIndexInto(nodes, index) || linked[index]) return false;
        linked[index] = true;
        return true;
    };
    const auto isSound = [&](const BspNode& node) {
        return IsIndexInto(geometry.faces, node.face) && (node.back == BspNode::kNone || link(node.back)) &&
               (node.front == BspNode::kNone || link(node.front));
    };
    return nodes.empty() || (link(geometry.bspRoot) && std::ranges::all_of(nodes, isSound));
}

bool IsSound(const PPolyset& polyset) {
    const PolysetGeometry& geometry = polyset.Geometry();
    const auto isSoundFace = [&](const PolysetFace& face) {
        return IsIndexInto<std::int8_t>(polyset.shaders, face.shader) &&
               std::ranges::all_of(face.vertices, [&](int vertex) { return IsIndexInto(geometry.vertices, vertex); });
    };
    const auto perVertex = [&](const auto& list) { return list.empty() || list.size() == geometry.vertices.size(); };
    const auto perFace = [&](const auto& list) { return list.empty() || list.size() == geometry.faces.size(); };
    return perVertex(geometry.vertexNormals) && perVertex(polyset.vertexUvs) && perFace(geometry.faceNormals) &&
           perFace(geometry.faceUvs) && perFace(geometry.bspNodes) &&
           std::ranges::all_of(geometry.faces, isSoundFace) && NodesFormTree(geometry);
}

void DumpUv(TextStream& stream, const TextureUv& uv) {
    stream << "\t(" << static_cast<double>(uv.u) / kUvOne << ", " << static_cast<double>(uv.v) / kUvOne << ")";
}

}  // namespace

void PPolyset::Read(ByteReader& in) {
    const std::uint32_t version = in.UInt32();
    if (in.Ok() && version < kOldestVersion) ConsoleErr << "Lower PPolyset file version !\n\n";
    if (version > kCurrentVersion) ConsoleErr << "Higher PPolyset file version ! Reconvert file\n\n";

    PPolyset read;
    PolysetGeometry& geometry = read.Edit();
    const std::uint32_t flags = in.UInt32();
    geometry.uvsInTexels = flags & kUvsInTexels;
    read.uvsPerVertex = flags & kUvsPerVertex;
    geometry.vertices = ReadList(in, kVertexSize, ReadVertex);
    geometry.faces = ReadList(in, kFaceSize, ReadFace);
    geometry.bspNodes = ReadList(in, kNodeSize, ReadNode);
    geometry.bspRoot = in.Int32();
    geometry.vertexNormals = ReadList(in, sizeof(Vec3), &ByteReader::FiniteVec3);
    geometry.faceNormals = ReadList(in, sizeof(Vec3), &ByteReader::FiniteVec3);
    read.vertexUvs = ReadPlainList<TextureUv>(in);
    geometry.faceUvs = ReadPlainList<FaceUvs>(in);
    read.shaders = ReadList(in, kShaderSize, ReadShader);
    read.groups = ReadList(in, kGroupSize, ReadGroup);
    if (version >= kVersionWithFrames) geometry.frames = ReadList(in, kFrameSize, ReadFrame);
    if (version >= kVersionWithSourcePath) read.sourcePath_ = in.Text();
    if (version >= kVersionWithEdgeStats) geometry.edgeStats = ReadEdgeStats(in);
    if (!in.Ok() || !IsSound(read)) return in.Fail();

    read.ScaleUvsToTexels(true);
    if (geometry.faceNormals.empty()) read.ComputeFaceNormals();
    if (geometry.vertexNormals.empty()) read.ComputeVertexNormals();
    read.ComputeEdgeStats();
    *this = std::move(read);
}

bool PPolyset::Write(ByteWriter& out) const {
    if (!IsSound(*this)) return false;

    const PolysetGeometry& geometry = *geometry_;
    out.UInt32(kCurrentVersion).UInt32(uvsPerVertex ? kUvsPerVertex : 0);
    WriteList(out, geometry.vertices, WriteVertex);
    WriteList(out, geometry.faces, WriteFace);
    WriteList(out, geometry.bspNodes, WriteNode);
    out.Int32(geometry.bspRoot);
    WritePlainList(out, geometry.vertexNormals);
    WritePlainList(out, geometry.faceNormals);
    WritePlainList(out, vertexUvs);
    WritePlainList(out, NormalisedFaceUvs());
    WriteList(out, shaders, WriteShader);
    WriteList(out, groups, WriteGroup);
    WriteList(out, geometry.frames, WriteFrame);
    out.Text(sourcePath_);
    WriteEdgeStats(out, geometry.edgeStats ? *geometry.edgeStats : geometry.MeasureEdges());
    return true;
}

void PPolyset::Dump(TextStream& stream) const {
    stream << VertexCount() << "vertices\n";
    for (int index = 0; const PShader& shader : shaders) {
        stream << "shader " << index++ << "\t" << shader.Name() << "\n";
        stream << "\tmaterial " << shader.BlendTableName() << "\n\ttexture " << shader.TextureName() << "\n";
    }
    for (int index = 0; const PolysetVertex& vertex : geometry_->vertices) {
        stream << "vertex " << index++ << "\t" << vertex.position << "\n";
    }
    for (int index = 0; const PolysetFace& face : geometry_->faces) {
        const auto [a, b, c] = face.vertices;
        stream << "face " << index++ << "\t(" << a << ", " << b << ", " << c << ")\t" << face.shader << "\n";
    }
    for (int index = 0; const FaceUvs& corners : NormalisedFaceUvs()) {
        stream << "face_uv " << index++;
        for (const TextureUv& uv : corners) DumpUv(stream, uv);
        stream << "\n";
    }
    for (int index = 0; const TextureUv& uv : vertexUvs) {
        stream << "vertices_uv " << index++;
        DumpUv(stream, uv);
        stream << "\n";
    }
}
