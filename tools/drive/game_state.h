#pragma once

#include "core/text/string.h"

// What the game is doing, as one line of JSON.
String DescribeGame();
