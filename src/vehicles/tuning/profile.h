// The tuning profile: the ini file beside the program.
#pragma once

// Set by the first load. Until then the tables hold nothing of the file's, and saving them would wipe it.
inline bool TuningProfileLoaded = false;

// Sets every tuning value but one (the rotation retention about y) and works out PilotRatings. A missing key, section
// or file silently gives 0, or for a pilot's values 100 %, maximum level 3 and initial level 1. A file that is there
// but cannot be read changes nothing, says so, and does not count as a load.
void LoadTuningProfile();

// Writes the same values. Other sections and the comments stay as they are. Before the first load it refuses, and so
// it does when it cannot read the file that it would rewrite.
void SaveTuningProfile();
