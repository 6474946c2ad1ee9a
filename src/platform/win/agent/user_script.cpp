/*
 * Parses a user script into agent_step values and plays them back. parse_user_script reads line by
 * line, skips blank and # lines, splits each line into words, finds the verb in verb_rules and
 * checks its arguments. It throws script_error naming the source and line at the first problem.
 * scripted_agent holds the parsed steps and one cursor shared by next_step, peek_step and
 * take_step; after a failed step the script stops for good and later runs take their default
 * answer.
 */
#include "platform/win/agent/user_script.h"

#include <cctype>
#include <sstream>

#include "platform/sys/small_file.h"
#include "platform/win/agent/key_names.h"

namespace ui {
namespace {

// min_words and max_words count only the arguments after the verb; usage is quoted when the count
// is wrong.
struct verb_rule {
    step_verb verb;
    const char* name;
    size_t min_words, max_words;
    const char* usage;
};

// ORDER: step_verb
constexpr verb_rule verb_rules[] = {
    {step_verb::click, "click", 1, 1, "click <control>"},
    {step_verb::type, "type", 2, 2, "type <control> <text>"},
    {step_verb::check, "check", 1, 2, "check <control> [on|off|indeterminate]"},
    {step_verb::pick, "pick", 2, 2, "pick <control> <entry>"},
    {step_verb::menu, "menu", 1, 1, "menu <entry>"},
    {step_verb::answer, "answer", 1, 1, "answer <button>"},
    {step_verb::press, "press", 1, 1, "press <key>"},
    {step_verb::advance, "advance", 1, 1, "advance <milliseconds>"},
    {step_verb::snapshot, "snapshot", 1, 1, "snapshot <file.png>"},
    {step_verb::choose, "choose", 1, 64, "choose <path|colour> ..."},
    {step_verb::activate, "activate", 1, 1, "activate <window title>"},
    {step_verb::wait, "wait", 0, 0, "wait"},
    {step_verb::add, "add", 2, 2, "add <control> <text>"},
    {step_verb::send, "send", 1, 1, "send <message number>"},
    {step_verb::select, "select", 2, 2, "select <control> <row or node>"},
    {step_verb::doubleclick, "doubleclick", 1, 1, "doubleclick <control>"},
    {step_verb::spin, "spin", 2, 3, "spin <control> up|down [n]"},
    {step_verb::slide, "slide", 2, 2, "slide <control> <position>"},
    {step_verb::hover, "hover", 1, 1, "hover <control>"},
    {step_verb::rightclick, "rightclick", 1, 1, "rightclick <control>"},
};

const char* const step_words_not_keys[] = {"OK", "Cancel"};
const char* const check_states[] = {"on", "off", "indeterminate"};
const char* const spin_directions[] = {"up", "down"};

// The word, any '-' included, is under 10 characters, so the value fits an int: "123456789"
// passes, while "1234567890" and "-123456789" do not. A lone "-" fails because something must
// follow start.
bool is_whole_number(const std::string& word, bool sign) {
    const size_t start = sign && !word.empty() && word[0] == '-' ? 1 : 0;
    return word.size() > start && word.size() < 10 && word.find_first_not_of("0123456789", start) == std::string::npos;
}

// Case-insensitive, and both must end together: "Click" matches "click", but "clicks" and "cli" do
// not.
bool same_word(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

template <size_t N>
bool one_of(const std::string& word, const char* const (&names)[N]) {
    for (const char* n : names)
        if (same_word(word, n)) return true;
    return false;
}

// Splits one line into words: blanks separate, "double quotes" keep blanks, and inside
// quotes \" and \\ stand for themselves.
std::vector<step_word> split_words(const std::string& line, const std::string& where) {
    std::vector<step_word> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        step_word w;
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            for (;; ++i) {
                if (i >= line.size()) throw script_error(where + ": a quoted word has no closing quote");
                if (line[i] == '"') break;
                // A backslash before any other character, or at the end of the line, is kept as
                // itself.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                w.text += line[i];
            }
            // Skips the closing quote; text right after it with no blank starts a new word, so
            // "ab"cd gives ab and cd.
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.text += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

// Decimal takes up to 9 digits and hex up to 8 after 0x. A bare "0x" is read as decimal and fails
// on the x.
bool is_message_number(const std::string& word) {
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const std::string digits = hex ? word.substr(2) : word;
    return !digits.empty() && digits.size() <= (hex ? 8u : 9u) &&
           digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") == std::string::npos;
}

void check_words(const verb_rule& rule, const agent_step& step, const std::string& where) {
    size_t n = step.words.size();
    if (n < rule.min_words || n > rule.max_words)
        throw script_error(where + ": '" + rule.name + "' takes " +
                           (rule.min_words == rule.max_words ? std::to_string(rule.min_words) + " word(s)"
                                                             : "other words") +
                           ", as in: " + rule.usage);
    // A rule with no words returns here, before arg(0) is read.
    if (n == 0) return;
    const std::string& first = step.arg(0);
    switch (rule.verb) {
    case step_verb::press:
        // OK and Cancel pass here alongside the key names.
        if (!one_of(first, step_words_not_keys) && !key_from_name(first))
            throw script_error(where + ": unknown key '" + first + "' (keys: OK, Cancel, " + key_name_list() + ")");
        break;
    case step_verb::check:
        if (n == 2 && !one_of(step.arg(1), check_states))
            throw script_error(where + ": a check state is on, off or indeterminate, not '" + step.arg(1) + "'");
        break;
    case step_verb::advance:
        if (!is_whole_number(first, false))
            throw script_error(where + ": 'advance' takes a number of milliseconds, not '" + first + "'");
        break;
    case step_verb::send:
        if (!is_message_number(first))
            throw script_error(where + ": 'send' takes a message number (decimal or 0x hex), not '" + first + "'");
        break;
    case step_verb::spin:
        // spin's rule gives it at least two words, so arg(1) always exists; a count of 0 is
        // refused.
        if (!one_of(step.arg(1), spin_directions))
            throw script_error(where + ": a spin goes up or down, not '" + step.arg(1) + "'");
        if (n == 3 && (!is_whole_number(step.arg(2), false) || step.arg(2) == "0"))
            throw script_error(where + ": 'spin' counts its buttons from 1, not '" + step.arg(2) + "'");
        break;
    case step_verb::slide:
        if (!is_whole_number(step.arg(1), true))
            throw script_error(where + ": 'slide' takes a whole position, not '" + step.arg(1) + "'");
        break;
    default:
        break;
    }
}

}  // namespace

// Indexes verb_rules by the enum value, which matches only while the table lists the verbs in
// step_verb's order; parse_user_script indexes it the same way.
const char* verb_name(step_verb verb) { return verb_rules[static_cast<size_t>(verb)].name; }

std::optional<step_verb> verb_from_name(const std::string& name) {
    for (const verb_rule& r : verb_rules)
        if (same_word(name, r.name)) return r.verb;
    return std::nullopt;
}

std::vector<agent_step> parse_user_script(const std::string& text, const std::string& source_name) {
    std::vector<agent_step> steps;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so errors name the line a person sees.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string where = source_name + " line " + std::to_string(number);
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<step_word> words = split_words(line, where);
        // words is never empty, since the line holds a non-blank character other than '#'. A
        // quoted first word is never a verb, so a quoted "click" is an unknown step.
        std::optional<step_verb> verb = words[0].quoted ? std::nullopt : verb_from_name(words[0].text);
        if (!verb) throw script_error(where + ": unknown step '" + words[0].text + "'");
        agent_step step;
        step.verb = *verb;
        // The verb is dropped, so words and the rule's counts cover only its arguments.
        step.words.assign(words.begin() + 1, words.end());
        step.line = number;
        check_words(verb_rules[static_cast<size_t>(*verb)], step, where);
        steps.push_back(std::move(step));
    }
    return steps;
}

scripted_agent::scripted_agent(const std::string& text, std::string source_name)
    : steps_(parse_user_script(text, source_name)), source_name_(std::move(source_name)) {}

// Returns a copy and advances the cursor, so each step is given once; once finished, nullopt lets
// the run end by its default.
std::optional<agent_step> scripted_agent::next_step(const modal_view&) {
    if (finished()) return std::nullopt;
    return steps_[next_++];
}

// Shares next_ with next_step, so modeless steps and modal runs consume one sequence.
const agent_step* scripted_agent::peek_step() const { return finished() ? nullptr : &steps_[next_]; }

void scripted_agent::take_step() {
    if (!finished()) ++next_;
}

// stopped_ makes finished() true and steps_left() zero, so no later step is handed out though
// steps_ still holds them.
void scripted_agent::step_failed(const agent_step& step, const std::string& message) {
    std::string error = source_name_ + " line " + std::to_string(step.line) + ": " + message;
    errors_.push_back(error);
    stopped_ = true;
    agent_output("lumivane user agent: " + error + "; the script stops here\n");
}

void scripted_agent::answered(const modal_view& view, const std::string& answer, bool by_step) {
    // Runs ended by a step go unreported; a default answer is reported with why the script gave
    // none.
    if (by_step) return;
    agent_output(describe_run(view, answer,
                              source_name_ + (stopped_ ? " stopped after an error" : " ran out of steps") +
                                  ": default answer"));
}

std::shared_ptr<scripted_agent> install_user_script(const std::string& text, const std::string& source_name) {
    auto agent = std::make_shared<scripted_agent>(text, source_name);
    install_user_agent(agent);
    return agent;
}

// Builds the agent without installing it; read_environment_script installs it by assignment.
std::shared_ptr<scripted_agent> load_user_script_file(const std::string& path) {
    std::string text, why;
    if (!sys::read_small_file(path, largest_user_script, text, why))
        throw script_error(path + ": the user script " + why);
    return std::make_shared<scripted_agent>(text, path);
}

}  // namespace ui
