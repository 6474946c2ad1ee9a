/*
 * Formats printf-style text from a list of typed arguments, checking each conversion against the
 * kind of the argument it takes. format_checked copies literal text and turns "%%" into one
 * percent sign. For any other conversion, read_conversion gathers flags, width, precision and
 * length modifiers, taking any '*' value from the same arg_reader before the argument itself. The
 * chosen append function then builds a one-value directive for snprintf, replacing the length
 * modifier with its own choice of int or long long. Missing arguments, mismatched kinds, a cut-off
 * conversion and unknown letters throw format_error; leftover arguments are ignored.
 */
#include "foundation/trace/bws_format.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Flags, width and precision keep their source text, with the '.' included in precision, so they
// can be pasted back into a directive.
struct conversion {
    std::string flags;
    std::string width;
    std::string precision;
    bool wide_integer = false;
    char letter = 0;
};

// Hands out arguments in order; index_ counts every argument taken, star widths and precisions
// included.
class arg_reader {
public:
    explicit arg_reader(std::initializer_list<format_arg> args) : args_(args) {}

    const format_arg& next() {
        if (index_ >= args_.size()) throw format_error("too few arguments for the format");
        return *(args_.begin() + index_++);
    }

    // For "%*d" with arguments 5 and 42, the width becomes "5" and the output "   42". A star
    // argument that is not an integer throws.
    int next_int() {
        const format_arg& a = next();
        if (a.kind == format_arg::type::signed_integer) return static_cast<int>(a.signed_value);
        if (a.kind == format_arg::type::unsigned_integer) return static_cast<int>(a.unsigned_value);
        throw format_error("'*' needs an integer argument");
    }

private:
    std::initializer_list<format_arg> args_;
    size_t index_ = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A negative star width such as -5 becomes the text "-5", which snprintf reads as the left-justify
// flag, as C does for a negative '*' width.
void append_number(std::string& out, int value) {
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%d", value);
    out.append(digits, static_cast<size_t>(n));
}

template <class T>
void append_printf(std::string& out, const std::string& directive, T value) {
    char buffer[128];
    // The first pass writes into 128 bytes. If snprintf reports n of 128 or more, the text was
    // cut, so it formats again into n + 1 bytes, the extra byte holding the terminating NUL.
    int n = std::snprintf(buffer, sizeof buffer, directive.c_str(), value);
    if (n < 0) throw format_error("conversion failed");
    if (static_cast<size_t>(n) < sizeof buffer) {
        out.append(buffer, static_cast<size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    out.append(big.data(), static_cast<size_t>(n));
}

// Reads one conversion after '%'; pos points past the '%' and ends past the letter.
conversion read_conversion(std::string_view format, size_t& pos, arg_reader& args) {
    conversion c;
    while (pos < format.size() && std::string_view("-+ #0").find(format[pos]) != std::string_view::npos)
        c.flags += format[pos++];
    if (pos < format.size() && format[pos] == '*') {
        append_number(c.width, args.next_int());
        ++pos;
    } else {
        while (pos < format.size() && is_digit(format[pos])) c.width += format[pos++];
    }
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        c.precision.push_back('.');
        if (pos < format.size() && format[pos] == '*') {
            append_number(c.precision, args.next_int());
            ++pos;
        } else {
            while (pos < format.size() && is_digit(format[pos])) c.precision += format[pos++];
        }
    }
    for (;;) {
        std::string_view rest = format.substr(pos);
        // Length modifiers only decide the width. "I64", "ll", z, j, t and q ask for long long,
        // while "I32", h, l and L are dropped, so "%hd" formats as a plain int and "%lf" as f.
        if (rest.starts_with("I64")) { c.wide_integer = true; pos += 3; }
        else if (rest.starts_with("I32")) { pos += 3; }
        else if (rest.starts_with("ll")) { c.wide_integer = true; pos += 2; }
        else if (!rest.empty() && std::string_view("zjtq").find(rest[0]) != std::string_view::npos) { c.wide_integer = true; ++pos; }
        else if (!rest.empty() && std::string_view("hlL").find(rest[0]) != std::string_view::npos) { ++pos; }
        else break;
    }
    // "%5" at the end of the format has no letter left and throws here.
    if (pos >= format.size()) throw format_error("format ends inside a conversion");
    c.letter = format[pos++];
    return c;
}

void append_integer(std::string& out, const conversion& c, const format_arg& a) {
    if (a.kind != format_arg::type::signed_integer && a.kind != format_arg::type::unsigned_integer)
        throw format_error(std::string("%") + c.letter + " needs an integer argument");
    // A signed value travels as its bit pattern and is cast back for signed letters, so -1 prints
    // as -1 with %lld and as 18446744073709551615 with %llu.
    unsigned long long bits = a.kind == format_arg::type::signed_integer
                                  ? static_cast<unsigned long long>(a.signed_value)
                                  : a.unsigned_value;
    std::string directive = "%" + c.flags + c.width + c.precision;
    bool is_signed = c.letter == 'd' || c.letter == 'i';
    if (c.letter == 'c') {
        // %c keeps only the low byte: 321 prints as 'A'.
        append_printf(out, directive + "c", static_cast<int>(static_cast<unsigned char>(bits)));
    } else if (c.wide_integer) {
        if (is_signed) append_printf(out, directive + "ll" + c.letter, static_cast<long long>(bits));
        else append_printf(out, directive + "ll" + c.letter, bits);
    } else {
        // As with a C int argument: only the low 32 bits take part.
        if (is_signed) append_printf(out, directive + c.letter, static_cast<int>(static_cast<uint32_t>(bits)));
        else append_printf(out, directive + c.letter, static_cast<unsigned>(static_cast<uint32_t>(bits)));
    }
}

void append_text(std::string& out, const conversion& c, const format_arg& a) {
    if (a.kind != format_arg::type::text) throw format_error("%s needs a text argument");
    // Without flags, width or precision the text is appended directly. Otherwise it is copied into
    // a std::string so that snprintf gets a NUL-terminated pointer.
    if (c.flags.empty() && c.width.empty() && c.precision.empty()) {
        out.append(a.text_value);
        return;
    }
    std::string text(a.text_value);
    append_printf(out, "%" + c.flags + c.width + c.precision + "s", text.c_str());
}

}  // namespace

std::string format_checked(std::string_view format, std::initializer_list<format_arg> list) {
    arg_reader args(list);
    std::string out;
    out.reserve(format.size() + 32);
    size_t pos = 0;
    while (pos < format.size()) {
        size_t percent = format.find('%', pos);
        if (percent == std::string_view::npos) {
            out.append(format.substr(pos));
            break;
        }
        out.append(format.substr(pos, percent - pos));
        pos = percent + 1;
        // "%%" writes one percent sign and takes no argument.
        if (pos < format.size() && format[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        conversion c = read_conversion(format, pos, args);
        switch (c.letter) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
            append_integer(out, c, args.next());
            break;
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': {
            const format_arg& a = args.next();
            // An integer given for %f throws here instead of being converted.
            if (a.kind != format_arg::type::floating)
                throw format_error(std::string("%") + c.letter + " needs a floating-point argument");
            append_printf(out, "%" + c.flags + c.width + c.precision + c.letter, a.double_value);
            break;
        }
        case 's':
            append_text(out, c, args.next());
            break;
        case 'p': {
            const format_arg& a = args.next();
            if (a.kind != format_arg::type::pointer) throw format_error("%p needs a pointer argument");
            // Any precision is left out of a %p directive.
            append_printf(out, "%" + c.flags + c.width + "p", a.pointer_value);
            break;
        }
        default:
            throw format_error(std::string("unknown conversion %") + c.letter);
        }
    }
    return out;
}

// Takes a strftime format such as "%H:%M:%S". localtime_r, a POSIX call, fills the caller's own
// struct and not shared static storage.
std::string local_time_text(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[96] = "";
    std::strftime(text, sizeof text, format, &local);
    return text;
}
