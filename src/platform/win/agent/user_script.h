// The scripted user agent: a text script, one step a line, played in order by the modal
// runs that ask for steps. Every error names the script and the line.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/agent/user_agent.h"

namespace ui {

class script_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class scripted_agent : public user_agent {
public:
    // Parses the whole script; throws script_error for an unknown step or bad arguments.
    explicit scripted_agent(const std::string& text, std::string source_name = "user script");

    std::optional<agent_step> next_step(const modal_view& view) override;
    void step_failed(const agent_step& step, const std::string& message) override;
    void answered(const modal_view& view, const std::string& answer, bool by_step) override;

    const agent_step* peek_step() const override;
    void take_step() override;

    const std::vector<std::string>& errors() const { return errors_; }
    bool finished() const { return stopped_ || next_ == steps_.size(); }
    size_t steps_left() const { return stopped_ ? 0 : steps_.size() - next_; }
    const std::string& source_name() const { return source_name_; }

private:
    std::vector<agent_step> steps_;
    size_t next_ = 0;
    bool stopped_ = false;
    std::vector<std::string> errors_;
    std::string source_name_;
};

// Parses one script into steps (throws script_error naming source and line).
std::vector<agent_step> parse_user_script(const std::string& text, const std::string& source_name);

// Installs a scripted agent for `text` and answers it.
std::shared_ptr<scripted_agent> install_user_script(const std::string& text,
                                                    const std::string& source_name = "user script");
// The largest script file read (1 MiB); a script is a list of steps, so a larger file is a
// mistake, refused before anything is read.
constexpr size_t largest_user_script = size_t{1} << 20;

// Reads a script file into an agent; throws script_error when it cannot be read or parsed,
// or is no regular file of at most largest_user_script bytes (a folder, a FIFO, a device).
std::shared_ptr<scripted_agent> load_user_script_file(const std::string& path);

}  // namespace ui
