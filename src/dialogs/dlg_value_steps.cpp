/*
 * Picks the default step of each of a value box's spin buttons from the increment type, the button
 * count and the format letter. row_for dispatches on the upper-cased type to type_b, an inline Q
 * row, type_s or type_other, and each of these returns a step_row. A step_row holds a plain series
 * for ordinary values or imperial lengths, and an optional millimetre series for the metric case.
 * default_spin_steps then chooses the metric series, converted to inches, only when metric is
 * asked for and the row has one.
 */
#include "dialogs/dlg_value_steps.h"

#include <cctype>

namespace {

// Lengths are held in inches, so 12 is one foot.
constexpr double foot = 12;

// Two parallel series of steps: the first is used as it stands, the second is in millimetres.
struct step_row {
    std::vector<double> plain_or_inches;
    std::vector<double> metric_mm;  // empty: not a length
};

// Up to two buttons give two steps, three buttons give three, and four or more give four. Money
// formats have their own row only for two buttons; with three or more they fall to the last line.
step_row type_b(int n, char f) {
    const bool money = f == 'C' || f == 'F' || f == 'f', length = f == 'D' || f == 'd';
    if (n <= 2) {
        if (money) return {{0.1, 1}, {}};
        if (length) return {{foot, 10 * foot}, {100, 1000}};
        if (f == 'P') return {{1, 12}, {10, 100}};
        return {{10, 100}, {}};
    }
    // For example, four buttons with 'd' give 0.1, 1, 12 and 120 inches, or 1, 10, 100 and 1000
    // mm.
    if (length) return n == 3 ? step_row{{1, foot, 10 * foot}, {10, 100, 1000}}
                              : step_row{{0.1, 1, foot, 10 * foot}, {1, 10, 100, 1000}};
    if (f == 'I' || f == 'i') return n == 3 ? step_row{{10, 100, 1000}, {}} : step_row{{1, 10, 100, 1000}, {}};
    if (f == 'P') return n == 3 ? step_row{{1, 12, 120}, {10, 100, 1000}} : step_row{{1, 12, 120}, {1, 10, 100, 1000}};
    return n == 3 ? step_row{{0.1, 1, 10}, {}} : step_row{{0.01, 0.1, 1, 10}, {}};
}

step_row type_s(int n, char f) {
    // k selects one of the three rows below: 0 for two or fewer buttons (zero and negative counts
    // included), 1 for three, 2 for four or more.
    const int k = n <= 2 ? 0 : n == 3 ? 1 : 2;
    if (f == 'C' || f == 'F' || f == 'f')
        return std::vector<step_row>{{{0.01, 0.1}, {}}, {{0.001, 0.01, 0.1}, {}}, {{0.0001, 0.001, 0.01, 0.1}, {}}}[k];
    if (f == 'D' || f == 'd')
        return std::vector<step_row>{{{0.1, 1}, {1, 10}}, {{0.01, 0.1, 1}, {0.1, 1, 10}},
                                     {{0.001, 0.01, 0.1, 1}, {0.01, 0.1, 1, 10}}}[k];
    if (f == 'I' || f == 'i') return std::vector<step_row>{{{1, 10}, {}}, {{1, 10, 100}, {}}, {{1, 10, 100, 1000}, {}}}[k];
    if (f == 'P')
        return std::vector<step_row>{{{0.01, 0.1}, {0.1, 1}}, {{0.01, 0.1, 1}, {0.1, 1, 10}},
                                     {{0.001, 0.01, 0.1, 1}, {0.1, 1, 10, 100}}}[k];
    return std::vector<step_row>{{{0.1, 1}, {}}, {{0.01, 0.1, 1}, {}}, {{0.001, 0.01, 0.1, 1}, {}}}[k];
}

step_row type_other(int n, char f) {
    const bool money = f == 'C' || f == 'F' || f == 'f', length = f == 'D' || f == 'd';
    if (n <= 2) {
        if (money) return {{0.01, 1}, {}};
        if (length) return {{1, foot}, {10, 100}};
        if (f == 'P') return {{0.1, 1}, {1, 10}};
        return {{1, 10}, {}};
    }
    if (money) return {{0.001, 0.01, 0.1, 1}, {}};
    if (length) return {{0.01, 0.1, 1, foot}, {0.1, 1, 10, 100}};
    if (f == 'I' || f == 'i') return {{1, 10, 1000}, {}};
    if (f == 'P') return {{0.01, 0.1, 1, 12}, {1, 10, 100, 1000}};
    return {{0.01, 0.1, 1, 10}, {}};
}

// Only the increment type is case-insensitive; the format letter is compared case by case, so 'p'
// is not 'P'.
step_row row_for(char type, int n, char f) {
    switch (std::toupper(static_cast<unsigned char>(type))) {
    case 'B': return type_b(n, f);
    // The Q rows ignore the format letter.
    case 'Q': return n <= 2 ? step_row{{0.25, 1}, {1, 10}} : step_row{{0.125, 0.25, 1}, {0.1, 1, 10}};
    case 'S': return type_s(n, f);
    default: return type_other(n, f);
    }
}

}  // namespace

std::vector<double> default_spin_steps(char increment_type, int buttons, char format_letter, bool metric) {
    step_row row = row_for(increment_type, buttons, format_letter);
    // Example: type B, two buttons, 'D', metric gives 100 and 1000 mm, which become about 3.937
    // and 39.37 inches. Non-length formats have no millimetre series, so the metric flag changes
    // nothing for them.
    if (!metric || row.metric_mm.empty()) return row.plain_or_inches;
    for (double& mm : row.metric_mm) mm /= 25.4;
    return row.metric_mm;
}
