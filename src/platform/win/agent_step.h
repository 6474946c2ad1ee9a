// One action of the user agent: what a person would do next in a modal window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class step_verb {
    click, type, check, pick, menu, answer, press, advance, snapshot, choose, activate, wait,
    add, send, select, doubleclick, spin, slide, hover, rightclick
};

struct step_word {
    std::string text;
    bool quoted = false;  // a quoted word is always a label, never a control id
};

struct agent_step {
    step_verb verb = step_verb::press;
    std::vector<step_word> words;  // the arguments after the verb
    int line = 0;                  // script line; 0 for steps made in C++

    const std::string& arg(size_t i) const { return words.at(i).text; }
};

const char* verb_name(step_verb verb);
std::optional<step_verb> verb_from_name(const std::string& name);

}  // namespace ui
