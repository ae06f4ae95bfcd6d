#pragma once

#include "core/text/string.h"

class TextStream;

// The table of variables that `set` edits. Names ignore case. No variable is declared at present, so every name reads
// as empty and none can be set.
String GetEnvVariable(String name);
bool SetEnvVariable(String name, String value);
void PrintEnvVariables(TextStream& out);
