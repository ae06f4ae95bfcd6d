#include "core/console/environment.h"

#include "core/console/command.h"

namespace {

struct EnvVariable {
    String name;
    String value;
};

PArray<EnvVariable> EnvVariables;

EnvVariable* FindVariable(String name) {
    name.ToLower();
    for (EnvVariable& variable : EnvVariables) {
        if (variable.name == name) return &variable;
    }
    return nullptr;
}

void SetOrList(const StringArray& arguments) {
    if (arguments.Count() != 2) {
        ConsoleOut << "\nEnvironment variable list\n-------------------------\n";
        PrintEnvVariables(ConsoleOut);
    } else if (!SetEnvVariable(arguments[0], arguments[1])) {
        ConsoleErr << "Invalid environment variable\n";
    }
}

const PCommand kSet{"set", "(arg, value) set environment variables", SetOrList};

}  // namespace

String GetEnvVariable(String name) {
    const EnvVariable* variable = FindVariable(std::move(name));
    return variable ? variable->value : String{};
}

bool SetEnvVariable(String name, String value) {
    EnvVariable* variable = FindVariable(std::move(name));
    if (variable) variable->value = std::move(value);
    return variable != nullptr;
}

void PrintEnvVariables(TextStream& out) {
    for (const auto& [name, value] : EnvVariables) out << name << "\t\t'" << value << "'\n";
}
