// printf-style formatting whose arguments carry their types, so a format that does not
// fit its arguments throws format_error instead of reading the wrong thing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

class format_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class format_arg {
public:
    enum class type { signed_integer, unsigned_integer, floating, text, pointer };

    template <class T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    format_arg(T value) {
        using U = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        if constexpr (std::is_signed_v<U>) {
            kind = type::signed_integer;
            signed_value = static_cast<long long>(value);
        } else {
            kind = type::unsigned_integer;
            unsigned_value = static_cast<unsigned long long>(value);
        }
    }
    format_arg(double value) : kind(type::floating), double_value(value) {}
    format_arg(float value) : kind(type::floating), double_value(value) {}
    format_arg(const char* value) : kind(type::text), text_value(value ? value : "(null)") {}
    format_arg(char* value) : format_arg(static_cast<const char*>(value)) {}
    format_arg(const std::string& value) : kind(type::text), text_value(value) {}
    format_arg(std::string_view value) : kind(type::text), text_value(value) {}
    format_arg(const void* value) : kind(type::pointer), pointer_value(value) {}

    type kind;
    long long signed_value = 0;
    unsigned long long unsigned_value = 0;
    double double_value = 0;
    std::string_view text_value;
    const void* pointer_value = nullptr;
};

// Formats like C's printf for the conversions d i u x X o c e E f F g G a A s p and %%;
// length modifiers (h l ll L z j t I64 I32) choose 64-bit integers only for ll, I64, z, j, t.
std::string format_checked(std::string_view format, std::initializer_list<format_arg> args);

template <class... A>
std::string format_text(std::string_view format, const A&... args) {
    return format_checked(format, {format_arg(args)...});
}

// The local time now, written by strftime with `format`.
std::string local_time_text(const char* format);
