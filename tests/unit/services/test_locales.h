// The two locales the tests run under, and a guard that puts the snapshot back.
#pragma once

#include "foundation/settings/bws_locale_numbers.h"

// Dot for decimals and comma for thousands, the same for money and plain numbers, two currency
// digits, and order code 0 for both signs.
inline locale_snapshot english_like_locale() {
    locale_snapshot l;
    l.decimal_separator = ".";
    l.thousands_separator = ",";
    l.grouping = "3;0";
    l.currency_symbol = "$";
    l.money_decimal_separator = ".";
    l.money_thousands_separator = ",";
    l.money_grouping = "3;0";
    l.currency_digits = 2;
    l.positive_currency_order = 0;
    l.negative_currency_order = 0;
    return l;
}

// The separators are swapped from the English-like locale, so a parse that ignores the locale
// reads a different number.
inline locale_snapshot german_like_locale() {
    locale_snapshot l;
    l.decimal_separator = ",";
    l.thousands_separator = ".";
    l.grouping = "3;0";
    l.currency_symbol = "\xE2\x82\xAC";  // the euro sign, three bytes
    l.money_decimal_separator = ",";
    l.money_thousands_separator = ".";
    l.money_grouping = "3;0";
    l.currency_digits = 2;
    l.positive_currency_order = 3;
    l.negative_currency_order = 8;
    return l;
}

class scoped_locale {
public:
    // saved_ captures the current locale in the initializer list before the body installs the new
    // one, so the destructor restores the earlier locale.
    explicit scoped_locale(const locale_snapshot& l) : saved_(user_locale()) { set_user_locale(l); }
    ~scoped_locale() { set_user_locale(saved_); }
    // Copying is deleted so that only one guard ever restores a given snapshot.
    scoped_locale(const scoped_locale&) = delete;
    scoped_locale& operator=(const scoped_locale&) = delete;

private:
    locale_snapshot saved_;
};
