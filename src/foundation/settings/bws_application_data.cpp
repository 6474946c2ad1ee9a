/*
 * Builds the product identity records. current_application holds the active record, first named
 * after the library itself; application_table fills its 34 slots on first use from a fixed list,
 * each row starting from the constructor's defaults, optionally the vendor defaults, then its own
 * columns and the per-number overrides. Selecting a row by number or product name copies it over
 * the active record through the assignment that keeps the host version. The build date constants
 * give the build code, which also serves as the version, and the build time.
 */
#include "foundation/settings/bws_application_data.h"

#include <cctype>

#include "foundation/trace/bws_trace.h"

namespace {

const char maker_vendor[] = "Brightwold Systems";
const char maker_web_address[] = "www.brightwold.com";
const char maker_copyright[] = "Copyright (c) 2003-2017 Brightwold Systems";

// This build: 2017-10-06, suffix "w".
const int build_year = 2017, build_month = 10, build_day = 6;
const char build_suffix[] = "w";

}  // namespace

cl_application_data::cl_application_data()
    : vendor(maker_vendor), web_address(maker_web_address), logo("bw_logo.png"), release_code("11"),
      copyright(maker_copyright) {}

// The target's host version survives, so selecting a table row into the active record leaves the
// host version it already held; the copy constructor, by contrast, copies it.
cl_application_data& cl_application_data::operator=(const cl_application_data& other) {
    if (this == &other) return *this;
    std::string kept_host_version = host_version;
    appl_number = other.appl_number;
    product_name = other.product_name;
    application_name = other.application_name;
    relative_application_folder = other.relative_application_folder;
    application_folder = other.application_folder;
    developer_folder = other.developer_folder;
    version = other.version;
    version_date = other.version_date;
    build = other.build;
    extension = other.extension;
    vendor = other.vendor;
    web_address = other.web_address;
    logo = other.logo;
    setup_tabs_dialog = other.setup_tabs_dialog;
    product_code = other.product_code;
    release_code = other.release_code;
    copyright = other.copyright;
    host_version = kept_host_version;
    return *this;
}

// Besides the constructor's vendor and web address, this adds the setup dialog; rows without
// vendor defaults keep an empty one unless their number sets it.
void set_vendor_defaults(cl_application_data& record) {
    record.vendor = maker_vendor;
    record.web_address = maker_web_address;
    record.setup_tabs_dialog = "vistrel_setup_tabs";
}

// Made once, on first call, with appl_number 0 and the library's own product name; table
// selections later copy over it.
cl_application_data& current_application() {
    // Until start-up writes the whole identity, the library answers to its own name.
    static cl_application_data record = [] {
        cl_application_data own;
        own.product_name = get_product_name();
        return own;
    }();
    return record;
}

cl_application_table& application_table() {
    static cl_application_table table;
    return table;
}

// ---- the product rows

namespace {

struct product_row {
    int number;
    bool vendor_defaults;
    const char* product_name;
    const char* application_name;
    const char* relative_folder;
    const char* developer_folder;
    const char* product_code;
};

// ORDER MATTERS: rows are filled in this order.
const product_row product_rows[] = {
    {3, true, "Vistrel_Qor", "Vistrel", "..\\", "Vistrel_qor\\pldll_debug", "VS"},
    {4, true, "Ondrith", "Ondrith", "..\\", "Vistrel_qor\\pldll_debug", "OD"},
    {5, true, "QorRender for AutoCAD", "QorRender_for_AutoCAD", "..\\BWS_Support\\", "Vistrel_qor\\pldll_debug", "kd"},
    {6, true, "Pellucor Qor for Revit", "PlRevit", "", "Vistrel_Qor\\pldll_debug", "kh"},
    {11, true, "DeRuzor", "DeRuzor", "", "DeRuzor\\bwt_debug", "wvm"},
    {12, true, "QorRender SketchUp Import", "QorRender_SketchUp_Import", "..\\BWS_Support\\",
     "QorRender_SketchUp_Import\\BWS_Support", "kf"},
    {13, true, "Roomwright", "Roomwright", "", "Roomwright\\bw_debug", "rmw"},
    {14, true, "VeDuzAzed", "VeDuzAzed", "", "bw_debug", "jy"},
    {18, false, "Mirlo", "Mirlo", "", "Mirlo\\bw_debug", "gq"},
    {19, false, "BWS 3D PDF", "BWS 3D PDF", "", "3D_pdf\\appl_3D_PDF", "bwr"},
    {22, false, "Plinthly 5D", "Plinthly_5D", "", "Roomwright\\bw_debug", "pn5"},
    {23, true, "Draftmoor", "Vistrel", "..\\", "Vistrel_qor\\pldll_debug", "VS"},
    {24, false, "Quennet", "Quennet", "", "", "hnr"},
    {27, true, "Cobaltine", "Kbln", "..\\", "Vistrel_qor\\pldll_debug", "KBX"},
    {30, false, "QorRender for BricsCAD", "BricsCAD_QorRender", "", "Vistrel_qor\\pldll_debug", "hnr"},
    {31, false, "ZWCAD Render", "ZWCAD_QorRender", "", "Vistrel_qor\\pldll_debug", "hnz"},
    {32, true, "Kestrine Renderer", "Kestrine", "..\\", "Vistrel_qor\\pldll_debug", "KS"},
    {33, true, "Tessarin Render", "Ondrith", "..\\", "Vistrel_qor\\pldll_debug", "OD"},
};

// What a row sets beyond the common columns.
void apply_row_specifics(cl_application_data& r) {
    // Keyed by appl_number, so it must run after the row's number is set; numbers without a case
    // keep what the common columns and defaults gave.
    switch (r.appl_number) {
    case 4: r.web_address = "www.ondrith.com"; break;
    case 5: r.web_address = "www.qorrender.com/autocad"; break;
    case 6: r.web_address = "www.pellucor.com"; break;
    case 11: r.release_code = "10"; break;
    case 12: r.web_address = "www.qorrender.com/sketchup-import"; break;
    case 18:
        r.vendor = "Tarnwick";
        r.web_address = "www.tarnwick.com/mirlo";
        r.release_code = "10";
        break;
    case 22:
        r.vendor = "Plinthly Limited";
        r.web_address = "www.plinthly5d.com";
        r.copyright = "Copyright (c) 2017 Plinthly Limited";
        break;
    case 24:
        r.vendor = "Tarnwick";
        r.setup_tabs_dialog = "quennet_setup_tabs";
        r.web_address = "www.tarnwick.com/quennet";
        r.copyright = "Copyright (c) 2017 Tarnwick";
        break;
    case 27: r.copyright = "Copyright (c) 2017 Cobaltine"; break;
    case 30:
    case 31:
        // Rows 30 and 31 skip the vendor defaults, so their setup dialog is set here.
        r.setup_tabs_dialog = "vistrel_setup_tabs";
        r.web_address = maker_web_address;
        r.copyright = "Copyright (c) 2011-2017 Brightwold Systems, QorRender for CAD";
        break;
    case 32:
        r.logo = "KestrineRender_logo_187.png";
        r.copyright = "Copyright (c) 2017 Kestrine";
        break;
    case 33: r.web_address = "www.tessarin.com"; break;
    default: break;
    }
}

}  // namespace

// Sets filled_ first and rebuilds each listed row from a fresh record; slots no row lists stay
// default records with number 0 and an empty product name. Each row takes the library's build code
// as both version and build.
void cl_application_table::fill_table() {
    filled_ = true;
    for (const product_row& row : product_rows) {
        cl_application_data record;
        if (row.vendor_defaults) set_vendor_defaults(record);
        record.appl_number = row.number;
        record.product_name = row.product_name;
        record.application_name = row.application_name;
        record.relative_application_folder = row.relative_folder;
        record.developer_folder = row.developer_folder;
        record.product_code = row.product_code;
        record.version = get_version_string();
        record.build = get_build_code();
        apply_row_specifics(record);
        // The row number is the array index, unchecked, so each number must stay below row_count
        // (34); a later row with the same number would replace an earlier one.
        rows_[static_cast<size_t>(row.number)] = record;
    }
}

void cl_application_table::ensure_filled() {
    if (!filled_) fill_table();
}

bool cl_application_table::get_application_data(int row) {
    ensure_filled();
    // Asking for the active number copies nothing; the start-up record has number 0, so row 0 does
    // nothing until another row is chosen.
    if (row == current_application().appl_number) return true;
    // The unsigned cast sends negative rows out of range, e.g. -1 fails the test; an in-range slot
    // that no product fills still copies a blank record and answers true.
    if (static_cast<unsigned>(row) < static_cast<unsigned>(row_count)) {
        current_application() = rows_[static_cast<size_t>(row)];
        return true;
    }
    BWS_TRACE("cl_application_table::get_application_data", TRACE_KIND_DEBUG_ERROR)("appl_number out of range: %d", row);
    return false;
}

bool cl_application_table::select_application_by_name(const std::string& name, bool report) {
    ensure_filled();
    // The active name matches first, so the library's own name answers true before any search; the
    // search starts at row 1 and the first row with that name wins.
    if (name == current_application().product_name) return true;
    for (int n = 1; n < row_count; ++n)
        if (rows_[static_cast<size_t>(n)].product_name == name) return get_application_data(n);
    if (report)
        BWS_TRACE("cl_application_table::select_application_by_name", TRACE_KIND_ERROR)(
            "Cannot find application_data for: %s", name);
    return false;
}

// ---- the library's own build identity

std::string get_build_code() {
    // Year minus 1936 as a character, the month as a letter from 'A', the two-digit day and the
    // suffix: 2017-10-06 gives 'Q' (117 - 36 = 81), 'J', "06" and "w", i.e. "QJ06w";
    // get_version_date reads it back.
    return format_text("%c%c%02d%s", static_cast<char>(build_year - 1900 - 36), static_cast<char>('A' + build_month - 1),
                       build_day, build_suffix);
}

std::string get_version_string() { return get_build_code(); }

std::string get_product_name() { return "Lumivane"; }

// Local time 01:01:01 on the build day; tm_isdst -1 lets mktime decide daylight saving, and a
// failed conversion gives -1.
std::time_t get_build_time() {
    std::tm when{};
    when.tm_year = build_year - 1900;
    when.tm_mon = build_month - 1;
    when.tm_mday = build_day;
    when.tm_hour = 1;
    when.tm_min = 1;
    when.tm_sec = 1;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

std::string make_upper(std::string text) {
    // The unsigned char cast keeps toupper defined for bytes above 127; the result follows the
    // current C locale.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
