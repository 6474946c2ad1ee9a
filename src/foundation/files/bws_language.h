// The translation table: English text -> translated text, loaded from a ";"-separated
// translation file, and written out as a template for translators. Translating answers
// the text unchanged; a loaded table still sets the layout's size factor.
#pragma once

#include <map>
#include <string>

class cl_language_handler {
public:
    // Lines: "English;..." (skipped), "Factor;n" (icomm_translation_size_increase), and
    // "<n>: <English>;<n>: <translation>". With replace the table is emptied first; without
    // it a key that already has a translation keeps it.
    bool load_language_file(const std::string& path, bool replace);
    // The template: a header line, then the entries numbered from 1000; entries whose
    // English text holds a text macro are left out.
    bool save_language_file(const std::string& path);
    std::string translate(const std::string& text) const;

    const std::map<std::string, std::string>& entries() const { return table_; }
    bool is_loaded() const { return loaded_; }

private:
    std::map<std::string, std::string> table_;
    bool loaded_ = false;
};

cl_language_handler& language_handler();

// language_handler().translate(text)
std::string translate(const std::string& text);
