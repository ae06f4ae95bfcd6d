#pragma once

#include <vector>

#include "datagen/kit/modelling/model.h"
#include "scene/mesh/polyset_geometry.h"

// The game draws a mesh's faces in the order of a tree of their planes, without a depth test. That is right from every
// side only if no face crosses the plane of one above it in the tree, so those that would are cut here.
namespace datagen {

struct ShadedFacet {
    Facet facet;
    int shader;
};

struct FaceTree {
    std::vector<ShadedFacet> faces;
    std::vector<BspNode> nodes;  // one for each face, children before their parent
    int root = 0;
};

FaceTree SortFaces(const std::vector<ShadedFacet>& faces);

}  // namespace datagen
