/*
 * Holds the single process-wide host bridge, built on first call.
 */
#include "foundation/services/bws_host_bridge.h"

cl_host_bridge& host_bridge() {
    static cl_host_bridge bridge;
    return bridge;
}
