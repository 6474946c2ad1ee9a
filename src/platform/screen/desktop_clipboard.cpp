/*
 * Copies text to the desktop clipboard and reads it back through SDL.
 */
#include "platform/screen/desktop_clipboard.h"

#include <SDL.h>

namespace ui::screen_detail {

bool desktop_clipboard::set_text(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::optional<std::string> desktop_clipboard::text() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* held = SDL_GetClipboardText();
    // A null answer from SDL reads as empty text, and SDL's copy is freed once it has been copied.
    std::string out = held ? held : "";
    SDL_free(held);
    return out;
}

}  // namespace ui::screen_detail
