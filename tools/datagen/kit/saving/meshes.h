#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datagen/kit/modelling/lighting.h"

// Saves models as meshes (.msh) of one level of detail, for the running recipe. Baked and flat-shaded ones are
// previewed from three sides.
namespace datagen {

// Some faces of a mesh and the one shader that they are drawn with.
struct MeshPart {
    Model model;
    Rgba colour = kWhite;  // shown when there is no texture
    std::string texture;   // a bitmap's name; its sides must be powers of two
    std::string blendTable = "default";
};

// The general form: part i has shader i, and the faces' materials play no part. A part may be empty, to give the game
// a first shader to recolour. Use it for flames and fields (a texture and the neutral table "brillant"), and for
// meshes that the game lights or colours itself. With no parts the mesh loads and draws nothing.
void SaveMesh(std::string_view name, const std::vector<MeshPart>& parts);

// The model's materials, lit, in a texture that is saved here as "tx_" + name: the choice for ships and anything else
// that is seen from close by. 256 gives a hull a texel for every two or three units; 32 or 64 do for small parts.
MeshPart Baked(std::string_view name, Model model, int textureSize, const Lighting& lighting = {});
void SaveBakedMesh(std::string_view name, const Model& model, int textureSize, const Lighting& lighting = {});

// Each face in one lit colour, without a texture: shots, debris, distant things.
std::vector<MeshPart> FlatShaded(const Model& model, const Lighting& lighting = {});
void SaveFlatMesh(std::string_view name, const Model& model, const Lighting& lighting = {});

}  // namespace datagen
