// What the dialog side (its windows and the dialog commands) needs from the Ruby bridge,
// which installs it at start-up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// An argument of a Ruby call: a text, which arrives as exactly that text, or true/false.
using ruby_call_argument = std::variant<std::string, bool>;

struct cl_command_hooks {
    // Calls the plug-in's Ruby method with the arguments; without arguments the bare name
    // runs. Answers the result as text, nullopt for nil or a Ruby error. Empty: no Ruby.
    std::function<std::optional<std::string>(const std::string& method, const std::vector<ruby_call_argument>& arguments)>
        call_ruby;
};
cl_command_hooks& command_hooks();
