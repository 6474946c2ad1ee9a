// The methods through which the plug-in starts the library and hands over its host's
// state: product, command prefix, length unit, application folder and host window.
#include "foundation/files/bws_folders.h"
#include "platform/win/core/window_system.h"
#include "ruby/lumivane_app.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

// The second argument is not read.
VALUE SEXT_calls::dll_call_init(VALUE, VALUE prefix, VALUE, VALUE product_name, VALUE unit, VALUE host_version) {
    return SEXT_GUARDED("SEXT_calls::dll_call_init", [&] {
        get_module_folder();
        theApp().do_dll_init(cl_ruby::value_to_CString(prefix), cl_ruby::value_to_CString(product_name),
                             cl_ruby::value_to_int(unit), cl_ruby::value_to_CString(host_version));
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_set_unit(VALUE, VALUE unit) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_unit", [&] {
        theApp().set_unit(cl_ruby::value_to_int(unit));
        return Qtrue;
    });
}

// The second argument is not read.
VALUE SEXT_calls::dll_call_set_application_folder(VALUE, VALUE folder, VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_application_folder", [&] {
        theApp().set_application_folder(cl_ruby::value_to_file_name(folder));
        return Qtrue;
    });
}

// The argument is not read: the host window is searched unless a stored one still exists.
VALUE SEXT_calls::dll_call_set_sketchup_window(VALUE, VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_sketchup_window", [] {
        theApp().get_sketchup_window();
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_set_sketchup_window_from_hwnd(VALUE, VALUE handle) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_sketchup_window_from_hwnd", [&] {
        theApp().set_sketchup_window(static_cast<ui::Hwnd>(cl_ruby::value_to_int(handle)));
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_set_sketchup_focus(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_sketchup_focus", [] {
        if (ui::Hwnd window = theApp().get_sketchup_window()) ui::set_focus(window);
        return Qtrue;
    });
}
