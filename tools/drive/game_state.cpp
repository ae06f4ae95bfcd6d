#include "drive/game_state.h"

String DescribeGame() { return R"({"mode":"front","world":"","menu":0,"ships":[]})"; }
