#include "platform/win/agent/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/gfx/image_codec.h"
#include "platform/win/agent/user_agent.h"
#include "platform/win/core/painting.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

const char* snapshot_dir() {
    const char* dir = std::getenv("LUMIVANE_SNAPSHOT_DIR");
    return dir && *dir ? dir : nullptr;
}

// A title made safe as part of a file name.
std::string file_part(const std::string& title) {
    std::string out;
    for (char c : title) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += safe ? c : '_';
        if (out.size() >= 40) break;
    }
    return out.empty() ? "dialog" : out;
}

// One above the highest number of a picture ("<number>-<title>.png") already in the folder,
// so the pictures of another run follow instead of mixing with them.
int next_snapshot_number(const std::string& dir) {
    int highest = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        size_t digits = name.find_first_not_of("0123456789");
        if (digits == 0 || digits > 9 || name[digits] != '-' || it->path().extension() != ".png") continue;
        highest = std::max(highest, std::stoi(name.substr(0, digits)));
    }
    return highest + 1;
}

}  // namespace

bool save_window_snapshot(Hwnd hwnd, const gfx::raster& overlay, Point at, const std::string& path,
                          std::string& error) {
    if (!is_window(hwnd)) {
        error = "no window to take a snapshot of";
        return false;
    }
    gfx::raster picture = render_window(hwnd);
    gfx::draw_context dc(picture);
    // What shows over the window: its visible popups (a hover tip), as a screen would.
    const Rect frame = window_rect(hwnd);
    for (Hwnd popup : top_level_windows()) {
        if (popup == hwnd || owner_of(popup) != hwnd || !is_window_visible(popup)) continue;
        const Rect popup_frame = window_rect(popup);
        dc.bit_blt(popup_frame.left - frame.left, popup_frame.top - frame.top, render_window(popup));
    }
    if (!overlay.empty()) dc.bit_blt(at.x - frame.left, at.y - frame.top, overlay);
    std::string reason;
    if (!gfx::save_png(picture, path, &reason)) {
        error = "cannot save the snapshot " + path + ": " + reason;
        return false;
    }
    return true;
}

bool save_window_snapshot(Hwnd hwnd, const std::string& path, std::string& error) {
    return save_window_snapshot(hwnd, gfx::raster(), {}, path, error);
}

std::string snapshot_path(const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    const char* dir = snapshot_dir();
    return dir ? std::string(dir) + "/" + name : name;
}

void snapshot_shown_dialog(Hwnd dlg) {
    const char* dir = snapshot_dir();
    // A dialog inside another (a tab page) is in the picture of the one that holds it.
    if (!dir || (window_style(dlg) & WS_CHILD)) return;
    char number[16];
    std::snprintf(number, sizeof number, "%03d", next_snapshot_number(dir));
    std::string path = std::string(dir) + "/" + number + "-" + file_part(window_text(dlg)) + ".png";
    std::string error;
    if (!save_window_snapshot(dlg, path, error)) agent_output("lumivane user agent: " + error + "\n");
}

}  // namespace ui
