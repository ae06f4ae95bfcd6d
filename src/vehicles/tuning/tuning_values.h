// The tuning values as the console and the profile know them: by number, and as text.
#pragma once

#include "core/text/string.h"

inline constexpr int kNothingSelected = -1;
inline constexpr int kAxisCount = 3;

// Which value the console works on, and which element of it where there is one for each type, pilot and so on.
struct TuningSelectors {
    int value = kNothingSelected;
    int vehicleType = kNothingSelected;  // follows the ship that was built last
    int pilot = kNothingSelected;        // only the profile selects pilots and difficulties
    int difficulty = 0;
    int booster = 0;
    int axis = 0;
};

inline TuningSelectors TuningSelection;

// Sets the selected element of a value, and LastShip's copy of it if that ship is of the selected type. A negative
// number is ignored; an unknown one, or a selector out of range, is reported.
void SetTuningValue(const String& text, int number);

// kNothingSelected stands for the selected value. Empty when there is no such value or element.
String GetTuningValue(int number);

// One line for every value, on the console.
void ListTuningValues();
