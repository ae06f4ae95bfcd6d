// The large words that are laid over the game: count-down, results, the versus emblem and the logo.
#include "datagen/frame/recipe.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/screens/house_style.h"

namespace datagen {
namespace {

constexpr float kSlant = 0.22f;

// The count-down keeps only its hues and takes the opposite of the brightness behind it. Hot letters in a cold outline
// stand out even where that brightness is the same.
Canvas CountDown(std::string_view text, int width) {
    Canvas picture{width, 64};
    const Shape word =
        Headline(text, picture.Centre(), {.height = 46, .stretch = 0.9f, .slant = kSlant, .tracking = 2});
    picture.Fill(word.Grown(3.5f), ramp::kBlue(0.36f));
    picture.Fill(word, [&](Point p) { return word.distance(p) < 0 ? Rgba{1, 0, 0} : kClear; });
    return picture;
}

// Light that is added to the screen: a word between two streaks. A halo would drown it in a bright sky.
Canvas Announcement(std::string_view text, Canvas picture, float height, const Gradient& ramp) {
    const Point c = picture.Centre();
    const Shape word = Headline(text, c, {.height = height, .slant = kSlant, .tracking = 1});
    const Gradient streak{kBlack, ramp(0.55f), ramp(0.85f), ramp(0.55f), kBlack};
    for (const float side : {-1.0f, 1.0f}) {
        const float y = c.y + side * (height / 2 + 6);
        picture.Fill(Rectangle({0, y - 1}, {2 * c.x, y + 1}), Linear({0, y}, {2 * c.x, y}, streak));
    }
    picture.Fill(word, Bevel(word, 2, Linear({0, word.low.y}, {0, word.high.y}, {ramp(1), ramp(0.8f), ramp(0.55f)})));
    return picture;
}

Canvas VersusEmblem() {
    Canvas picture{72, 64};
    const Point c = picture.Centre();
    const Lettering lettering{.height = 28, .stretch = 0.95f, .slant = kSlant};
    const Shape letters = Headline("V", c + Point{-14, -5}, lettering) | Headline("S", c + Point{14, 5}, lettering);
    const Shape slash = Polygon({c + Point{13, -31}, c + Point{1.2f, 0}, c + Point{-15, 31}, c + Point{-2.2f, 0}});
    picture.Glow(letters, 3, ramp::kFire(0.2f));
    picture.Fill(letters, Bevel(letters, 2, Linear({0, 12}, {0, 52}, {ramp::kFire(0.56f), ramp::kFire(0.3f)})));
    picture.Fill(slash, ramp::kFire(0.85f));
    return picture;
}

void MakeBanners() {
    for (const std::string figure : {"1", "2", "3"}) SaveSprite("go_" + figure, CountDown(figure, 64));
    SaveSprite("go", CountDown("GO!", 136));

    SaveSprite("win", Announcement("WINNER", {232, 56}, 28, ramp::kFire), Holes::kWhereBlack);
    SaveSprite("lose", Announcement("WRECKED", {248, 56}, 26, ramp::kRed), Holes::kWhereBlack);
    SaveSprite("timeout", Announcement("TIME OUT", {240, 48}, 24, ramp::kFire), Holes::kWhereBlack);
    SaveSprite("vs", VersusEmblem(), Holes::kWhereBlack);

    Canvas logo{208, 80};
    PaintLogo(logo, logo.Centre(), 200);
    SaveSprite("sk_logo", logo);
}

const Recipe kBanners{"banners", Pack::kPres, MakeBanners};

}  // namespace
}  // namespace datagen
