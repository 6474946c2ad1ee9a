/*
 * Assigns text while keeping the rule that an empty text owns no heap string.
 */
#include "dcl/dcl_text.h"

dcl_text& dcl_text::operator=(std::string_view text) {
    if (text.empty())
        text_.reset();
    else if (text_)
        text_->assign(text);
    else
        text_ = std::make_unique<std::string>(text);
    return *this;
}
