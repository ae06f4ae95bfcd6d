// The console's tools for inspecting and editing `CurrentGel`.

#include <algorithm>
#include <utility>

#include "core/console/command.h"
#include "core/maths/convert.h"
#include "scene/frame_dump.h"
#include "scene/mesh/polyset.h"
#include "scene/mesh/texture_conversion.h"
#include "scene/render_object.h"

namespace {

std::string_view FirstWord(const StringArray& arguments) { return arguments.IsEmpty() ? "" : arguments[0].View(); }

// A command that does nothing unless the current gel has a polyset.
PCommand::Handler OnPolyset(void (*edit)(PPolyset&, const StringArray&)) {
    return [edit](const StringArray& arguments) {
        if (PPolyset* polyset = CurrentGel ? CurrentGel->Polyset() : nullptr) edit(*polyset, arguments);
    };
}

std::uint32_t StylesNamedIn(const StringArray& words) {
    static constexpr std::pair<std::string_view, std::uint32_t> kStyles[] = {
        {"l", RenderFlags::kLit},
        {"g", RenderFlags::kLit | RenderFlags::kGouraud},
        {"iz", RenderFlags::kInterpolatedDepthTest},
        {"cz", RenderFlags::kConstantDepthTest},
        {"dz", RenderFlags::kDepthTestByDistance},
    };
    std::uint32_t styles = 0;
    for (const String& word : words) {
        for (const auto& [name, flags] : kStyles) styles |= word.View() == name ? flags : 0;
    }
    return styles;
}

void SetMasterStyle(const StringArray& arguments) {
    const std::string_view mode = FirstWord(arguments);
    const std::uint32_t styles = StylesNamedIn(arguments);
    if (mode == "enable") {
        MasterStyleEnable |= styles;
    } else if (mode == "disable") {
        MasterStyleEnable &= ~styles;
    } else if (mode == "force") {
        MasterStyleForce |= styles;
    } else {
        ConsoleOut << "Invalid opration\n";
    }
}

void ControlGel(const StringArray& arguments) {
    if (!CurrentGel) return;
    const std::string_view action = FirstWord(arguments);
    if (action == "hide") CurrentGel->HideInView(kMainView);
    if (action == "show") CurrentGel->ShowInView(kMainView);
    if (action == "enable") CurrentGel->Enable();
    if (action == "disable") CurrentGel->Disable();
    if (action == "dump") DumpFrameTree(*CurrentGel, ConsoleOut);
}

void ConvertTextures(PPolyset& polyset, const StringArray& arguments) {
    if (!arguments.IsEmpty()) ConversionOptions = {};
    for (const String& word : arguments) {
        ConversionOptions.forceImport |= word == "force_import";
        ConversionOptions.forceBump |= word == "force_bump";
        ConversionOptions.noBump |= word == "nobump";
        if (const int strength = word.ToInt()) EmbossStrength = strength;
    }
    polyset.ConvertTextures();
}

void SetSourcePath(PPolyset& polyset, const StringArray& arguments) {
    if (!arguments.IsEmpty()) polyset.SetSourcePath(arguments[0]);
    ConsoleOut << "Current gel src path : " << polyset.SourcePath() << "\n";
}

TextureUv Swapped(TextureUv uv) { return {uv.v, uv.u}; }
TextureUv MirroredInU(TextureUv uv) { return {ToInt(-1.0 * uv.u), uv.v}; }
TextureUv MirroredInV(TextureUv uv) { return {uv.u, ToInt(-1.0 * uv.v)}; }

template <TextureUv (*Change)(TextureUv)>
void ChangeUvs(PPolyset& polyset, const StringArray&) {
    polyset.ScaleUvsToTexels(false);
    for (FaceUvs& corners : polyset.Edit().faceUvs) std::ranges::transform(corners, corners.begin(), Change);
    polyset.ScaleUvsToTexels(true);
}

void InvertNormals(PPolyset& polyset, const StringArray&) {
    for (PolysetFace& face : polyset.Edit().faces) std::swap(face.vertices[0], face.vertices[1]);
    polyset.ComputeFaceNormals();
    polyset.ComputeVertexNormals();
    polyset.RebuildBsp();
    ConsoleOut << "Normal inverted !\n";
}

void Scale(PPolyset& polyset, const StringArray& arguments) {
    if (arguments.Count() != 1) {
        ConsoleOut << "missing scaling factor !\n";
        return;
    }
    Matrix scaling;
    scaling.ScaleAxes(Vec3::All(static_cast<float>(ParseReal(arguments[0]))));
    polyset.Transform(scaling);
    ConsoleOut << "gel successfully scaled !\n";
}

// Stretches the UVs of one shader's faces over the whole texture, unless they span it in one direction already.
void StretchUvs(PolysetGeometry& geometry, int shader) {
    std::vector<TextureUv*> corners;
    for (std::size_t face = 0; face < geometry.faceUvs.size(); ++face) {
        if (geometry.faces[face].shader != shader) continue;
        for (TextureUv& uv : geometry.faceUvs[face]) corners.push_back(&uv);
    }
    if (corners.empty()) return;

    const auto rangeOf = [&](std::int32_t TextureUv::*coordinate) {
        const auto [low, high] = std::ranges::minmax(corners, {}, coordinate);
        const double start = low->*coordinate;
        return std::pair{start, high->*coordinate - start};
    };
    const auto [uStart, uExtent] = rangeOf(&TextureUv::u);
    const auto [vStart, vExtent] = rangeOf(&TextureUv::v);
    if (uExtent == kUvOne || vExtent == kUvOne) return;
    if (uExtent == 0 || vExtent == 0) {
        ConsoleOut << "urate/vrate = 0.0f";
        return;
    }
    for (TextureUv* uv : corners) {
        *uv = {ToInt((uv->u - uStart) / uExtent * kUvOne), ToInt((uv->v - vStart) / vExtent * kUvOne)};
    }
}

void NormaliseUvs(PPolyset& polyset, const StringArray&) {
    polyset.ScaleUvsToTexels(false);
    for (int shader = 0; shader < std::ssize(polyset.shaders); ++shader) StretchUvs(polyset.Edit(), shader);
    polyset.ScaleUvsToTexels(true);
}

const PCommand kMasterStyle{"gel_mstyle", "enable|disable|force (l|g|iz|cz|dz) master style", SetMasterStyle};
const PCommand kGel{"gel", "(hide|show|enable|disable|dump) gel", ControlGel};
const PCommand kConvertTextures{"gel_convtext", "[force_import | force_bump | nobump] convert textures",
                                OnPolyset(ConvertTextures)};
const PCommand kSourcePath{"gel_srcpath", "<src path> set polyset src path to current gel", OnPolyset(SetSourcePath)};
const PCommand kSwapUv{"gel_swapuv", "swap uv coord of current gel", OnPolyset(ChangeUvs<Swapped>)};
const PCommand kInvertU{"gel_invu", "inverse u coord of current gel", OnPolyset(ChangeUvs<MirroredInU>)};
const PCommand kInvertV{"gel_invv", "inverse v coord of current gel", OnPolyset(ChangeUvs<MirroredInV>)};
const PCommand kInvertNormals{"gel_invn", "inverse normal of current gel", OnPolyset(InvertNormals)};
const PCommand kScale{"gel_scale", "apply proportionnal scale to gel", OnPolyset(Scale)};
const PCommand kNormaliseUvs{"gel_normuv", "normalize uv", OnPolyset(NormaliseUvs)};

}  // namespace
