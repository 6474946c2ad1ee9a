/*
 * Starts a program in a given folder and waits for it in steps of at most five seconds, killing it
 * once the limit passes. The limit comes from icomm_external_program_wait_seconds, with 1800
 * seconds when that is zero or below.
 */
#include "imaging/bws_external_program.h"

#include <algorithm>

#include "foundation/settings/bws_globals.h"
#include "platform/sys/process.h"

namespace {

constexpr int wait_step_ms = 5000;
constexpr int default_wait_seconds = 1800;

}  // namespace

int external_program_wait_seconds() {
    const int seconds = global_variables().get_global_int("icomm_external_program_wait_seconds", false);
    return seconds > 0 ? seconds : default_wait_seconds;
}

external_program_run run_external_program(const std::vector<std::string>& argv, const std::string& folder) {
    external_program_run run;
    auto child = sys::child_process::start(argv, folder, &run.reason, true);
    // When start fails, the reason it filled in is returned with the rest of the run left as
    // constructed.
    if (!child) return run;
    const long long limit_ms = external_program_wait_seconds() * 1000LL;
    long long waited_ms = 0;
    for (;;) {
        // The last step is cut short: a 12-second limit waits 5000, 5000, then 2000 ms.
        const int step = static_cast<int>(std::min<long long>(wait_step_ms, limit_ms - waited_ms));
        if (child->wait_for(step)) {
            run.end = external_program_end::finished;
            break;
        }
        waited_ms += step;
        if (waited_ms >= limit_ms) {
            child->kill();
            run.end = external_program_end::timed_out;
            break;
        }
    }
    // Only steps that ended without a finish are counted, so a program ending in its first step
    // reports 0 seconds.
    run.waited_seconds = static_cast<int>(waited_ms / 1000);
    return run;
}
