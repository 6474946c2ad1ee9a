// The plug-in's road to the typed global variables: declare, read and write by type, read
// and reset as a group, and ask about single variables. The first letter of a name carries
// its type; a wrong letter draws a debug-only warning and, except in the bool getter, the
// table goes on with its own rules.
#include <vector>

#include "foundation/settings/bws_globals.h"
#include "foundation/trace/bws_trace.h"
#include "ruby/ruby_guard.h"
#include "ruby/sext_calls.h"
#include "ruby/skp_ruby.h"

namespace {

// Every method below reads its Ruby name argument through value_to_CString.
std::string name_of(VALUE name) { return cl_ruby::value_to_CString(name); }

// An empty name fails the check, so it draws the warning in every method that tests the first
// letter.
bool starts_with_letter(const std::string& name, char letter) { return !name.empty() && name[0] == letter; }

// The warnings are of the debug error kind, and message must be a format with a single %s, which
// takes the name.
void warn(const char* trace_name, const char* message, const std::string& name) {
    BWS_TRACE(trace_name, TRACE_KIND_DEBUG_ERROR)(message, name);
}

// The save type that a preset's word names by its first letter.
int get_save_type(const std::string& name, const std::string& word) {
    // Only the first letter of word counts, so "global" and "g" both give SAVE_GLOBAL. An empty
    // word or an unknown letter is traced and falls back to SAVE_PROFILE.
    switch (word.empty() ? '\0' : word[0]) {
    case 'g': return SAVE_GLOBAL;
    case 'p': return SAVE_PROFILE;
    case 'd': return SAVE_DATABASE;
    case 'o': return OPTION_GLOBAL;
    case 'n': return OPTION_NON_DATABASE_GLOBAL;
    default:
        BWS_TRACE("get_save_type", TRACE_KIND_DEBUG_ERROR)("Save type not know for: %s: %s", name, word);
        return SAVE_PROFILE;
    }
}

// Each save type answers a short letter code; any type not listed answers "u".
const char* save_type_letters(int save_type) {
    switch (save_type) {
    case SAVE_GLOBAL: return "n";
    case SAVE_PROFILE: return "up";
    case SAVE_DATABASE: return "d";
    case OPTION_GLOBAL: return "o";
    case OPTION_NON_DATABASE_GLOBAL: return "n";
    default: return "u";
    }
}

// The value of a listed variable by its name's first letter; nil for any other letter.
VALUE listed_value(const std::string& name, const cl_variable_base& variable) {
    // A 'b' name reads the int value, so any non-zero int lists as true: 2 stored under "bShow"
    // gives true. A 'c' value goes out through UINT2NUM and an 'r' value as a double. Matching is
    // case-sensitive, so "BShow" lists nil.
    switch (name.empty() ? '\0' : name[0]) {
    case 'b': return bool_to_ruby_value(variable.get_int_value() != 0);
    case 'c': return UINT2NUM(variable.get_COLORREF_value());
    case 'i': return int_to_ruby_value(variable.get_int_value());
    case 'r': return double_to_ruby_value(variable.get_double_value());
    case 's': return cl_ruby::CString_to_value(variable.get_string_value());
    default: return Qnil;
    }
}

// These are shared warning formats; the int getter and the bool preset use their own wording
// instead.
const char int_name_warning[] = "Integer variable names should start with 'i': %s";
const char bool_name_warning[] = "Boolean variable names should start with 'b': %s";
const char color_name_warning[] = "COLORREF variable names should start with 'c': %s";

}  // namespace

// The table's save type number comes back as letters; for example, a SAVE_DATABASE variable
// answers "d".
VALUE SEXT_calls::dll_call_get_global_save_type(VALUE, VALUE name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_global_save_type", [&] {
        return cl_ruby::CString_to_value(save_type_letters(global_variables().get_global_save_type(name_of(name))));
    });
}

VALUE SEXT_calls::dll_call_get_global_String(VALUE, VALUE name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_global_String",
                        [&] { return cl_ruby::CString_to_value(global_variables().get_global_String(name_of(name))); });
}

VALUE SEXT_calls::dll_call_get_global_int(VALUE, VALUE name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_global_int", [&] {
        std::string text = name_of(name);
        // This is the only warning that adds the Ruby caller, read through get_ruby_caller at the
        // time of the call. The value is still read whatever the name is.
        if (!starts_with_letter(text, 'i'))
            BWS_TRACE("SEXT_calls::dll_call_get_global_int", TRACE_KIND_DEBUG_ERROR)(
                "Integer variable names should start with 'i': '%s'\n\nCalled from: %s", text, get_ruby_caller());
        return int_to_ruby_value(global_variables().get_global_int(text));
    });
}

VALUE SEXT_calls::dll_call_get_global_bool(VALUE, VALUE name) {
    return SEXT_GUARDED("dll_call_get_global_bool", [&] {
        std::string text = name_of(name);
        // Unlike the other name checks here, a bool name without 'b' is not looked up at all. Ruby
        // gets false after the warning, even if such a variable exists.
        if (!starts_with_letter(text, 'b')) {
            warn("dll_call_get_global_bool", bool_name_warning, text);
            return Qfalse;
        }
        return bool_to_ruby_value(global_variables().get_global_bool(text));
    });
}

VALUE SEXT_calls::dll_call_get_global_double(VALUE, VALUE name) {
    // Doubles carry no name check; the name reaches the table as given.
    return SEXT_GUARDED("dll_call_get_global_double",
                        [&] { return double_to_ruby_value(global_variables().get_global_double(name_of(name))); });
}

VALUE SEXT_calls::dll_call_get_global_COLORREF(VALUE, VALUE name) {
    return SEXT_GUARDED("dll_call_get_global_COLORREF", [&] {
        std::string text = name_of(name);
        if (!starts_with_letter(text, 'c')) warn("dll_call_get_global_COLORREF", color_name_warning, text);
        // The color goes out through UINT2NUM, so Ruby sees it as an unsigned integer.
        return UINT2NUM(global_variables().get_global_COLORREF(text));
    });
}

VALUE SEXT_calls::dll_call_set_global_String(VALUE, VALUE name, VALUE value) {
    return SEXT_GUARDED("dll_call_set_global_String", [&] {
        // Strings carry no name check.
        global_variables().set_global_String(name_of(name), cl_ruby::value_to_CString(value));
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_set_global_int(VALUE, VALUE name, VALUE value) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_global_int", [&] {
        std::string text = name_of(name);
        if (!starts_with_letter(text, 'i')) warn("SEXT_calls::dll_call_set_global_int", int_name_warning, text);
        // After the warning, the value still goes through value_to_int and is written. Ruby gets
        // nil here, not the true that the other typed setters answer.
        global_variables().set_global_int(text, cl_ruby::value_to_int(value));
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_set_global_bool(VALUE, VALUE name, VALUE value) {
    return SEXT_GUARDED("dll_call_set_global_bool", [&] {
        std::string text = name_of(name);
        if (!starts_with_letter(text, 'b')) warn("dll_call_set_global_bool", bool_name_warning, text);
        // ruby_value_to_bool converts the Ruby value; the warning never stops the write.
        global_variables().set_global_bool(text, ruby_value_to_bool(value));
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_set_global_double(VALUE, VALUE name, VALUE value) {
    return SEXT_GUARDED("dll_call_set_global_double", [&] {
        global_variables().set_global_double(name_of(name), ruby_value_to_double(value));
        return Qtrue;
    });
}

VALUE SEXT_calls::dll_call_set_global_COLORREF(VALUE, VALUE name, VALUE color) {
    return SEXT_GUARDED("dll_call_set_global_COLORREF", [&] {
        std::string text = name_of(name);
        if (!starts_with_letter(text, 'c')) warn("dll_call_set_global_COLORREF", color_name_warning, text);
        // The color goes through ruby_value_to_COLORREF; a name without 'c' is warned about and
        // still written.
        global_variables().set_global_COLORREF(text, ruby_value_to_COLORREF(color));
        return Qtrue;
    });
}

// Declarations from Ruby: report false, keep default false, the set mode Ruby gives.
VALUE SEXT_calls::dll_call_preset_global_String(VALUE, VALUE name, VALUE word, VALUE default_value, VALUE set_mode) {
    return SEXT_GUARDED("SEXT_calls::dll_call_preset_global_String", [&] {
        std::string text = name_of(name);
        // get_save_type gets the name only for its trace. For example, the word "profile" gives
        // SAVE_PROFILE, and so does a word it does not know. String presets check no letter.
        global_variables().preset_global_String(text, get_save_type(text, cl_ruby::value_to_CString(word)),
                                                cl_ruby::value_to_CString(default_value), false, false,
                                                cl_ruby::value_to_int(set_mode));
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_preset_global_int(VALUE, VALUE name, VALUE word, VALUE default_value, VALUE set_mode) {
    return SEXT_GUARDED("SEXT_calls::dll_call_preset_global_int", [&] {
        std::string text = name_of(name);
        // Int presets warn on a wrong letter but still declare the variable under that name.
        if (!starts_with_letter(text, 'i')) warn("SEXT_calls::dll_call_preset_global_int", int_name_warning, text);
        global_variables().preset_global_int(text, get_save_type(text, cl_ruby::value_to_CString(word)),
                                             cl_ruby::value_to_int(default_value), false, false,
                                             cl_ruby::value_to_int(set_mode));
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_preset_global_bool(VALUE, VALUE name, VALUE word, VALUE default_value, VALUE set_mode) {
    return SEXT_GUARDED("SEXT_calls::dll_call_preset_global_bool", [&] {
        std::string text = name_of(name);
        // This preset writes its bool warning inline, with the name in quotes, instead of using
        // bool_name_warning.
        if (!starts_with_letter(text, 'b'))
            warn("SEXT_calls::dll_call_preset_global_bool", "Boolean variable names should start with 'b': '%s'", text);
        global_variables().preset_global_bool(text, get_save_type(text, cl_ruby::value_to_CString(word)),
                                              ruby_value_to_bool(default_value), false, false,
                                              cl_ruby::value_to_int(set_mode));
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_preset_global_COLORREF(VALUE, VALUE name, VALUE word, VALUE default_value, VALUE set_mode) {
    return SEXT_GUARDED("SEXT_calls::dll_call_preset_global_COLORREF", [&] {
        std::string text = name_of(name);
        if (!starts_with_letter(text, 'c')) warn("SEXT_calls::dll_call_preset_global_COLORREF", color_name_warning, text);
        global_variables().preset_global_COLORREF(text, get_save_type(text, cl_ruby::value_to_CString(word)),
                                                  ruby_value_to_COLORREF(default_value), false, false,
                                                  cl_ruby::value_to_int(set_mode));
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_preset_global_double(VALUE, VALUE name, VALUE word, VALUE default_value, VALUE set_mode) {
    return SEXT_GUARDED("SEXT_calls::dll_call_preset_global_double", [&] {
        std::string text = name_of(name);
        // Double presets, like the double getter and setter, check no letter.
        global_variables().preset_global_double(text, get_save_type(text, cl_ruby::value_to_CString(word)),
                                                ruby_value_to_double(default_value), false, false,
                                                cl_ruby::value_to_int(set_mode));
        return Qnil;
    });
}

// The conversions are locale-independent, so the process's numeric locale stays as it is.
VALUE SEXT_calls::dll_call_get_globals(VALUE, VALUE database_only, VALUE changed_only) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_globals", [&] {
        // Both filters go through ruby_value_to_bool. With both set, only changed variables of the
        // database kinds are listed.
        bool only_database = ruby_value_to_bool(database_only);
        bool only_changed = ruby_value_to_bool(changed_only);
        VALUE hash = rb_hash_new();
        std::vector<std::string> names;
        // The hash keys are inserted in the order of get_sorted_global_names, and a Ruby hash
        // keeps that order when it is iterated.
        get_sorted_global_names(names);
        for (const std::string& name : names) {
            const cl_variable_base* variable = global_variables().find_global(name, SAVE_UNDEFINED, false);
            int save_type = variable->save_type();
            // The database filter keeps only SAVE_DATABASE and OPTION_GLOBAL variables. For
            // example, a SAVE_PROFILE variable is skipped when database_only is true, whatever its
            // changed state.
            if (only_database && save_type != SAVE_DATABASE && save_type != OPTION_GLOBAL) continue;
            if (only_changed && !variable->changed()) continue;
            // The value is chosen by the name's first letter, so a name outside b, c, i, r and s
            // still gets a key, with nil as its value.
            rb_hash_aset(hash, cl_ruby::CString_to_value(name), listed_value(name, *variable));
        }
        return hash;
    });
}

VALUE SEXT_calls::dll_call_reset_globals(VALUE) {
    return SEXT_GUARDED("SEXT_calls::dll_call_reset_globals", [&] {
        // This only calls reset_database_globals; which variables it resets is decided by the
        // table.
        global_variables().reset_database_globals();
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_set_global_value(VALUE, VALUE name, VALUE value) {
    return SEXT_GUARDED("SEXT_calls::dll_call_set_global_value", [&] {
        std::string text = name_of(name);
        cl_global_variable_array& table = global_variables();
        // One setter covers every type, picked by the name's first letter as in the listing;
        // "rWidth" goes to set_global_double. An empty name or any other letter writes nothing and
        // gives no warning, and Ruby gets nil either way.
        switch (text.empty() ? '\0' : text[0]) {
        case 'b': table.set_global_bool(text, ruby_value_to_bool(value)); break;
        case 'c': table.set_global_COLORREF(text, ruby_value_to_COLORREF(value)); break;
        case 'i': table.set_global_int(text, cl_ruby::value_to_int(value)); break;
        case 'r': table.set_global_double(text, ruby_value_to_double(value)); break;
        case 's': table.set_global_String(text, cl_ruby::value_to_CString(value)); break;
        default: break;
        }
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_get_global_keyword(VALUE, VALUE name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_global_keyword", [&] {
        std::string text = name_of(name);
        // lookup returns null for an unknown name; a known name answers with its stored_label
        // text.
        if (const cl_variable_base* variable = global_variables().lookup(text))
            return cl_ruby::CString_to_value(variable->stored_label());
        warn("SEXT_calls::dll_call_get_global_keyword", "Global not defined: %s", text);
        return Qnil;
    });
}

VALUE SEXT_calls::dll_call_get_global_display_string(VALUE, VALUE name) {
    return SEXT_GUARDED("SEXT_calls::dll_call_get_global_display_string", [&] {
        std::string text = name_of(name);
        cl_variable_base* variable = global_variables().lookup(text);
        // An unknown name is not an error here: Ruby gets a text such as "global iFoo not
        // defined".
        if (!variable) return cl_ruby::CString_to_value(format_text("global %s not defined", text));
        // A known name answers "label = value", using the variable's string form; a label Width
        // with string value 5 gives "Width = 5".
        return cl_ruby::CString_to_value(format_text("%s = %s", variable->get_label(), variable->get_string_value()));
    });
}

VALUE SEXT_calls::dll_call_is_name_for_traces(VALUE, VALUE name) {
    // is_traced_global decides from the name alone, and Ruby gets its answer as true or false.
    return SEXT_GUARDED("SEXT_calls::dll_call_is_name_for_traces",
                        [&] { return bool_to_ruby_value(is_traced_global(name_of(name))); });
}
