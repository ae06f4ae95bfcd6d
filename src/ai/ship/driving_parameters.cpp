#include "ai/ship/driving_parameters.h"

#include <string>

#include "core/text/string.h"
#include "host/files/profile.h"
#include "host/system/system.h"

namespace {

constexpr std::size_t kLongestValue = 255;

}  // namespace

DrivingParameters LoadDrivingParameters(VehicleType type) {
    const host::Profile profile{host::IniPath()};
    const std::string section = "aipilot-" + std::to_string(IndexOf(type));
    const auto read = [&](std::string_view key) {
        return static_cast<float>(ParseReal(profile.Read(section, key, "1", kLongestValue)));
    };
    return {
        .thrust = {read("accel"), read("factor")},
        .strafe = {read("accel_strafe"), read("strafe_factor")},
        .turn = {read("m_accel"), read("m_factor")},
        .brakeCloseSq = read("brake_close"),
        .strafeCloseSq = read("strafe_close"),
        .nextNodeSq = read("next_node"),
    };
}
