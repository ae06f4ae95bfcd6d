#pragma once

#include <cstddef>
#include <vector>

#include "core/maths/vec3.h"

class AIPath;
class PWeb;

// A best-first search over a waypoint graph. It keeps its working memory from one search to the next.
class PathSearch {
public:
    // The graph is borrowed. Null stands for one without nodes.
    void Init(const PWeb* web);

    // Makes `path` lead from `from` to the node nearest to it, along the graph to the node nearest to `to`, and on to
    // `to`; or straight there if the two nodes are one. A search that runs out of time leaves the graph at the node
    // that it has reached. False, with an empty path, when there is no way.
    bool Find(AIPath& path, const Vec3& from, const Vec3& to);

private:
    static constexpr int kNoNode = -1;

    enum class Status { kUnseen, kOpen, kClosed };

    struct NodeRecord {
        float cost = 0;      // from the start
        float estimate = 0;  // of the whole way through the node
        int parent = kNoNode;
        Status status = Status::kUnseen;
        std::size_t heapPosition = 0;  // while it is open
    };

    int NearestNode(const Vec3& position) const;
    bool Search(AIPath& path, int start, int goal);
    void Expand(int node, int goal);
    void Open(int node, int parent, float cost, int goal);
    void Lower(int node, int parent, float cost);
    void Repair();
    bool BuildPath(AIPath& path, int last) const;

    float EstimateAt(std::size_t position) const { return records_[heap_[position]].estimate; }
    void HeapPlace(int node, std::size_t position);
    void HeapInsert(int node);
    void HeapSiftUp(std::size_t position);
    int HeapPop();

    const PWeb* web_ = nullptr;
    std::vector<NodeRecord> records_;
    std::vector<int> heap_;         // the open nodes, the lowest estimate on top
    std::vector<int> repairStack_;  // closed nodes that have become cheaper
};

// The search over the current world's graph.
inline PathSearch WorldPathSearch;
