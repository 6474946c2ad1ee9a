// Fitting a rectangle to the aspect ratio of another, as image boxes draw pictures.
#pragma once

#include <string>

// The Windows RECT: left, top, right, bottom.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Shrinks target to the aspect ratio of source: a wider target is centred horizontally
// (kept at its left edge when alignment is exactly "left"), a taller one always centred
// vertically. False when the source has no width or height, or the ratios are equal.
bool fit_rect_to_aspect_ratio(RECT& target, const RECT& source, const std::string& alignment);
