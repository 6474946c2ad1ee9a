// The locale texts whose form the variables steer.
#include "foundation/trace/bws_format.h"
#include "foundation/settings/bws_globals.h"
#include "foundation/settings/bws_locale_numbers.h"

std::string format_currency(double x) {
    std::string sign = global_variables().get_global_String("rmwrt_currency_sign", true, SAVE_UNDEFINED);
    // The name's first letter makes a number variable, whose text ("0") is no currency sign:
    // only a text variable gives the sign, otherwise the locale's own symbol stands.
    const cl_variable_base* variable = global_variables().lookup("rmwrt_currency_sign");
    if (!variable || variable->data_type() != DATA_TYPE_String) sign.clear();
    return format_currency_with_sign(x, sign);
}

std::string format_report_value(int precision, double value) {
    // A negative precision other than -1 would make the format "%.-2f": it means "%f" too.
    if (precision < 0) precision = -1;
    std::string text = precision == -1 ? format_text("%f", value) : format_text("%.*f", precision, value);
    bool no_formatting = global_variables().get_global_bool("brmwrt_no_formatting_in_csv_reports");
    int report_format = global_variables().get_global_int("irmwrt_report_format");
    if (no_formatting && report_format == 1) return text;
    return format_number_locale(text, precision);
}
