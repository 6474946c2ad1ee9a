// The Ruby method that loads an application image into the image boxes of open dialogs.
#include "dialogs/dlg_image_box.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_table.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

VALUE SEXT_calls::dll_call_load_image(VALUE, VALUE dialog_name, VALUE sid, VALUE application_code, VALUE image_name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_load_image", [&] {
        const std::string name = cl_ruby::value_to_CString(dialog_name);
        const std::string id = cl_ruby::value_to_CString(sid);
        const std::string code = cl_ruby::value_to_CString(application_code);
        const std::string image = cl_ruby::value_to_CString(image_name);
        // Every open dialog of the name, also several of them.
        const std::vector<cl_dynamic_dialog*> open = dialog_table().entries();
        for (cl_dynamic_dialog* dialog : open)
            if (dialog_table().contains(dialog) && dialog->name == name)
                if (cl_image_box* box = get_image_box_control(*dialog, id)) box->load_from_application(code, image);
        return Qnil;
    });
}
