#include "ai/paths/ai_path.h"

#include "ai/paths/path_search.h"

bool AIPath::Plan(const Vec3& from, const Vec3& to) { return WorldPathSearch.Find(*this, from, to); }
