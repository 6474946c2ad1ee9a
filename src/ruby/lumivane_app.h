// The application object: the state the plug-in hands over when it starts the library
// (command prefix, host window, application folder, length unit), the library's start-up
// when Ruby loads it, and the exiting mark before Ruby tears down.
#pragma once

#include <string>

#include "platform/win/win_types.h"

class cl_skp_dll_app {
public:
    cl_skp_dll_app() = default;
    virtual ~cl_skp_dll_app() = default;
    cl_skp_dll_app(const cl_skp_dll_app&) = delete;
    cl_skp_dll_app& operator=(const cl_skp_dll_app&) = delete;

    // Tracing on, the main window, the built-in dialog commands.
    virtual bool InitInstance();
    // From here on no error dialog is shown and nothing is sent to Ruby.
    virtual int ExitInstance();
    // The name the product gives itself at start-up.
    virtual std::string product_name() const = 0;

    // Maps the host's unit code (0 inch, 1 foot, 2 mm, 3 cm, 4 m) to the internal one;
    // any other code changes nothing.
    void set_unit(int host_code);
    void do_dll_init(const std::string& prefix, const std::string& product_name, int host_unit,
                     const std::string& host_version);
    void set_application_folder(const std::string& folder);

    // The host's main window: the stored one while it exists, else the first top-level
    // window of this process whose caption holds " - SketchUp" (then stored), else the
    // foreground window (not stored, so the next call searches again).
    ui::Hwnd get_sketchup_window();
    void set_sketchup_window(ui::Hwnd window);
    // The window that remembered dialog positions are relative to: the host's main window
    // once found, else the main window recorded at start-up (in a plain Ruby process the
    // desktop's), else what `get_sketchup_window` answers.
    ui::Hwnd dialog_position_window();
    ui::Hwnd main_window() const { return main_window_; }

    int unit_code() const { return unit_code_; }
    const std::string& app_name() const { return app_name_; }
    const std::string& registry_key() const { return registry_key_; }

private:
    // The stored host window while it exists, else the one the search finds (then stored); 0
    // for none.
    ui::Hwnd find_host_window();

    ui::Hwnd host_window_ = 0;
    ui::Hwnd main_window_ = 0;  // the owner window found at start-up
    int unit_code_ = 1;         // inch
    std::string app_name_;      // the application name the settings are kept under
    std::string registry_key_;  // the company the settings are kept under
};

class CLumivaneApp : public cl_skp_dll_app {
public:
    bool InitInstance() override;
    std::string product_name() const override { return "Lumivane"; }
};

// The one application object of the library.
CLumivaneApp& theApp();

// The owner of the library's modal windows, the first that exists: the host window, the
// main window found at start-up, the active window, the foreground window.
ui::Hwnd get_app_window();

// Builds the library's module-wide objects in link order, so they are destroyed in the
// reverse order when the process ends. Reports made meanwhile are dropped: tracing is off.
void build_load_time_objects();

// The whole start-up, called by the initialisation function: the load-time objects, the
// connection to Ruby (console, exiting mark) and the application object's InitInstance.
void start_library();
