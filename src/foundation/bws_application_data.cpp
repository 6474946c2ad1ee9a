/*
 * Hands out one process-wide application record, made on first call.
 */
#include "foundation/bws_application_data.h"

cl_application_data& current_application() {
    static cl_application_data record;
    return record;
}
