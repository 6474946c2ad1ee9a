// An image list behind its handle: pictures of one size (image_lists.h makes and draws them).
#pragma once

#include <vector>

#include "platform/gfx/raster.h"

namespace ui::detail {

struct image_list_record {
    int cx = 0, cy = 0;
    unsigned flags = 0;
    std::vector<gfx::raster> pictures;
};

}  // namespace ui::detail
