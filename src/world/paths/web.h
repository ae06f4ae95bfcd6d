#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/resources/resource.h"

enum class WebLinkType : std::int32_t {
    kTwoWay = 0,
    kOneWay = 1,
    kJump = 2,  // one way and almost free, as through a teleport
};

struct WebLink {
    std::int32_t from = 0;
    std::int32_t to = 0;
    WebLinkType type = WebLinkType::kTwoWay;
};

struct WebNeighbour {
    int node = 0;
    float cost = 0;
};

// The waypoints by which computer pilots find their way across the world of the same name.
class PWeb final : public PResource {
public:
    static ResourceClass<PWeb> Class;

    PWeb() : PResource{Class} {}

    // A link whose end is no node, or a node that is not finite, gives an error line, false and an empty graph.
    bool SetGraph(std::vector<Vec3> nodes, std::vector<WebLink> links);

    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    std::span<const Vec3> Nodes() const { return nodes_; }
    std::span<const WebLink> Links() const { return links_; }

    // The nodes that one link leads to, in the order of the links. None for what is no node.
    std::span<const WebNeighbour> Neighbours(int node) const;

    // The same one at a time, from `iterator` 0 on. After the last it gives -1 and changes nothing.
    int NextNeighbour(int node, int& iterator, float& cost) const;

    // The length of a level path of straight and diagonal steps.
    static float Heuristic(const Vec3& a, const Vec3& b);

    bool Render(PScreen*, const ViewSpec*) override { return true; }
    ViewOptions ViewInfo() override { return {.renders = true, .lowest = Vec3UnitX}; }

private:
    bool LoadData(PFile& file) override;
    void SaveData(PFile& file) const override;
    void BuildAdjacency();

    std::vector<Vec3> nodes_;
    std::vector<WebLink> links_;
    std::vector<std::vector<WebNeighbour>> adjacency_;
};

Ref<PWeb> FindWeb(const String& name);
