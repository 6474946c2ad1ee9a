// Taking the locale snapshot from the environment without touching the process locale:
// the environment's locale is made current for this thread only while lconv is copied.
#include <clocale>
#include <climits>
#include <locale.h>

#include "foundation/settings/bws_locale_numbers.h"

namespace {

// lconv grouping (sizes from the right, CHAR_MAX ends, a final NUL repeats the last) as
// the Windows grouping text.
std::string windows_grouping(const char* grouping) {
    if (!grouping || !*grouping || *grouping == CHAR_MAX) return "0";
    std::string text;
    for (const char* g = grouping; *g; ++g) {
        if (*g == CHAR_MAX) return text;
        if (!text.empty()) text += ';';
        text += std::to_string(static_cast<int>(*g));
    }
    return text + ";0";
}

// The Windows negative currency form for C's sign position, symbol side and blank.
int negative_currency_order(int sign_position, bool symbol_first, bool blank) {
    static const int orders[5][2][2] = {
        // {symbol after: no blank, blank}, {symbol first: no blank, blank}
        {{4, 15}, {0, 14}},  // parentheses
        {{5, 8}, {1, 9}},    // sign before all
        {{7, 10}, {3, 11}},  // sign after all
        {{6, 13}, {1, 9}},   // sign just before the symbol
        {{7, 10}, {2, 12}},  // sign just after the symbol
    };
    if (sign_position < 0 || sign_position > 4) sign_position = 1;
    return orders[sign_position][symbol_first ? 1 : 0][blank ? 1 : 0];
}

std::string text_or(const char* text, const char* fallback) {
    return text && *text ? std::string(text) : std::string(fallback);
}

}  // namespace

locale_snapshot locale_from_environment() {
    locale_snapshot snapshot;
    locale_t environment = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (!environment) return snapshot;
    locale_t previous = uselocale(environment);
    const lconv* lc = localeconv();
    snapshot.decimal_separator = text_or(lc->decimal_point, ".");
    snapshot.thousands_separator = text_or(lc->thousands_sep, "");
    snapshot.grouping = windows_grouping(lc->grouping);
    snapshot.currency_symbol = text_or(lc->currency_symbol, "");
    snapshot.money_decimal_separator = text_or(lc->mon_decimal_point, snapshot.decimal_separator.c_str());
    snapshot.money_thousands_separator = text_or(lc->mon_thousands_sep, "");
    snapshot.money_grouping = windows_grouping(lc->mon_grouping);
    if (lc->frac_digits != CHAR_MAX) snapshot.currency_digits = lc->frac_digits;
    bool symbol_first = lc->p_cs_precedes == 1;
    bool blank = lc->p_sep_by_space == 1;
    snapshot.positive_currency_order = (symbol_first ? 0 : 1) + (blank ? 2 : 0);
    if (lc->n_cs_precedes != CHAR_MAX)
        snapshot.negative_currency_order =
            negative_currency_order(lc->n_sign_posn, lc->n_cs_precedes == 1, lc->n_sep_by_space == 1);
    uselocale(previous);
    freelocale(environment);
    return snapshot;
}
