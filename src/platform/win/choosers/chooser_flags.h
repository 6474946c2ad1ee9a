// Flags of the file chooser record, with the numbers the Windows interface documents.
#pragma once

namespace ui {

constexpr unsigned OFN_HIDEREADONLY = 0x4, OFN_OVERWRITEPROMPT = 0x2, OFN_SHOWHELP = 0x10,
                   OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000;

}  // namespace ui
