// The layer's stack of open popups, bottom to top (popups.h opens and closes them).
#pragma once

#include "platform/win/win_types.h"

namespace ui {

enum class popup_kind { tip, list, menu };

namespace detail {

struct popup_rec {
    Hwnd hwnd;
    popup_kind kind;
};

}  // namespace detail
}  // namespace ui
