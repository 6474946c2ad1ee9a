// The value box's number: reading and showing it, stepping it, and the lists run when the
// user changed it.
#include <cmath>

#include "dcl/dcl_data.h"
#include "dialogs/dlg_value_steps.h"
#include "dialogs/dlg_value_text.h"
#include "dialogs/dyn_dialog.h"
#include "dialogs/dyn_dialog_boxes.h"
#include "dialogs/dyn_dialog_window.h"
#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_locale_numbers.h"
#include "foundation/settings/bws_numbers.h"
#include "foundation/trace/bws_trace.h"
#include "foundation/settings/bws_units.h"
#include "platform/win/win_messages.h"
#include "platform/win/core/window_system.h"

namespace {

int round_half(double v) { return static_cast<int>(std::floor(v + 0.49999)); }

// An integer format is one whose first letter is 'I'.
bool is_int_format(const cl_dcl_data& data) { return !data.format.empty() && data.format[0] == 'I'; }

}  // namespace

void cl_value_box::remember_first(double value, const std::string& text) {
    // Only the first value shown is remembered; later calls leave it alone.
    if (!initial_text.empty()) return;
    initial_value = value;
    initial_text = text;
    // Seeding last_value keeps value_changed from firing for the value first shown.
    last_value = value;
}

void cl_value_box::set_item_value(double value) {
    // Rounds to the nearest multiple of rounding: with 0.25, a value of 1.3 gives 5.2, then
    // floor(5.69999) = 5, which is 1.25.
    if (data.rounding != 0) value = std::floor(value / data.rounding + 0.49999) * data.rounding;
    // The value is localised unless no_commas is set or the format starts with 'C'.
    const bool localise = !data.no_commas && (data.format.empty() || data.format[0] != 'C');
    const std::string text = format_value_text(value, data.format, localise);
    remember_first(value, text);
    set_item_text(text);
    set_slider_position(value);
}

void cl_value_box::set_item_value(int value) {
    // A rounding below 1 has no whole multiple to round to.
    const int step = static_cast<int>(data.rounding);
    // With step 5, a value of 12 gives (2 + 12) / 5 = 2, so 10; a value of 13 gives 15 / 5 = 3, so
    // 15.
    if (step != 0) value = ((step / 2 + value) / step) * step;
    if (!is_int_format(data))
        BWS_TRACE("cl_value_box::set_item_value", TRACE_KIND_DEBUG_ERROR)("Format must be I for integer values");
    std::string text = format_text("%d", value);
    if (!data.no_commas) text = format_number_locale(text, -1);
    remember_first(value, text);
    set_item_text(text);
    if (slider) ui::send_message(slider, ui::TBM_SETPOS, 1, data.slider_bar_split_pos > 0 ? split_position(value) : value);
}

void cl_value_box::set_slider_position(double value) {
    if (!slider) return;
    if (data.rounding != 0) value = std::floor(value / data.rounding + 0.49999) * data.rounding;
    // Without a split point the slider sits at the nearest whole position.
    const int position = data.slider_bar_split_pos > 0 ? split_position(value) : double_to_int(std::floor(value + 0.49999));
    ui::send_message(slider, ui::TBM_SETPOS, 1, position);
}

int cl_value_box::split_position(double value) const {
    const double s = data.slider_bar_split_pos, sv = data.slider_bar_split_value, mv = data.slider_bar_max_value;
    // Positions 0 to s cover values 0 to sv, and positions s to max_value cover sv to mv. With s
    // 50, sv 10, mv 100 and max_value 100, value 5 maps to 25 and value 55 maps to 50 * 45 / 90 +
    // 50 = 75.
    return double_to_int(value <= sv ? s * value / sv : (data.max_value - s) * (value - sv) / (mv - sv) + s);
}

double cl_value_box::slider_value(int position) const {
    const double p = position, s = data.slider_bar_split_pos, sv = data.slider_bar_split_value,
                 mv = data.slider_bar_max_value;
    // The inverse of split_position: with the same numbers, position 75 gives 10 + 90 * 25 / 50 =
    // 55.
    if (s > 0) return p <= s ? p * sv / s : sv + (mv - sv) * (p - s) / (data.max_value - s);
    // Without a split, a set slider_bar_max_value scales min_value..max_value onto 0..mv: with
    // range 0 to 100 and mv 10, position 50 gives 5.
    if (mv != 0) return (p - data.min_value) * mv / (data.max_value - data.min_value);
    return p;
}

void cl_value_box::slider_moved(unsigned code) {
    const int position = static_cast<int>(ui::send_message(slider, ui::TBM_GETPOS));
    // Formats R and F take the fractional mapped value. An integer box without a split takes the
    // position itself, and one with a split takes the mapped value rounded.
    if (data.format == "R" || data.format == "F") {
        set_item_value(slider_value(position));
    } else if (data.slider_bar_split_pos == 0) {
        set_item_value(position);
    } else {
        const double value = slider_value(position);
        BWS_TRACE("cl_value_box::OnHScroll")("OnHScroll I POS: %d MAX: %g SPLIT: %d dpos: %g", position,
                                             data.max_value, data.slider_bar_split_pos, value);
        set_item_value(round_half(value));
    }
    // The end of a drag always reports the change; a box with a command list reports every move.
    // value_changed returns early when the value is unchanged.
    if (code == ui::TB_ENDTRACK || !command_list(DCL_COMMAND_EVENT_COMMAND).empty()) value_changed();
}

void cl_value_box::get_item_value(double& value) {
    const std::string text = get_item_text();
    // Unedited text yields the exact first value rather than a reparse of its rounded display.
    value = text == initial_text ? initial_value : parse_value_text(text, data.format);
}

void cl_value_box::get_item_value(int& value) {
    std::string text = get_item_text();
    if (text == initial_text) {
        value = round_half(initial_value);
        return;
    }
    if (!is_int_format(data)) {
        BWS_TRACE("cl_value_box::get_item_value", TRACE_KIND_DEBUG_ERROR)("Format must be I for integer values");
        return;
    }
    strip_thousands_separator(text);
    value = locale_atoi(text);
}

void cl_value_box::init_increments() {
    // Defaults are filled only when no increment is configured, and at most four steps are taken.
    if (data.increment == 0) {
        const char type = data.increment_type.empty() ? '\0' : data.increment_type[0];
        const char letter = data.format.empty() ? '\0' : data.format[0];
        const std::vector<double> steps =
            default_spin_steps(type, data.sliders, letter, is_metric_unit(length_units()));
        double* increments[] = {&data.increment, &data.increment2, &data.increment3, &data.increment4};
        for (size_t k = 0; k < steps.size() && k < 4; ++k) *increments[k] = steps[k];
    }
    // A step below the rounding would round back to the same value: with rounding 0.5 and
    // increment 0.1, 1.0 would step to 1.1 and be shown as 1.0 again.
    if (data.increment < data.rounding) data.increment = data.rounding;
}

void cl_value_box::step_value(double delta) {
    double value = 0;
    get_item_value(value);
    value += delta;
    bool clamped = false;
    if (value < data.min_value) {
        value = data.min_value;
        clamped = true;
    }
    // With a split slider, max_value is the top slider position, not a value limit, so only the
    // minimum is enforced.
    if (data.slider_bar_split_pos == 0 && value > data.max_value) {
        value = data.max_value;
        clamped = true;
    }
    // With no_zero, a step landing on zero is dropped. If the clamp produced the zero, the value
    // becomes the step's size instead: with min 0, value 0.5 and delta -1, the result is 1.
    if (data.no_zero && std::fabs(value) < 1e-7) {
        if (!clamped) return;
        value = std::fabs(delta);
    }
    set_item_value(value);
    value_changed();
}

void cl_value_box::value_changed() {
    double value = 0;
    get_item_value(value);
    if (value == last_value) return;
    last_value = value;
    cl_dynamic_dialog* dialog = get_dialog();
    if (!dialog) return;
    const bool end_list = !command_list(DCL_COMMAND_EVENT_SLIDER_END).empty();
    const bool own_list = !command_list(DCL_COMMAND_EVENT_COMMAND).empty();
    // Without either list or the getvals flag, nothing more runs.
    if (!end_list && !own_list && !data.getvals) return;
    // do_getvals runs before either list, and also when only getvals is set.
    dialog->do_getvals(DO_DIALOG_AND_CONNECTED);
    // The slider-end list takes precedence; the command list runs only when there is no slider-end
    // list.
    if (end_list)
        command_list(DCL_COMMAND_EVENT_SLIDER_END).run_commands(dialog, this);
    else if (own_list)
        command_list(DCL_COMMAND_EVENT_COMMAND).run_commands(dialog, this);
}
