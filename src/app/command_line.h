/// What the command lines of `skarden` and `skarden-drive` have in common. It brings in all of CLI11, so only the files
/// that parse options include it.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "platform/core/maths.h"

namespace Tervane {

/// An option whose text is taken as it is. `type` stands for the value in the help.
template <class Value>
CLI::Option* AddText(CLI::App& parser, const char* name, const char* type, std::optional<Value>& value,
                     const char* help) {
    const auto take = [&value](const std::string& text) { value = text; };
    return parser.add_option_function<std::string>(name, take, help)->type_name(type);
}

/// An option such as "1280x720".
void AddScreenSize(CLI::App& parser, const char* name, std::optional<Int2>& size, const char* help);

/// None when the program should run; else the code to exit with, once help, the version or a mistake has been printed.
std::optional<int> ParseOrExplain(CLI::App& parser, int argc, const char* const* argv);

}  // namespace Tervane
