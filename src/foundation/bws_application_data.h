// The identity record of the product the library serves.
#pragma once

#include <string>

struct cl_application_data {
    std::string product_name = "Lumivane";
    std::string developer_folder;
};

cl_application_data& current_application();
