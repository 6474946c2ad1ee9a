// The identity record of the product the library serves.
#pragma once

#include <string>

struct cl_application_data {
    std::string product_name = "Lumivane";
    std::string application_name;             // names the user's folders
    std::string relative_application_folder;  // holds "appl", relative to the library's folder
    std::string application_folder;           // the application folder once found
    std::string developer_folder;
    std::string version;
    std::string vendor = "Brightwold Systems";
    std::string host_version;
};

cl_application_data& current_application();
