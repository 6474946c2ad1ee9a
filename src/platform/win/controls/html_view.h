// The html view that the html editing control hosts: it keeps the document it was given
// and, having no browser engine, paints the document's text without its markup.
#pragma once

#include <string>

#include "platform/win/core/window_system.h"

namespace ui {

constexpr const char* HTMLVIEW_CLASS = "Shell Embedding";
constexpr const char* RICHEDIT_CLASS = "RichEdit20A";

// Replaces the document (the set-document-HTML operation); false for a window that is not
// an html view.
bool set_document_html(Hwnd hwnd, const std::string& html);
std::string document_html(Hwnd hwnd);
// The text of an html document as it reads: tags dropped, line and paragraph ends as
// line ends, the common character entities decoded.
std::string html_plain_text(const std::string& html);

}  // namespace ui
