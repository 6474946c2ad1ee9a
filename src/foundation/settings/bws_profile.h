// The profile store: ini files in the company's folder below the application-data folder,
// with the registry as the place a missing entry is read from; registry values read by
// text path; the bare-named ini files of the Ruby side; company and computer names.
//
// Write safety: a profile file is only ever replaced whole, under the file's lock (see
// sys::write_ini_value), so after any failed write the previous file is still there,
// complete, and writers in several processes lose none of each other's keys; a failed
// write is reported with the system's reason. A value, key or section that holds a line
// break or a NUL byte is refused, so no write can create, change or cut another key.
// Values of any length are stored and read whole. Names that would leave the company
// folder ("/", "\", "..") are refused. Inside a profile_write_batch (bws_profile_batch.h)
// the writes are gathered and each file is replaced once, at the batch's end.
#pragma once

#include <cstdint>
#include <string>

// The folder of the profile store: the company's folder below the application-data folder
// (created on the way). Empty when the folder cannot be made.
std::string profile_company_folder();

// The file of an ini name (empty name: the application name, else "Profile"), ".ini"
// added; empty when the name is refused.
std::string profile_file_path(const std::string& ini_name);

std::string get_profile_string(const std::string& section, const std::string& key, const std::string& default_text,
                               const std::string& ini_name);
int32_t get_profile_int(const std::string& section, const std::string& key, int32_t default_value,
                        const std::string& ini_name);
void write_profile_value(const std::string& section, const std::string& key, const std::string& value,
                         const std::string& ini_name);

std::string get_profile_string_or_registry(const std::string& section, const std::string& key,
                                           const std::string& default_text, bool quiet);
int32_t get_profile_int_or_registry(const std::string& section, const std::string& key, int32_t default_value,
                                    bool quiet);
double get_profile_double_or_registry(const std::string& section, const std::string& key, double default_value,
                                      bool quiet);

void write_profile_string(const std::string& section, const std::string& key, const std::string& text);
void write_profile_int(const std::string& section, const std::string& key, int32_t value);
void write_profile_double(const std::string& section, const std::string& key, double value);
void write_profile_int_to(const std::string& section, const std::string& key, int32_t value,
                          const std::string& ini_name);

// A text read from the profile store as a text variable keeps it: one holding a NUL byte (a
// hand-edited or damaged file) is cut there, as every reader takes it, with a debug line
// naming the variable.
std::string stored_text_kept(const std::string& name, std::string text);

// Bare-named ini files. Reading defaults to the product name, writing to the application
// name; the file name is taken as given (no ".ini" added), in the company folder.
std::string get_legacy_profile_string(const std::string& section, const std::string& key,
                                      const std::string& default_text, const std::string& file);
void write_legacy_profile_string(const std::string& section, const std::string& key, const std::string& value,
                                 const std::string& file);

// Registry value types, the Windows numbers.
constexpr uint32_t REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4;

struct cl_registry_result {
    static constexpr uint32_t buffer_size = 4096;
    unsigned char data[buffer_size] = {};
    uint32_t data_length = buffer_size;
    uint32_t value_type = 0;

    bool read_registry_entry(const std::string& path, uint32_t expected_type, const std::string& type_label,
                             bool quiet);
};

std::string get_string_from_registry(const std::string& path, const std::string& default_text, bool quiet);
int32_t get_int_from_registry(const std::string& path, int32_t default_value, bool quiet);
double get_double_from_registry(const std::string& path, double default_value, bool quiet);
std::string get_from_registry_both(const std::string& path, const std::string& default_text);
bool is_vendor_registry_key(const std::string& path);

std::string get_company_name();
std::string get_computer_name();
