// Typed variables: a name, a class that fixes the kind of the value, a value, a default,
// a save type that says where the value outlives the run, and a changed flag. Every class
// answers every kind and converts; text answers are returned by value.
#pragma once

#include <string>

#include "foundation/settings/bws_numbers.h"

// Each class here passes its own code to the base: int 1, String 2, double 3, fpt 4, COLORREF 5.
// None of them uses 0.
enum data_type_code : int {
    DATA_TYPE_UNKNOWN = 0,
    DATA_TYPE_int = 1,
    DATA_TYPE_String = 2,
    DATA_TYPE_double = 3,
    DATA_TYPE_fpt = 4,
    DATA_TYPE_COLORREF = 5,
};

// Only 2 and 5 write to the profile store. set_save_type accepts only 2 to 5, so 0 and 1 are
// reached only through the constructor.
enum save_type_code : int {
    SAVE_UNDEFINED = 0,
    SAVE_GLOBAL = 1,
    SAVE_PROFILE = 2,
    SAVE_DATABASE = 3,
    OPTION_GLOBAL = 4,
    OPTION_NON_DATABASE_GLOBAL = 5,
};

// The defaulted == compares all three coordinates exactly; points_equal is the tolerant test used
// on reset.
struct fpt {
    double x = 0, y = 0, z = 0;
    bool operator==(const fpt&) const = default;
};

// Save types 2 and 5 live in the profile store; every profile write is gated by this.
bool is_profile_save_type(int save_type);

// "#rrggbb" of the red, green and blue bytes, lower-case hex.
std::string format_color_hex(COLORREF color);

// True only when all three coordinates pass; a NaN coordinate always fails.
bool points_equal(const fpt& a, const fpt& b, double tolerance);

// The per-name trace switch; no name is traced.
bool is_traced_global(const std::string& name);

// Every getter and setter has a base version that does nothing or answers zero or empty, so a
// class answers only the kinds it overrides. For example, a cl_variable_fpt gives 0 from
// get_int_value and ignores set_variable_value_int. Copying is deleted, so each variable exists
// once and is handled through references or pointers.
class cl_variable_base {
public:
    cl_variable_base(std::string name, int data_type, int save_type);
    virtual ~cl_variable_base();
    cl_variable_base(const cl_variable_base&) = delete;
    cl_variable_base& operator=(const cl_variable_base&) = delete;

    virtual int32_t get_int_value() const { return 0; }
    virtual std::string get_string_value() const { return {}; }
    virtual double get_double_value() const { return 0.0; }
    virtual fpt get_fpt_value() const { return {}; }
    virtual COLORREF get_COLORREF_value() const { return 0; }
    virtual void set_variable_value_int(int32_t) {}
    virtual void set_variable_value_string(const std::string&) {}
    virtual void set_variable_value_double(double) {}
    virtual void set_variable_value_fpt(const fpt&) {}
    virtual void set_variable_value_COLORREF(COLORREF) {}
    // Each class overrides only the default setter for its own kind, so set_default_value_int on a
    // string variable changes nothing.
    virtual void set_default_value_int(int32_t) {}
    virtual void set_default_value_string(const std::string&) {}
    virtual void set_default_value_double(double) {}
    virtual void set_default_value_fpt(const fpt&) {}
    virtual void set_default_value_COLORREF(COLORREF) {}
    // Writes the value to section "Globals" of the profile store for save types 2 and 5.
    virtual void save_global() = 0;
    // Reads the value back from the profile store; callers gate it by the save type.
    virtual void load_global() = 0;
    // Puts the default back. Int, string and colour assign it outright, double skips the
    // assignment when the value already equals the default, and the point keeps a value within
    // 1e-7 of its default.
    virtual void reset_global_for_new_database() = 0;

    void set_save_type(int save_type);
    // Not const, because it caches the derived label in label_.
    std::string get_label();

    const std::string& name() const { return name_; }
    int data_type() const { return data_type_; }
    int save_type() const { return save_type_; }
    // changed_ starts false and only mark_changed sets it; nothing in these classes clears it.
    bool changed() const { return changed_; }
    void mark_changed() { changed_ = true; }
    // Empty until get_label has derived a non-empty label.
    const std::string& stored_label() const { return label_; }

protected:
    // Every subclass's save_global checks this before writing.
    bool saves_to_profile() const { return is_profile_save_type(save_type_); }

private:
    std::string label_;
    std::string name_;
    int data_type_;
    int save_type_;
    bool changed_ = false;
};

// The initial value seeds both the value and the default, so a reset returns to the construction
// value.
class cl_variable_int : public cl_variable_base {
public:
    cl_variable_int(std::string name, int save_type, int32_t initial);
    int32_t get_int_value() const override { return value_; }
    std::string get_string_value() const override;
    double get_double_value() const override { return value_; }
    void set_variable_value_int(int32_t n) override { value_ = n; }
    void set_variable_value_string(const std::string& text) override;
    void set_variable_value_double(double x) override { value_ = double_to_int(x); }
    void set_default_value_int(int32_t n) override { default_ = n; }
    void save_global() override;
    void load_global() override;
    void reset_global_for_new_database() override;
    int32_t default_value() const { return default_; }

private:
    int32_t value_;
    int32_t default_;
};

// The constructor sets only the value. The default stays empty until set_default_value_string, so
// a reset before that call leaves an empty string.
class cl_variable_string : public cl_variable_base {
public:
    cl_variable_string(std::string name, int save_type, std::string initial);
    int32_t get_int_value() const override;
    std::string get_string_value() const override { return value_; }
    double get_double_value() const override { return atof_c(value_); }
    void set_variable_value_int(int32_t n) override;
    void set_variable_value_string(const std::string& text) override { value_ = text; }
    void set_variable_value_double(double x) override { value_ = double_to_text(x); }
    void set_default_value_string(const std::string& text) override { default_ = text; }
    void save_global() override;
    void load_global() override;
    void reset_global_for_new_database() override;
    const std::string& default_value() const { return default_; }

private:
    std::string value_;
    std::string default_;
};

// The default is 0, whatever the initial value, until set_default_value_double is called.
class cl_variable_double : public cl_variable_base {
public:
    cl_variable_double(std::string name, int save_type, double initial);
    int32_t get_int_value() const override;
    std::string get_string_value() const override { return double_to_text(value_); }
    double get_double_value() const override { return value_; }
    void set_variable_value_int(int32_t n) override { value_ = n; }
    void set_variable_value_string(const std::string& text) override { value_ = atof_c(text); }
    void set_variable_value_double(double x) override { value_ = x; }
    void set_default_value_double(double x) override { default_ = x; }
    void save_global() override;
    void load_global() override;
    void reset_global_for_new_database() override;
    double default_value() const { return default_; }

private:
    double value_;
    double default_ = 0;
};

// Answers only the text and point kinds; the int and double getters give the base's 0. The default
// is the origin until set_default_value_fpt is called.
class cl_variable_fpt : public cl_variable_base {
public:
    cl_variable_fpt(std::string name, int save_type, const fpt& initial);
    std::string get_string_value() const override;
    fpt get_fpt_value() const override { return value_; }
    void set_variable_value_string(const std::string& text) override;
    void set_variable_value_fpt(const fpt& p) override { value_ = p; }
    void set_default_value_fpt(const fpt& p) override { default_ = p; }
    void save_global() override;
    void load_global() override;
    void reset_global_for_new_database() override;
    const fpt& default_value() const { return default_; }

private:
    fpt value_;
    fpt default_;
};

// Masking differs by path. set_variable_value_COLORREF keeps only the low 24 bits, while
// set_variable_value_int stores all 32 and get_int_value returns them unmasked. Example: after
// set_variable_value_int(0x01FF0000), get_int_value gives 0x01FF0000 and get_COLORREF_value gives
// 0xFF0000.
class cl_variable_COLORREF : public cl_variable_base {
public:
    cl_variable_COLORREF(std::string name, int save_type, COLORREF initial);
    int32_t get_int_value() const override { return static_cast<int32_t>(value_); }
    COLORREF get_COLORREF_value() const override { return value_ & 0xFFFFFF; }
    void set_variable_value_int(int32_t n) override { value_ = static_cast<COLORREF>(n); }
    void set_variable_value_string(const std::string& text) override { value_ = color_text_to_COLORREF(text); }
    void set_variable_value_COLORREF(COLORREF c) override { value_ = c & 0xFFFFFF; }
    void set_default_value_COLORREF(COLORREF c) override { default_ = c; }
    void save_global() override;
    void load_global() override;
    void reset_global_for_new_database() override;
    COLORREF default_value() const { return default_; }

private:
    COLORREF value_;
    // Stays 0 until set_default_value_COLORREF is called; the initial value is not used as the
    // default.
    COLORREF default_ = 0;
};
