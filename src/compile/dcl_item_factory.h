// The item factory: the class of item each control kind is made as.
#pragma once

#include <memory>
#include <string>

class cl_dialog_item;

std::unique_ptr<cl_dialog_item> make_dialog_item(int kind, const std::string& name, cl_dialog_item* parent);
