#pragma once

#include "datagen/screens/sitter.h"

// What portraits are put together from.
namespace datagen::feature {

// Shoulders, neck and the bare head, with which every portrait begins.
void Bust(Sitter& s);

// Eyes and noses
void Eyes(Sitter& s);
void LashedEyes(Sitter& s);
void Wink(Sitter& s);
void BlazingEyes(Sitter& s);
void ThreeEyes(Sitter& s);
void Nose(Sitter& s);
void SmallNose(Sitter& s);
void ClownPaint(Sitter& s);

// Mouths
void Smirk(Sitter& s);
void Frown(Sitter& s);
void Lips(Sitter& s);
void Grin(Sitter& s);
void HugeGrin(Sitter& s);
void Snarl(Sitter& s);
void BuckTeeth(Sitter& s);
void Ooze(Sitter& s);

// Hair and marks
void Stubble(Sitter& s);
void Moustache(Sitter& s);
void Goatee(Sitter& s);
void Beard(Sitter& s);
void Fringe(Sitter& s);
void Tresses(Sitter& s);
void Braids(Sitter& s);
void Locks(Sitter& s);
void Freckles(Sitter& s);
void Jowls(Sitter& s);
void Scar(Sitter& s);

// Worn on the face
void Shades(Sitter& s);
void Spectacles(Sitter& s);
void Monocle(Sitter& s);
void EyePatch(Sitter& s);
void SlitVisor(Sitter& s);
void JawGuard(Sitter& s);
void Respirator(Sitter& s);
void Cigar(Sitter& s);
void Microphone(Sitter& s);

// Helmets
void JetHelmet(Sitter& s);
void PeakedHelmet(Sitter& s);
void Skullcap(Sitter& s);
void BrimmedHelmet(Sitter& s);
void FlaredHelmet(Sitter& s);
void BrainDome(Sitter& s);
void Bubble(Sitter& s);

// On helmets
void Stripes(Sitter& s);
void Bolt(Sitter& s);
void Coin(Sitter& s);
void Chevrons(Sitter& s);
void RaisedVisor(Sitter& s);
void Goggles(Sitter& s);
void Lamp(Sitter& s);
void Earphones(Sitter& s);
void Aerials(Sitter& s);
void Wings(Sitter& s);
void Horns(Sitter& s);
void CatEars(Sitter& s);
void Spikes(Sitter& s);
void Crest(Sitter& s);
void Crescent(Sitter& s);
void Propeller(Sitter& s);

}  // namespace datagen::feature
