#include "vehicles/tuning/tuning_table.h"

#include <array>

#include "vehicles/tuning/tuning.h"
#include "vehicles/tuning/tuning_values.h"

namespace {

using namespace TuningElement;
using Values = std::vector<TuningValue>;

constexpr int kFirstVehicleRating = 700;
constexpr int kFirstPilotRating = 800;
constexpr int kRatingCount = 36;

// Play reads the vehicles' ratings as reals, which cannot hold every integer that the profile may.
std::array<std::array<int, kRatingCount>, kVehicleTypeCount> ExactRatings{};

Values LayoutValues(BoosterTuning& booster, MountTuning& primary, MountTuning& secondary) {
    return {
        {1, "Vehicule link position [link nr][ship]", "Link_#_Pos_@", Vector{&booster.linkPosition}},
        {2, "Vehicule booster position [booster nr][ship]", "Booster_#_Pos_@", Vector{&booster.position}},
        {3, "Primary weapon mesh position [ship]", "Prim_weapon_pos_@", Vector{&primary.position}},
        {104, "Primary weapon hotpoint 1 position [ship]", "Prim_weapon_hotpoint_1_pos_@",
         Vector{&primary.hotpoints[0]}},
        {204, "Primary weapon hotpoint 2 position [ship]", "Prim_weapon_hotpoint_2_pos_@",
         Vector{&primary.hotpoints[1]}},
        {5, "Primary weapon number of cannon [ship]", "Prim_weapon_cannon_number", Count{&primary.cannonCount}},
        {6, "Secondary weapon mesh position [ship]", "Sec_weapon_pos_@", Vector{&secondary.position}},
        {107, "Secondary weapon hotpoint 1 position [ship]", "Sec_weapon_hotpoint_1_pos_@",
         Vector{&secondary.hotpoints[0]}},
        {207, "Secondary weapon hotpoint 2 position [ship]", "Sec_weapon_hotpoint_2_pos_@",
         Vector{&secondary.hotpoints[1]}},
        {8, "Secondary weapon number of cannon [ship]", "Sec_weapon_cannon_number", Count{&secondary.cannonCount}},
    };
}

Values DriveValues(VehicleTuning& vehicle, BoosterTuning& booster) {
    HandlingTuning& handling = vehicle.handling;
    HoverTuning& hover = vehicle.hover;
    StabilizerTuning& stabilizer = vehicle.stabilizer;
    GroundTuning& ground = vehicle.ground;
    IdleTuning& idle = vehicle.idle;
    return {
        {9, "Booster freedom front/back [ship]", "Booster_freedom_front_back", Angle{&handling.thrustTilt}},
        {10, "Booster freedom strife left/right [ship]", "Booster_freedom_strife_left_right",
         Angle{&handling.strafeTilt}},
        {11, "Booster freedom rotate left/right [ship]", "Booster_freedom_rotate_left_right",
         Angle{&handling.turnTilt}},
        {12, "Booster mass [booster nr][ship]", "Booster_#_Mass", Real{&booster.mass}},
        {13, "Wind friction [ship]", "Wind_friction_@", Vector{&handling.friction}},
        {14, "Rotation friction (x/z)[ship]", "Rotation_friction", Real{&handling.rotationRetentionXZ}},
        {114, "Rotation friction 2 (y)[ship]", "", Real{&handling.rotationRetentionY}},
        {15, "Rotation improvement [ship]", "Rotation_improvement_@", Vector{&handling.torqueFactors}},
        {16, "Booster parameter 1 [booster type][ship]", "Booster_param_0", Real{&hover.liftBias}},
        {17, "Booster parameter 2 [booster type][ship]", "Booster_param_1", Real{&hover.heightBias}},
        {18, "Booster parameter 3 [booster type][ship]", "Booster_param_2", Real{&hover.heightScale}},
        {19, "Booster parameter 4 [booster type][ship]", "Booster_param_3", Real{&handling.thrustDivisor}},
        {20, "Booster parameter 5 [booster type][ship]", "Booster_param_4", Real{&hover.minHeight}},
        {116, "Ground effect on/off [booster type][ship]", "Booster_ground_effect_active", Switch{&ground.slopePushOn}},
        {117, "Ground collision type 2 on/off [booster type][ship]", "Booster_ground_collision_active",
         Switch{&ground.collisionOn}},
        {118, "Booster correction [booster type][ship]", "Booster_position_correction", Real{&stabilizer.correction}},
        {21, "Stabilizer parameter 1 [booster type][ship]", "Booster_stab_0", Real{&stabilizer.strength}},
        {22, "Stabilizer parameter 2 [booster type][ship]", "Booster_stab_1", Real{&idle.stabilizerGrading}},
        {121, "Ground scotcher parameter 1 [booster type][ship]", "Booster_ground_scotch_param1",
         Real{&hover.springHeight}},
        {122, "Ground scotcher parameter 2 [booster type][ship]", "Booster_ground_scotch_param2",
         Real{&hover.springStiffness}},
        {23, "Boostup [booster type][ship]", "Booster_boostup", Real{&hover.liftFactor}},
        {123, "Maximum up speed [booster type][ship]", "Booster_maximum_up_speed", Real{&handling.maxUpSpeed}},
        {223, "Maximum down speed [booster type][ship]", "Booster_maximum_down_speed", Real{&handling.maxDownSpeed}},
        {323, "Maximum horizontal speed [booster type][ship]", "Booster_maximum_hor_speed",
         Real{&handling.maxHorizontalSpeed}},
        {24, "Booster front balance [booster type][ship]", "Booster_front_power_balance", Real{&hover.frontBalance}},
        {25, "Booster back balance [booster type][ship]", "Booster_back_power_balance", Real{&hover.backBalance}},
        {26, "Centrum height [ship]", "Centrum_height", Real{&idle.centreHeight}},
        {27, "Warp speed increment [booster type][ship]", "Booster_warp_speed_increment",
         Real{&idle.warpSpeedIncrement}},
        {28, "Eye target distance [booster type][ship]", "Booster_eye_target_distance",
         Real{&stabilizer.lookAheadDistance}},
        {29, "Eye target power of attraction [booster type][ship]", "Booster_eye_target_power",
         Real{&stabilizer.lookAheadPower}},
    };
}

Values ContactValues(VehicleTuning& vehicle, BoosterTuning& booster) {
    GroundTuning& ground = vehicle.ground;
    return {
        {30, "Collision power [ship]", "Collision_power", Real{&vehicle.handling.collisionPower}},
        {31, "Ground effect multiplier [ship]", "Grnd_type1_multiplier", Real{&ground.slopePush}},
        {32, "Ground effect position [ship]", "Grnd_type1_Booster_#_test_pos_@", Vector{&booster.slopeSample}},
        {33, "Ground effect power [ship]", "Grnd_type1_power", Real{&vehicle.idle.slopePower}},
        {34, "Ground collision minimum speed [ship]", "Grnd_type2_speed_min", Real{&ground.minSparkIntensity}},
        {35, "Ground collision distance check [ship]", "Grnd_type2_distance_check", Real{&ground.probeDistance}},
        {36, "Ground collision extra height [ship]", "Grnd_type2_extra_height_check", Real{&ground.probeHeight}},
        {37, "Ground collision horizontal displacement reduction [ship]", "Grnd_type2_hor_displ_reduc",
         Real{&ground.blocked.horizontalShare}},
        {38, "Ground collision vertical displacement reduction [ship]", "Grnd_type2_vert_displ_reduc",
         Real{&ground.blocked.verticalShare}},
        {39, "Ground collision brake [ship]", "Grnd_type2_brake", Real{&ground.blocked.brake}},
        {40, "Ground collision small horizontal displacement reduction [ship]", "Grnd_type2_sm_hor_displ_reduc",
         Real{&ground.grazing.horizontalShare}},
        {41, "Ground collision small vertical displacement reduction [ship]", "Grnd_type2_sm_vert_displ_reduc",
         Real{&ground.grazing.verticalShare}},
        {42, "Ground collision small brake [ship]", "Grnd_type2_sm_brake", Real{&ground.grazing.brake}},
        {43, "Ground collision slip speed [ship]", "Grnd_type2_slip_speed_ratio", Real{&ground.slipRatio}},
        {100, "Vehicle initial energy [ship]", "Initial_energy", Integer{&vehicle.idle.initialEnergy}},
    };
}

Values SharedValues(ArenaTuning& shared) {
    return {
        {500, "Acid lake level", "Acid_lake_level", Integer{&shared.acidLevel}},
        {501, "Bonus shield increment", "Bonus_shield_inc", Integer{&shared.shieldBonus}},
        {502, "Bonus ammo increment", "Bonus_ammo_inc", Integer{&shared.ammoBonus}},
        {503, "Bonus fuel increment", "Bonus_fuel_inc", Integer{&shared.fuelBonus}},
        {504, "Bonus super shield duration", "Bonus_super_shield_duration", Integer{&shared.superShieldFrames}},
        {505, "Bonus radar jam duration", "Bonus_radar_jam_duration", Integer{&shared.radarJamFrames}},
        {506, "Bonus triple damage duration", "Bonus_triple_damage_duration", Integer{&shared.tripleDamageFrames}},
        {507, "Bonus warp speed duration", "Bonus_warp_speed_duration", Integer{&shared.warpSpeedFrames}},
        {508, "Bonus super shield action", "Bonus_super_shield_action", Real{&shared.superShieldFactor}},
    };
}

Values CameraValues(CameraTuning& camera) {
    return {
        {600, "Target_distance 1 [ship]", "Target_distance_cam1_", Real{&camera.firstPerson.targetDistance}},
        {601, "Target sy       1 [ship]", "Target_sy_cam1_", Real{&camera.firstPerson.targetRow}},
        {602, "Target height   1 [ship]", "Target_sy_height1_", Real{&camera.firstPerson.targetHeight}},
        {603, "Camera height   1 [ship]", "Camera_altitude1_", Real{&camera.firstPerson.cameraHeight}},
        {610, "Target_distance 2 [ship]", "Target_distance_cam2_", Real{&camera.middle.targetDistance}},
        {611, "Target sy       2 [ship]", "Target_sy_cam2_", Real{&camera.middle.targetRow}},
        {612, "Target height   2 [ship]", "Target_sy_height2_", Real{&camera.middle.targetHeight}},
        {613, "Camera height   2 [ship]", "Camera_altitude2_", Real{&camera.middle.cameraHeight}},
        {620, "Target_distance 3 [ship]", "Target_distance_cam3_", Real{&camera.chase.targetDistance}},
        {621, "Target sy       3 [ship]", "Target_sy_cam3_", Real{&camera.chase.targetRow}},
        {622, "Target height   3 [ship]", "Target_sy_height3_", Real{&camera.chase.targetHeight}},
        {623, "Camera height   3 [ship]", "Camera_altitude3_", Real{&camera.chase.cameraHeight}},
        {604, "1stPers extra non-transformed[ship]", "Firstperson_non_transformed_@_",
         Vector{&camera.eyeOffsetInWorld}},
        {605, "1stPers extra transformed x[ship]", "Firstperson_extra_transformed_x_", Real{&camera.eyeOffsetOnShip.x}},
        {606, "1stPers extra transformed y[ship]", "Firstperson_extra_transformed_y_", Real{&camera.eyeOffsetOnShip.y}},
        {607, "1stPers extra transformed z[ship]", "Firstperson_extra_transformed_z_", Real{&camera.eyeOffsetOnShip.z}},
    };
}

Values AssistValues(DifficultyTuning& level) {
    return {
        {900, "horizontal target assist[difficulty]", "Horizontal_target_assist",
         Cosine{&level.human.horizontalCosine}},
        {901, "vertical target assist[difficulty]", "Vertical_target_assist", Cosine{&level.human.verticalCosine}},
        {902, "only vertical assist[difficulty]", "Only_vertical_assist", Flag{&level.human.onlyVertical}},
        {903, "target is visible[difficulty]", "Targeting_is_visible", Flag{&level.showsTargetMarker}},
        {904, "ai horizontal target assist[difficulty]", "AI_horizontal_target_assist",
         Cosine{&level.computer.horizontalCosine}},
        {905, "ai vertical target assist[difficulty]", "AI_vertical_target_assist",
         Cosine{&level.computer.verticalCosine}},
        {906, "ai only vertical assist[difficulty]", "AI_only_vertical_assist", Flag{&level.computer.onlyVertical},
         "Ang"},
        {907, "ai target is visible[difficulty]", "", {}},
    };
}

// The vehicles and the pilots have the same ratings, numbered in this order.
struct RatingField {
    std::string_view description;
    std::string_view key;
    float* value;
    bool isLevel = false;
};

std::array<RatingField, kRatingCount> FieldsOf(CombatRatings& ratings) {
    return {{
        {"max fuel", "Max_Fuel", &ratings.maximum.fuel},
        {"max shield", "Max_Shield", &ratings.maximum.shield},
        {"max primary", "Max_Primary", &ratings.maximum.primaryAmmo},
        {"max secondary", "Max_Secondary", &ratings.maximum.secondaryAmmo},
        {"max secondary level", "Max_Secondary_Level", &ratings.maxSecondaryLevel, true},
        {"init fuel", "Init_Fuel", &ratings.initial.fuel},
        {"init shield", "Init_Shield", &ratings.initial.shield},
        {"init primary", "Init_Primary", &ratings.initial.primaryAmmo},
        {"init secondary", "Init_Secondary", &ratings.initial.secondaryAmmo},
        {"init secondary level", "Init_Secondary_Level", &ratings.initialSecondaryLevel, true},
        {"power primary", "Power_Primary", &ratings.primary.power},
        {"power secondary 1", "Power_Secondary_1", &ratings.secondary[0].power},
        {"power secondary 2", "Power_Secondary_2", &ratings.secondary[1].power},
        {"power secondary 3", "Power_Secondary_3", &ratings.secondary[2].power},
        {"power combo", "Power_Combo", &ratings.combo.power},
        {"speed primary", "Speed_Primary", &ratings.primary.speed},
        {"speed secondary 1", "Speed_Secondary_1", &ratings.secondary[0].speed},
        {"speed secondary 2", "Speed_Secondary_2", &ratings.secondary[1].speed},
        {"speed secondary 3", "Speed_Secondary_3", &ratings.secondary[2].speed},
        {"speed combo", "Speed_Combo", &ratings.combo.speed},
        {"fuel cons", "Fuel_Cons", &ratings.fuelConsumption},
        {"primary cons", "Primary_Cons", &ratings.primary.cost},
        {"secondary 1 cons", "Secondary_1_Cons", &ratings.secondary[0].cost},
        {"secondary 2 cons", "Secondary_2_Cons", &ratings.secondary[1].cost},
        {"secondary 3 cons", "Secondary_3_Cons", &ratings.secondary[2].cost},
        {"combo cons", "Combo_Cons", &ratings.combo.cost},
        {"primary delay", "Primary_Delay", &ratings.primary.delay},
        {"secondary 1 delay", "Secondary_1_Delay", &ratings.secondary[0].delay},
        {"secondary 2 delay", "Secondary_2_Delay", &ratings.secondary[1].delay},
        {"secondary 3 delay", "Secondary_3_Delay", &ratings.secondary[2].delay},
        {"combo delay", "Combo_Delay", &ratings.combo.delay},
        {"primary lifetime", "Primary_Lifetime", &ratings.primary.lifetime},
        {"secondary 1 lifetime", "Secondary_1_Lifetime", &ratings.secondary[0].lifetime},
        {"secondary 2 lifetime", "Secondary_2_Lifetime", &ratings.secondary[1].lifetime},
        {"secondary 3 lifetime", "Secondary_3_Lifetime", &ratings.secondary[2].lifetime},
        {"combo lifetime", "Combo_Lifetime", &ratings.combo.lifetime},
    }};
}

Values VehicleRatingValues(CombatRatings& ratings, std::array<int, kRatingCount>& exact) {
    Values values;
    for (int i = 0; const RatingField& field : FieldsOf(ratings)) {
        values.push_back({kFirstVehicleRating + i, field.description, field.key, Rating{&exact[i], field.value}});
        values.back().descriptionEnding = "[ship]";
        ++i;
    }
    return values;
}

Values PilotRatingValues(CombatRatings& factors) {
    Values values;
    for (int number = kFirstPilotRating; const RatingField& field : FieldsOf(factors)) {
        const Any element = field.isLevel ? Any{Level{field.value}} : Any{Share{field.value}};
        values.push_back({number++, field.description, field.key, element});
        values.back().descriptionEnding = "[character]";
    }
    return values;
}

template <class Element, std::size_t kCount>
Element& Pick(std::array<Element, kCount>& elements, int selector) {
    return elements[static_cast<std::size_t>(selector) < kCount ? selector : 0];
}

}  // namespace

std::vector<TuningValue> TuningTable(const TuningSelectors& selectors) {
    Values table;
    const auto add = [&table](TuningScope scope, const Values& values) {
        for (const TuningValue& value : values) table.emplace_back(value).scope = scope;
    };

    VehicleTuning& vehicle = Pick(VehicleTunings, selectors.vehicleType);
    BoosterTuning& booster = Pick(vehicle.boosters, selectors.booster);
    add(TuningScope::kVehicle, LayoutValues(booster, vehicle.primaryMount, vehicle.secondaryMount));
    add(TuningScope::kVehicle, DriveValues(vehicle, booster));
    add(TuningScope::kVehicle, ContactValues(vehicle, booster));
    add(TuningScope::kShared, SharedValues(SharedTuning));
    add(TuningScope::kCamera, CameraValues(vehicle.camera));
    add(TuningScope::kVehicle, VehicleRatingValues(vehicle.ratings, Pick(ExactRatings, selectors.vehicleType)));
    add(TuningScope::kPilot, PilotRatingValues(Pick(PilotFactors, selectors.pilot)));
    add(TuningScope::kDifficulty, AssistValues(Pick(DifficultyTunings, selectors.difficulty)));
    return table;
}
