#include "match/build_values.h"

[[gnu::weak]] extern constinit const BuildValues ThisBuild = kFirstBuildValues;
