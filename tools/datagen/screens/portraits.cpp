#include "datagen/screens/portraits.h"

#include "datagen/frame/parallel.h"
#include "datagen/frame/recipe.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/screens/features.h"
#include "datagen/screens/house_style.h"

namespace datagen {
namespace {

using namespace hue;
using namespace feature;

// The colours are those of skin, hair, eyes, paint, trim and backdrop.
// clang-format off
const Likeness kCast[kPortraitCount] = {
    {"Sky", "P_Skyscraper", "N_Skyscraper", kFair, kGold, kBlue, kCyan, kIvory, kBlue, 11, -0.1f,
     {Eyes, SmallNose, Grin, Fringe, JetHelmet, Goggles, Wings}},
    {"Smith", "P_Smith", "N_Smith", kTanned + 0.08f, kLeather, kBlue, kBlue, kIvory, kOrange, 13.5f, 0.5f,
     {Stubble, Eyes, Nose, Smirk, JetHelmet, Stripes, RaisedVisor, Microphone}},
    {"Mathilda", "P_Mathilda", "N_Mathilda", kFair, kOrange - 0.08f, kGreen, kRed, kIvory, kCyan, 10, 0.35f,
     {LashedEyes, SmallNose, Lips, Tresses, PeakedHelmet, Crest}},
    {"Hacky", "P_Hacky", "N_Hacky", kFair, kOrange, kLeather, kGreen, kGold, kViolet, 10.5f, -0.6f,
     {Eyes, SmallNose, Freckles, BuckTeeth, Fringe, Spectacles, Skullcap, Aerials, Earphones}},
    {"Bruce", "P_Bruce", "N_Bruce", kTanned, kCoal, kLeather, kOlive, kGold, kRed, 16, 1,
     {Stubble, Eyes, Nose, Snarl, Scar, BrimmedHelmet, Chevrons, Cigar}},
    {"Cash", "P_Cash", "N_Cash", kTanned, kCoal, kGreen, kGold, kGreen, kGreen, 13, 0,
     {Nose, Grin, Shades, JetHelmet, Coin}},
    {"Freeze", "P_Freeze", "N_Freeze", kSteel + 0.2f, kIvory, kCyan, kBlue + 0.15f, kCyan + 0.2f, kCyan, 11, 0.8f,
     {BlazingEyes, Nose, Frown, PeakedHelmet, Spikes}},
    {"Fat boy", "P_Fat_boy", "N_Fat_boy", kFair, kLeather, kLeather, kOrange, kIvory, kBlue, 19.5f, -0.4f,
     {Jowls, Eyes, SmallNose, Grin, Skullcap, Propeller}},
    {"Brunhilde", "P_Brunhilde", "N_Brunhilde", kFair, kGold + 0.1f, kBlue, kSteel, kGold, kRed, 13.5f, 0.8f,
     {LashedEyes, SmallNose, Lips, Braids, Skullcap, Horns}},
    {"Nicol", "P_Nicol", "N_Nicol", kTanned + 0.06f, kCoal, kViolet, kViolet + 0.1f, kIvory, kGold, 10, 0,
     {Wink, SmallNose, Lips, Fringe, JetHelmet, CatEars, Microphone}},
    {"Jazz", "P_Jazz", "N_Jazz", kDark, kCoal, kViolet, kViolet, kGold, kOrange, 12, 0,
     {Nose, Smirk, Goatee, Shades, Skullcap, Stripes, Earphones}},
    {"Tempest", "P_Tempest", "N_Tempest", kTanned, kIvory, kCyan, kGunmetal + 0.1f, kCyan, kViolet, 14, 1,
     {Beard, BlazingEyes, Nose, Snarl, PeakedHelmet, Bolt}},
    {"Smile", "P_Smile", "N_Smile", kIvory, kGreen, kGreen, kGold + 0.15f, kRed, kViolet, 13, 0.6f,
     {ClownPaint, Eyes, HugeGrin, JetHelmet, Crest}},
    {"Cole", "P_Cole", "N_Cole", kTanned - 0.06f, kLeather - 0.12f, kOlive, kOrange, kCoal, kSteel, 14, 0.3f,
     {Stubble, Eyes, Nose, Frown, Moustache, BrimmedHelmet, Lamp}},
    {"Blade", "P_Blade", "N_Blade", kTanned + 0.1f, kCoal, kLeather, kRed - 0.08f, kGold, kSteel, 12, 1.1f,
     {Eyes, JawGuard, FlaredHelmet, Crescent}},
    {"Brain", "P_Brain", "N_Brain", kOlive + 0.3f, kOlive, kRed, kSteel, kGreen, kBlue, 9, 0.7f,
     {Eyes, Nose, Frown, Monocle, BrainDome}},
    {"Jam", "P_Jam", "N_Jam", kDark + 0.08f, kLeather - 0.15f, kLeather, kGreen, kViolet, kGold, 12, 0.2f,
     {Eyes, Nose, Smirk, Locks, Skullcap, Goggles}},
    {"Lazer", "P_Lazer", "N_Lazer", kSteel - 0.1f, kCoal, kRed + 0.1f, kSteel + 0.1f, kRed, kRed, 14, 0,
     {JetHelmet, Stripes, JawGuard, SlitVisor, Earphones}},
    {"Shapeless", "P_Shapeless", "N_Shapeless", kGreen + 0.1f, kGreen, kOrange, kViolet, kSteel, kViolet, 16, 0,
     {Ooze, ThreeEyes, Bubble}},
    {"Stunka", "P_Stumka", "N_Stunka", kSteel + 0.12f, kCoal, kOrange, kCoal, kRed, kOrange, 13, 1.1f,
     {BlazingEyes, EyePatch, PeakedHelmet, Respirator, Spikes, Horns}},
};
// clang-format on

Paint Sunburst(Point centre, Hue hue) {
    return [=](Point p) {
        const float ray = SmoothStep(-0.3f, 0.3f, std::sin(Radians(12 * AngleOf(p - centre))));
        return (hue + 0.12f + 0.09f * ray - Length(p - centre) / 120).Colour();
    };
}

// The list of players keeps only a plate's hues, so white letters would sink into their border.
Canvas NamePlate(std::string_view name) {
    Canvas letters = SmallText(name);
    letters.Fill(ramp::kFire(0.58f), Blend::kAtop);
    return Bordered(letters);
}

void MakePortraits() {
    std::vector<Canvas> portraits(kPortraitCount);
    ParallelFor(kPortraitCount, [&](int i) { portraits[i] = Portrait(i); });
    for (int i = 0; i < kPortraitCount; ++i) {
        SaveBitmap(kCast[i].portraitFile, portraits[i]);
        SaveSprite(kCast[i].plateFile, NamePlate(kCast[i].name));
    }
}

const Recipe kPortraits{"portraits", Pack::kPres, MakePortraits};

}  // namespace

Canvas Portrait(int pilot) {
    constexpr float kTilts[] = {-5, 3, 6, -4, 0, 5, -2};
    const Likeness& look = kCast[pilot];
    Canvas portrait{kPortraitSize, kPortraitSize};
    portrait.Fill(Sunburst(portrait.Centre(), look.backdrop));
    Sitter sitter{portrait, look, kTilts[pilot % std::size(kTilts)]};
    Bust(sitter);
    for (const Feature feature : look.features) feature(sitter);

    const Shape whole = Rectangle({}, portrait.Size()), window = Chamfered({3, 3}, portrait.Size() - Point{3, 3}, 4);
    const Shape frame = whole.Grown(-1) - window.Grown(0.3f);
    portrait.Fill(whole - window.Grown(-0.7f), ramp::kSteel(0.07f));
    portrait.Fill(frame, Linear({}, portrait.Size(), {ramp::kSteel(0.95f), ramp::kSteel(0.5f), ramp::kSteel(0.7f)}));
    return portrait;
}

}  // namespace datagen
