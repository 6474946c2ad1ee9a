// Image methods: the arguments are converted here and the work is
// done by src/imaging on images of its own, so nothing outlives the call but the files.
#include "imaging/bws_bump_map.h"
#include "imaging/bws_image_methods.h"
#include "imaging/bws_ximage.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// Every path argument of these methods passes through here, so one conversion rule covers input,
// output and second-image files alike.
std::string file_of(VALUE value) { return cl_ruby::value_to_file_name(value); }

// The Ruby object receives width=, height=, xmin=, ymin=, xmax=, ymax= in this order.
void send_extent(VALUE object, const image_extent& extent) {
    // The six pairs let one loop send every field; a row added here reaches Ruby too, provided the
    // object answers that setter.
    const std::pair<const char*, int> fields[] = {
        {"width=", extent.width}, {"height=", extent.height}, {"xmin=", extent.xmin},
        {"ymin=", extent.ymin},   {"xmax=", extent.xmax},     {"ymax=", extent.ymax},
    };
    for (const auto& [setter, value] : fields) {
        // The structured bindings are copied into plain locals because a lambda cannot capture
        // structured bindings before C++20.
        const char* name = setter;
        int number = value;
        // Each setter runs in its own protect call, with its name turned into an ID by rb_intern
        // on each pass.
        protect([&] { return rb_funcall(object, rb_intern(name), 1, INT2NUM(number)); });
    }
}

}  // namespace

VALUE SEXT_calls::dll_call_make_alpha(VALUE, VALUE input, VALUE output, VALUE trim, VALUE key) {
    return SEXT_GUARDED("SEXT_calls::dll_call_make_alpha", [&] {
        // The trim flag and key colour are converted from Ruby values, and make_alpha's success
        // comes back as true or false.
        return bool_to_ruby_value(make_alpha(file_of(input), file_of(output), ruby_value_to_bool(trim),
                                             ruby_value_to_COLORREF(key)));
    });
}

VALUE SEXT_calls::dll_call_make_alpha2(VALUE, VALUE first, VALUE second, VALUE output, VALUE trim, VALUE key) {
    return SEXT_GUARDED("SEXT_calls::dll_call_make_alpha2", [&] {
        // Like make_alpha, but two input files go in; the output path is the third argument.
        return bool_to_ruby_value(make_alpha2(file_of(first), file_of(second), file_of(output),
                                              ruby_value_to_bool(trim), ruby_value_to_COLORREF(key)));
    });
}

VALUE SEXT_calls::dll_call_trim_alpha(VALUE, VALUE input, VALUE output) {
    return SEXT_GUARDED("SEXT_calls::dll_call_trim_alpha",
                        [&] { return bool_to_ruby_value(trim_alpha(file_of(input), file_of(output))); });
}

VALUE SEXT_calls::dll_call_trim_image(VALUE, VALUE input, VALUE output) {
    return SEXT_GUARDED("SEXT_calls::dll_call_trim_image",
                        [&] { return bool_to_ruby_value(trim_image(file_of(input), file_of(output))); });
}

VALUE SEXT_calls::dll_call_get_image_size(VALUE, VALUE file, VALUE object) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_image_size", [&] {
        // An empty optional means no size was read: the method answers false and sends nothing, so
        // the Ruby object keeps its old fields.
        std::optional<image_extent> extent = get_image_size(file_of(file));
        if (!extent) return Qfalse;
        send_extent(object, *extent);
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_get_image_data(VALUE, VALUE file, VALUE what) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_image_data", [&] {
        // The second argument names the datum wanted; the answer is a variant, resolved below by
        // the alternative it holds.
        image_datum datum = get_image_data(file_of(file), cl_ruby::value_to_CString(what));
        // An int becomes a Ruby Integer and a double a Float; any other alternative answers nil.
        if (const int* number = std::get_if<int>(&datum)) return INT2NUM(*number);
        if (const double* ratio = std::get_if<double>(&datum)) return DBL2NUM(*ratio);
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_merge_alpha_image(VALUE, VALUE first, VALUE second, VALUE output) {
    return SEXT_GUARDED("SEXT_calls::dll_call_merge_alpha_image", [&] {
        return bool_to_ruby_value(merge_alpha_image(file_of(first), file_of(second), file_of(output)));
    });
}

VALUE SEXT_calls::dll_call_make_tileable(VALUE, VALUE input, VALUE output, VALUE mode) {
    return SEXT_GUARDED("SEXT_calls::dll_call_make_tileable", [&] {
        // The mode string is passed through unchanged, so its meaning is decided by make_tileable.
        return bool_to_ruby_value(make_tileable(file_of(input), file_of(output), cl_ruby::value_to_CString(mode)));
    });
}

VALUE SEXT_calls::dll_call_adjust_illumination(VALUE, VALUE input, VALUE output) {
    return SEXT_GUARDED("SEXT_calls::dll_call_adjust_illumination",
                        [&] { return bool_to_ruby_value(adjust_illumination(file_of(input), file_of(output))); });
}

VALUE SEXT_calls::dll_call_make_bump_map(VALUE, VALUE image, VALUE bump_map) {
    return SEXT_GUARDED("SEXT_calls::dll_call_make_bump_map",
                        [&] { return bool_to_ruby_value(make_bump_map(file_of(image), file_of(bump_map))); });
}

// Callers look for the output file: the answer is false in every case.
VALUE SEXT_calls::dll_call_get_skp_thumbnail(VALUE, VALUE model, VALUE output, VALUE width, VALUE height) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_skp_thumbnail", [&] {
        // Width and height go through as ints; whatever save_skp_thumbnail does, its outcome is
        // not looked at here.
        save_skp_thumbnail(file_of(model), file_of(output), cl_ruby::value_to_int(width), cl_ruby::value_to_int(height));
        return Qfalse;
    });
}
