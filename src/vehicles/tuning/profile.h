// The tuning profile: the ini file beside the program.
#pragma once

// Sets every tuning value but one (the rotation retention about y) and works out PilotRatings. A missing key, section
// or file silently gives 0, or for a pilot's values 100 %, maximum level 3 and initial level 1.
void LoadTuningProfile();

// Writes the same values. Other sections and the comments stay as they are.
void SaveTuningProfile();
