// A text attribute of an item that most descriptions never set: one pointer while it is
// empty, the text on the heap once it is set. Reads as a std::string everywhere.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class dcl_text {
public:
    dcl_text() = default;
    dcl_text(const dcl_text& other) { *this = other.str(); }
    dcl_text(dcl_text&&) noexcept = default;
    dcl_text& operator=(const dcl_text& other) { return *this = other.str(); }
    dcl_text& operator=(dcl_text&&) noexcept = default;
    dcl_text& operator=(std::string_view text);
    dcl_text& operator=(const std::string& text) { return *this = std::string_view(text); }
    dcl_text& operator=(const char* text) { return *this = std::string_view(text); }

    const std::string& str() const {
        static const std::string none;
        return text_ ? *text_ : none;
    }
    operator const std::string&() const { return str(); }
    bool empty() const { return !text_; }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    char operator[](size_t index) const { return str()[index]; }

    friend bool operator==(const dcl_text& a, std::string_view b) { return std::string_view(a.str()) == b; }
    friend bool operator==(const dcl_text& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const dcl_text& a, const char* b) { return a.str() == b; }
    friend bool operator==(const dcl_text& a, const dcl_text& b) { return a.str() == b.str(); }

private:
    // Never holds an empty text, so empty() needs no second look.
    std::unique_ptr<std::string> text_;
};
