// The DCL parser: reads the scanner's tokens and calls the loader's actions at the moments
// the grammar fixes, recovering from syntax errors the way yacc parsers do.
#pragma once

#include <string>
#include <vector>

class cl_dcl_loader;

class dlg__parse {
public:
    // Room of the parse stack; a state pushed beyond it abandons the parse.
    static constexpr int stack_limit = 200;

    // 0 when the input was accepted, 1 when parsing was abandoned (at the end of input
    // while tokens were being discarded, or when the stack overflowed).
    int dlg_parse(cl_dcl_loader& loader);

    // Used by the grammar's actions.
    int next_token(int& text_id, int& integer);
    const std::string& text(int text_id) const;
    void report_parse_error(const char* message);
    void string_assignment(int row, const std::string& text);
    void unknown_command(const std::string& text);
    void value_table_filter_error(const std::string& text);
    cl_dcl_loader& loader() { return *loader_; }

private:
    cl_dcl_loader* loader_ = nullptr;
    // Token texts of this parse; the parse stack holds their indexes.
    std::vector<std::string> texts_;
};
