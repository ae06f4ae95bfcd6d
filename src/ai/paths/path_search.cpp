#include "ai/paths/path_search.h"

#include <cmath>
#include <cstdint>

#include "ai/paths/ai_path.h"
#include "core/clock.h"
#include "world/paths/web.h"

namespace {

constexpr std::uint32_t kTimeLimit = 5000;  // microseconds
constexpr float kBeyondAnyNode = 1e38f;

}  // namespace

void PathSearch::Init(const PWeb* web) {
    web_ = web;
    const int nodeCount = web ? web->NodeCount() : 0;
    records_.reserve(nodeCount);
    heap_.reserve(nodeCount);
    repairStack_.reserve(nodeCount);
}

bool PathSearch::Find(AIPath& path, const Vec3& from, const Vec3& to) {
    const int start = NearestNode(from);
    const int goal = NearestNode(to);
    if (start == goal || start == kNoNode || goal == kNoNode) {
        path.SetStraight(from, to);
        return true;
    }

    path.Clear();
    path.PushFront(to);
    if (!Search(path, start, goal)) {
        path.Clear();
        return false;
    }
    path.PushFront(from);
    return true;
}

int PathSearch::NearestNode(const Vec3& position) const {
    int nearest = kNoNode;
    float least = kBeyondAnyNode;
    for (int node = 0; web_ && node < web_->NodeCount(); ++node) {
        const float distanceSq = DistanceSquared(position, web_->Nodes()[node]);
        if (distanceSq < least) {
            least = distanceSq;
            nearest = node;
        }
    }
    return nearest;
}

bool PathSearch::Search(AIPath& path, int start, int goal) {
    records_.assign(web_->NodeCount(), {});
    heap_.clear();
    Open(start, start, 0, goal);

    const std::uint32_t startTime = GetMicroseconds();
    while (!heap_.empty()) {
        const int node = HeapPop();
        records_[node].status = Status::kClosed;
        if (node == goal || GetMicroseconds() - startTime >= kTimeLimit) return BuildPath(path, node);
        Expand(node, goal);
    }
    return false;
}

void PathSearch::Expand(int node, int goal) {
    for (const WebNeighbour& link : web_->Neighbours(node)) {
        const float cost = records_[node].cost + link.cost;
        if (records_[link.node].status == Status::kUnseen) {
            Open(link.node, node, cost, goal);
        } else if (cost < records_[link.node].cost) {
            Lower(link.node, node, cost);
            Repair();
        }
    }
}

void PathSearch::Open(int node, int parent, float cost, int goal) {
    const float estimate = PWeb::Heuristic(web_->Nodes()[node], web_->Nodes()[goal]) + cost;
    records_[node] = {.cost = cost, .estimate = estimate, .parent = parent, .status = Status::kOpen};
    HeapInsert(node);
}

// A lowered cost is a whole number, which bounds how often a node can be lowered.
void PathSearch::Lower(int node, int parent, float cost) {
    NodeRecord& record = records_[node];
    const float remaining = std::trunc(record.estimate - record.cost);
    record.parent = parent;
    record.cost = std::trunc(cost);
    record.estimate = record.cost + remaining;

    if (record.status == Status::kOpen) {
        HeapSiftUp(record.heapPosition);
    } else {
        repairStack_.push_back(node);
    }
}

// A jump makes the heuristic too high, so a closed node can still become cheaper, and with it all that lies beyond.
void PathSearch::Repair() {
    while (!repairStack_.empty()) {
        const int node = repairStack_.back();
        repairStack_.pop_back();
        for (const WebNeighbour& link : web_->Neighbours(node)) {
            const float cost = records_[node].cost + link.cost;
            if (cost < records_[link.node].cost) Lower(link.node, node, cost);
        }
    }
}

// Two nodes joined both ways by links cheaper than 1 can end as each other's parent, hence the bound.
bool PathSearch::BuildPath(AIPath& path, int last) const {
    int node = last;
    for (int length = 0; length < web_->NodeCount(); ++length) {
        path.PushFront(web_->Nodes()[node]);
        if (records_[node].parent == node) return true;
        node = records_[node].parent;
    }
    return false;
}

void PathSearch::HeapPlace(int node, std::size_t position) {
    heap_[position] = node;
    records_[node].heapPosition = position;
}

void PathSearch::HeapInsert(int node) {
    heap_.push_back(node);
    HeapSiftUp(heap_.size() - 1);
}

// A node rises above its equals, so of those the newest is taken first.
void PathSearch::HeapSiftUp(std::size_t position) {
    const int node = heap_[position];
    while (position > 0) {
        const std::size_t above = (position - 1) / 2;
        if (EstimateAt(above) < records_[node].estimate) break;
        HeapPlace(heap_[above], position);
        position = above;
    }
    HeapPlace(node, position);
}

int PathSearch::HeapPop() {
    const int top = heap_.front();
    const int last = heap_.back();
    heap_.pop_back();
    if (heap_.empty()) return top;

    std::size_t position = 0;
    for (std::size_t child = 1; child < heap_.size(); child = 2 * position + 1) {
        if (child + 1 < heap_.size() && EstimateAt(child + 1) < EstimateAt(child)) ++child;
        if (EstimateAt(child) >= records_[last].estimate) break;
        HeapPlace(heap_[child], position);
        position = child;
    }
    HeapPlace(last, position);
    return top;
}
