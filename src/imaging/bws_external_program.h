// Running the programs outside the library that the image services lean on (the HDR
// converter, the bump-map tool): started from an argument vector without a shell,
// inheriting no descriptor but the standard three, and waited for in 5000 ms steps. A
// program still running after the limit of the int variable
// "icomm_external_program_wait_seconds" (default 1800 when it is 0 or less) is killed, so a
// hung program cannot freeze the host.
#pragma once

#include <string>
#include <vector>

enum class external_program_end { finished, not_started, timed_out };

struct external_program_run {
    external_program_end end = external_program_end::not_started;
    std::string reason;  // why it did not start
    int waited_seconds = 0;
};

external_program_run run_external_program(const std::vector<std::string>& argv, const std::string& folder);
int external_program_wait_seconds();
