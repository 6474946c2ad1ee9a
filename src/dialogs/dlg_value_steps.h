// The default steps of a value box's spin buttons by increment type (B, Q, S or other),
// the number of spin buttons and the format letter. Lengths come in inches, in the
// imperial or the metric series.
#pragma once

#include <vector>

// As many steps as the kind sets (buttons beyond them keep their step).
std::vector<double> default_spin_steps(char increment_type, int buttons, char format_letter, bool metric);
