/*
 * Keeps each html view window's document in an html_model and paints it as plain text.
 * html_view_proc hands painting to painted_control_proc, which draws html_plain_text of the
 * document word-wrapped inside the client area. html_plain_text reads the markup once from start
 * to end: it skips tags, turns the listed block tags into line ends, drops script and style
 * content, decodes short entities and folds white space. set_document_html and document_html check
 * the window's class before they touch its model.
 */
#include <cctype>

#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/html_view.h"
#include "platform/win/core/control_list_model.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"
#include "platform/win/core/standard_classes.h"

namespace ui {
namespace {

struct html_model : detail::class_data {
    std::string document;
};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The tag's name without '/' and attributes.
std::string tag_name(const std::string& tag) {
    // Leading slashes and blanks are skipped, so "/DIV class=x" gives start 1 and end 4, which
    // reads as "div".
    size_t start = tag.find_first_not_of("/ ");
    if (start == std::string::npos) return {};
    size_t end = tag.find_first_of(" \t\r\n/>", start);
    return lower(tag.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

bool breaks_line(const std::string& name) {
    static const char* const names[] = {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "table", "ul", "ol"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

void append_entity(std::string& out, const std::string& entity) {
    static const struct {
        const char* name;
        const char* text;
    } entities[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (const auto& e : entities)
        if (entity == e.name) {
            out += e.text;
            return;
        }
    // An entity that is not listed is kept as written, with its '&' and ';'.
    out += "&" + entity + ";";
}

void paint(Hwnd hwnd, gfx::draw_context& dc, const html_model& m) {
    Rect r = client_rect(hwnd);
    dc.fill_rect(r, prepare_control_colors(hwnd, dc, WM_CTLCOLORSTATIC, sys_color(COLOR_WINDOW)));
    // The text sits 4 pixels in from each side of the background.
    r = r.inflate(-4, -4);
    dc.draw_text(r, html_plain_text(m.document), gfx::DT_NOPREFIX | gfx::DT_WORDBREAK);
}

}  // namespace

std::string html_plain_text(const std::string& html) {
    std::string out;
    bool in_skipped = false;  // inside <script> or <style>
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const size_t end = html.find('>', i);
            // A '<' with no '>' after it takes the rest of the text as its tag, and the step below
            // ends the scan.
            const std::string tag = html.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            const std::string name = tag_name(tag);
            const bool closing = !tag.empty() && tag[0] == '/';
            // An opening tag sets the flag and a closing one clears it, without counting nesting.
            // The tag branch runs before the in_skipped check, so "</script>" is still seen while
            // skipping.
            if (name == "script" || name == "style") in_skipped = !closing;
            // Only one line end goes in, and any blank before it is dropped, so "a <br><br>b"
            // reads "a\nb".
            if (breaks_line(name) && !out.empty() && out.back() != '\n') {
                if (out.back() == ' ') out.pop_back();
                out += '\n';
            }
            i = end == std::string::npos ? html.size() : end + 1;
            continue;
        }
        if (in_skipped) {
            ++i;
            continue;
        }
        if (html[i] == '&') {
            const size_t end = html.find(';', i);
            // The name must end with ';' within 8 bytes of the '&'; otherwise the '&' is kept as
            // an ordinary character. For example, "&amp;" has end - i equal to 4.
            if (end != std::string::npos && end - i <= 8) {
                append_entity(out, html.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
        }
        const char c = html[i++];
        // White space runs read as one blank, none at the start of a line.
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
            continue;
        }
        out += c;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

Lresult html_view_proc(Hwnd hwnd, unsigned msg, Wparam w, Lparam l) {
    return painted_control_proc(hwnd, msg, w, l, paint, control_model<html_model>(hwnd));
}

bool set_document_html(Hwnd hwnd, const std::string& html) {
    // The class name is compared ignoring case.
    if (!is_window(hwnd) || !same_text_ignoring_case(class_name(hwnd), HTMLVIEW_CLASS)) return false;
    control_model<html_model>(hwnd).document = html;
    return true;
}

std::string document_html(Hwnd hwnd) {
    if (!is_window(hwnd) || !same_text_ignoring_case(class_name(hwnd), HTMLVIEW_CLASS)) return {};
    return control_model<html_model>(hwnd).document;
}

}  // namespace ui
