// The exported initialisation function. Ruby calls "Init_" + the file's base name, so the
// one body is exported under every name the library ships as.
#include <ruby.h>

#include "foundation/trace/bws_trace.h"
#include "ruby/lumivane_app.h"
#include "ruby/method_table.h"
#include "ruby/ruby_guard.h"

namespace {

VALUE init_lumivane() {
    start_library();
    BWS_TRACE("Init_Lumivane")("INIT Lumivane");
    VALUE klass = protect([] { return rb_define_class("Lumivane", rb_cObject); });
    Init_DLL_calls(klass);
    return Qnil;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void Init_BWS_Lumivane_20_2010() {
    guarded("Init_Lumivane", __FILE__, __LINE__, init_lumivane);
}

#define LUMIVANE_INIT_ALIAS(name) \
    __attribute__((visibility("default"), alias("Init_BWS_Lumivane_20_2010"))) void name();

LUMIVANE_INIT_ALIAS(Init_BWS_Lumivane_20_2010_debug)
LUMIVANE_INIT_ALIAS(Init_BWS_Lumivane_20_2010_x64)
LUMIVANE_INIT_ALIAS(Init_BWS_Lumivane_20_2010_x64_debug)
LUMIVANE_INIT_ALIAS(Init_BWS_Lumivane_22_2015)
LUMIVANE_INIT_ALIAS(Init_BWS_Lumivane_22_2015_debug)
LUMIVANE_INIT_ALIAS(Init_BWS_Lumivane_22_2015_x64)
LUMIVANE_INIT_ALIAS(Init_BWS_Lumivane_22_2015_x64_debug)

}  // extern "C"
