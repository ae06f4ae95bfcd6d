#include "world/paths/web.h"

#include <algorithm>
#include <cmath>

#include "core/console/streams.h"
#include "core/files/file.h"

namespace {

constexpr float kJumpCost = 0.01f;
constexpr float kDiagonal = 1.41f;

static_assert(sizeof(WebLink) == 12, "links are stored as they lie in memory");

template <class T>
std::vector<T> ReadList(PFile& file) {
    std::vector<T> items(file.ReadCount(sizeof(T)));
    for (T& item : items) item = file.ReadValue<T>();
    return items;
}

template <class T>
void WriteList(PFile& file, const std::vector<T>& items) {
    file.WriteInt32(static_cast<std::int32_t>(items.size()));
    for (const T& item : items) file.WriteValue(item);
}

}  // namespace

ResourceClass<PWeb> PWeb::Class{{.name = "PWeb", .fileType = "web", .dictionarySize = 2}};

bool PWeb::SetGraph(std::vector<Vec3> nodes, std::vector<WebLink> links) {
    const auto isNode = [&nodes](int index) { return index >= 0 && index < std::ssize(nodes); };
    const bool sound =
        std::ranges::all_of(nodes, &Vec3::IsFinite) &&
        std::ranges::all_of(links, [&](const WebLink& link) { return isNode(link.from) && isNode(link.to); });
    if (!sound) {
        ConsoleErr << "Waypoint graph '" << Name() << "' has an invalid node or link\n";
        nodes.clear();
        links.clear();
    }
    nodes_ = std::move(nodes);
    links_ = std::move(links);
    BuildAdjacency();
    return sound;
}

void PWeb::BuildAdjacency() {
    adjacency_.assign(nodes_.size(), {});
    for (const auto& [from, to, type] : links_) {
        const float cost = type == WebLinkType::kJump ? kJumpCost : Distance(nodes_[from], nodes_[to]);
        adjacency_[from].push_back({to, cost});
        if (type == WebLinkType::kTwoWay && from != to) adjacency_[to].push_back({from, cost});
    }
}

std::span<const WebNeighbour> PWeb::Neighbours(int node) const {
    if (node < 0 || node >= NodeCount()) return {};
    return adjacency_[node];
}

int PWeb::NextNeighbour(int node, int& iterator, float& cost) const {
    const std::span<const WebNeighbour> neighbours = Neighbours(node);
    if (iterator < 0 || iterator >= std::ssize(neighbours)) return -1;
    const WebNeighbour& neighbour = neighbours[iterator++];
    cost = neighbour.cost;
    return neighbour.node;
}

float PWeb::Heuristic(const Vec3& a, const Vec3& b) {
    const float alongX = std::abs(a.x - b.x);
    const float alongZ = std::abs(a.z - b.z);
    const float shorter = std::min(alongX, alongZ);
    return std::max(alongX, alongZ) - shorter + kDiagonal * shorter;
}

bool PWeb::LoadData(PFile& file) {
    std::vector<Vec3> nodes = ReadList<Vec3>(file);
    std::vector<WebLink> links = ReadList<WebLink>(file);
    if (!file.Ok()) return false;
    for (WebLink& link : links) {
        if (link.type != WebLinkType::kTwoWay && link.type != WebLinkType::kOneWay) link.type = WebLinkType::kJump;
    }
    // A graph that makes no sense still loads, empty.
    SetGraph(std::move(nodes), std::move(links));
    return true;
}

void PWeb::SaveData(PFile& file) const {
    WriteList(file, nodes_);
    WriteList(file, links_);
}

Ref<PWeb> FindWeb(const String& name) { return PWeb::Class.FindOrLoad(name); }
