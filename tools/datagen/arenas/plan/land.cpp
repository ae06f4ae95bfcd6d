#include "datagen/arenas/plan/land.h"

#include "datagen/arenas/ground/pattern.h"
#include "datagen/frame/recipe.h"
#include "datagen/kit/script.h"

namespace datagen {
namespace {

Gradient ReadColours(Statement& statement) {
    std::vector<Rgba> colours{statement.Colour()};
    while (!statement.AtEnd()) colours.push_back(statement.Colour());
    return Gradient{colours};
}

void ReadSurface(Statement& statement, Surface& surface) {
    surface.pattern = FindPattern(statement.Word());
    if (!surface.pattern) statement.Refuse("there is no such pattern");
    if (statement.Accept("glows")) surface.glowsFrom = statement.Number();
    surface.colours = ReadColours(statement);
}

void ReadWeather(Statement& statement, Weather& weather) {
    for (Rgba* colour : {&weather.zenith, &weather.horizon, &weather.litCloud, &weather.shadedCloud, &weather.sunlight,
                         &weather.skylight}) {
        *colour = statement.Colour();
    }
}

Land ReadLand(const std::string& name) {
    const std::string path = "arenas/lands/" + name + ".txt";
    Land land{.name = name};
    for (Statement& statement : ReadStatements(path, ReadDataFile(path))) {
        const std::string& keyword = statement.Keyword();
        if (keyword == "haze") {
            land.haze = statement.Colour();
        } else if (keyword == "trees") {
            land.conifers = statement.Accept("pointed");
            land.foliage = ReadColours(statement);
        } else if (keyword == "walls") {
            land.plated = statement.Accept("plated");
            land.trim = statement.Colour();
            land.masonry = ReadColours(statement);
        } else if (keyword == "surface") {
            ReadSurface(statement, land.surfaces[statement.Word()]);
        } else if (keyword == "weather") {
            ReadWeather(statement, land.weathers[statement.Word()]);
        } else {
            statement.Refuse("'" + keyword + "' means nothing in a land");
        }
        statement.ExpectEnd();
    }
    return land;
}

}  // namespace

const std::array<Land, 4>& Lands() {
    static const std::array lands{ReadLand("marsh"), ReadLand("snow"), ReadLand("rock"), ReadLand("volcano")};
    return lands;
}

}  // namespace datagen
