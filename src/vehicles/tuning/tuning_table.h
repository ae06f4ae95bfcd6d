// The one table of the tuning values: their numbers, descriptions, keys, text forms and places in memory.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "core/maths/vec3.h"

struct TuningSelectors;

// Where an element is stored. The type says how its text is read and written.
namespace TuningElement {

// clang-format off
struct Real      { float* value; };
struct Vector    { Vec3* value; };           // one component at a time
struct Integer   { int* value; };            // read as a real and truncated, like the next three
struct Count     { int* value; };
struct Angle     { std::uint16_t* value; };
struct Switch    { std::uint8_t* value; };
struct Rating    { int* exact; float* value; };  // read from the first run of digits, like the next three
struct Flag      { std::uint8_t* value; };
struct Level     { float* value; };
struct Cosine    { float* value; };          // written as an angle
struct Share     { float* value; };          // written as a percentage
// clang-format on

// The empty state is for a value that is only listed.
using Any =
    std::variant<std::monostate, Real, Vector, Integer, Count, Angle, Switch, Rating, Flag, Level, Cosine, Share>;

}  // namespace TuningElement

// What a value has one element for, and so where the profile keeps it.
enum class TuningScope { kVehicle, kCamera, kPilot, kShared, kDifficulty };

struct TuningValue {
    int number;
    std::string_view description;  // without the scope's own ending, where there is one
    std::string_view key;          // '#' stands for the booster's number and '@' for the axis; empty if not stored
    TuningElement::Any element;
    std::string_view label = {};  // where the list does not show the element's usual one
    TuningScope scope = TuningScope::kVehicle;
    std::string_view descriptionEnding = {};
};

// Every value in the order of the list, each with the element that the selectors pick. A selector that is out of range
// picks the first element.
std::vector<TuningValue> TuningTable(const TuningSelectors& selectors);
