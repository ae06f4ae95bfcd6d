#pragma once

#include "core/text/string.h"

// What the game is doing, as one line of JSON. Of "bonuses" and "doors", a plus is one that is there and a minus one
// that is taken or open.
String DescribeGame();
