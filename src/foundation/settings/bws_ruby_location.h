// Reading a line of Ruby's call stack ("C:/a/b.rb:12:in `m'") as a trace location.
#pragma once

#include <string>

struct ruby_location {
    std::string file;
    int line = 0;
    std::string function;
};

ruby_location parse_ruby_location(const std::string& text);

// Error messages of the Plinthly 5D edition (the product, or the bool variable
// "brmwrt_is_plinthly_5d", made when missing) name the edition firm's contact in place of
// the maker's support address.
std::string with_edition_contact(const std::string& message);
