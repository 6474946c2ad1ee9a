// Previews of high-dynamic-range images (".hdr"), which no image class here reads: the
// renderer's batch program converts the source into a PNG once ("HDRI Images" below the
// maker's application-data folder), and a 24-bit preview twice as wide as high is kept
// beside it ("HDRI Thumbnails") and loaded instead of the source from then on.
//
// Validity compares modification times in whole minutes (a birth time cannot be set on
// Linux). Both forms need a preview made at least a minute after the library's build time;
// the kit form (image boxes, cl_ximage) also needs a preview not a whole minute older than
// the source and no file "BWS_REMAKE_THUMBNAILS" in the temporary folder; the fast form
// (cl_fast_image) needs a preview at least a minute newer than the source. Sources of the
// same name in different folders share the file names, so the source's path is recorded
// beside the preview and a different path makes the preview anew.
#pragma once

#include <string>

class cl_ximage;
class cl_fast_image;

// True when the image holds the preview (also when a cached preview would not load);
// false when the conversion did not start, did not finish or produced no picture.
bool convert_hdr_to_image(const std::string& source, cl_ximage& image);
bool convert_hdr_to_image(const std::string& source, cl_fast_image& image);
// The same with another batch program.
bool convert_hdr_to_image(const std::string& source, cl_ximage& image, const std::string& batch_program);
bool convert_hdr_to_image(const std::string& source, cl_fast_image& image, const std::string& batch_program);
