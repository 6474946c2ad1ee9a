/*
 * Tests the dialog image box. It covers how picture names resolve to files in application folders
 * and the user's document folder, which names are refused, and how files are loaded, decoded
 * lazily and recoloured. It also covers how pictures with alpha are laid over a display colour.
 * The image_box_test fixture sets a known button face and alpha display colour, switches the
 * current application to product code pr, and writes small pictures into the scratch home before
 * each test. Each test loads ab_images and inspects its boxes' shown and loaded images or renders
 * their windows.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include "dcl/dcl_keywords.h"
#include "dialog_fixture.h"
#include "dialogs/dlg_image_box.h"
#include "foundation/files/bws_folders.h"
#include "foundation/settings/bws_application_data.h"
#include "foundation/trace/bws_trace_sinks.h"
#include "imaging/bws_fast_image.h"
#include "picture_files.h"
#include "platform/sys/file_calls.h"
#include "platform/win/core/metrics.h"
#include "platform/win/core/painting.h"

namespace {

// COLORREF keeps red in the low byte, so red is 0x0000FF and blue is 0xFF0000.
constexpr COLORREF red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000, grey = 0xC0C0C0;
constexpr COLORREF face = 0xC8D0D4;   // a button face that is not the pictures' grey
// The colour that transparent pixels are laid over. It is stored in calpha_display_color during
// set-up.
constexpr COLORREF shown_under_alpha = 0x804020;

// Pictures are written into the scratch application folder when a test needs them.
class image_box_test : public dialog_test {
protected:
    void SetUp() override {
        dialog_test::SetUp();
        ui::set_sys_color(ui::COLOR_BTNFACE, face);
        set_global_COLORREF("calpha_display_color", shown_under_alpha);
        // The current application data is saved before it is changed and restored in TearDown, so
        // later tests see it unchanged.
        saved_application_ = current_application();
        current_application().product_code = "pr";
        current_application().application_name = "Sampler";
        // The two red.png files differ: green under pr and red under ab. So the middle colour a
        // name loads tells which folder it resolved to.
        write_flat_picture(home_.file("appl/ab/images/red.png"), red);
        write_flat_picture(home_.file("appl/pr/images/red.png"), green);
        write_flat_picture(home_.file("appl/ab/images/only_ab.png"), red);
        write_flat_picture(home_.file("appl/cd/images/blue.png"), blue);
        write_flat_picture(home_.file("appl/x/images/one.png"), green);
        write_flat_picture(home_.file("appl/comm/images/dropdown.png"), blue);
        write_flat_picture(home_.file("Documents/Sampler/pics/doc.png"), blue);
        write_flat_picture(home_.file("Documents/Sampler/top.png"), green);
        write_flat_picture(home_.file("elsewhere/abs.png"), blue);
        write_framed(home_.file("appl/ab/images/framed.png"));
        write_alpha(home_.file("appl/ab/images/alpha.png"));
    }
    void TearDown() override {
        current_application() = saved_application_;
        dialog_test::TearDown();
    }

    // A red square in a grey border: the grey is the background the buttons recolour.
    static void write_framed(const std::string& path) {
        cl_ximage image;
        ASSERT_TRUE(image.Create(12, 12, 24));
        image.fill_rect_color(0, 0, 12, 12, grey);
        image.fill_rect_color(4, 4, 8, 8, red);
        save_picture(image, path);
    }
    // Three red bands of 10 x 10 pixels: transparent, alpha 100, opaque.
    static void write_alpha(const std::string& path) {
        cl_ximage image;
        ASSERT_TRUE(image.Create(30, 10, 24));
        image.fill_rect_color(0, 0, 30, 10, red);
        // Alpha is set only for x below 20: 0 in the first band and 100 in the second. The third
        // band keeps what AlphaCreate gave it, which the alpha tests read as opaque.
        image.AlphaCreate();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) image.AlphaSet(x, y, x < 10 ? 0 : 100);
        save_picture(image, path);
    }

    // Uses EXPECT rather than ASSERT because the helper returns a value. Callers assert that the
    // result is not null.
    cl_dynamic_dialog* open_images() {
        cl_dynamic_dialog* dialog = dlg_load_dialog_or_sub("ab_images", 0, "", 1, 0, 0, true).dialog;
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static cl_image_box& box(cl_dynamic_dialog* dialog, const char* sid) {
        // Null for an sid that is not an image box. The failure is recorded with the sid.
        cl_image_box* found = get_image_box_control(*dialog, sid);
        EXPECT_NE(found, nullptr) << sid;
        return *found;
    }
    static COLORREF pixel(const gfx::raster& r, int x, int y) {
        // Rasters store blue first, so bytes 2, 1 and 0 give red, green and blue.
        const uint8_t* p = r.at(x, y);
        return gfx::rgb(p[2], p[1], p[0]);
    }

    cl_application_data saved_application_;
};

TEST_F(image_box_test, every_name_form_finds_its_picture) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    cl_image_box& named = box(dialog, "named");
    const std::string absolute = home_.file("elsewhere/abs.png");
    const struct {
        std::string name;
        bool found;
        COLORREF color;
    } cases[] = {
        {"red.png", true, green},        // the current product's images before the dialog's
        {"only_ab.png", true, red},      // then the dialog's application
        {"cd:blue.png", true, blue},     // an application code and a name
        {"x:one.png", false, 0},         // a colon second is a drive, not a code: no application x
        {":one.png", false, 0},          // nor a colon first
        {"pics::doc.png", true, blue},   // a folder below the user's document folder
        {"::top.png", true, green},      // the document folder itself
        {absolute, true, blue},          // a full path is loaded as it is
        {"dropdown.png", true, blue},    // the common application last
        {"missing.png", false, 0},
        {"cd:missing.png", false, 0},
    };
    // All rows load into the same box in turn. A missing name leaves the box with no picture
    // rather than the previous one, and only found rows compare the middle colour.
    for (const auto& c : cases) {
        EXPECT_EQ(named.load_from_abbreviated_name(c.name), c.found) << c.name;
        ASSERT_EQ(named.shown_image().IsValid(), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(middle_color(named.loaded_image()), c.color) << c.name;
        }
    }
}

// Names that climb out of their folder below the user's documents: each picture exists, so
// only the refusal keeps it out; the box stays empty and the report names the parts.
TEST_F(image_box_test, document_names_that_leave_their_folder_are_refused) {
    using namespace std::string_literals;
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    cl_image_box& named = box(dialog, "named");
    std::vector<std::string> refusals;
    // Traces are turned on for release builds too, and caught by a debugger sink that keeps only
    // the refusal lines.
    trace_settings.show_traces_in_release = true;
    trace_sinks().debugger = [&](const std::string& line) {
        if (line.find("Image name refused") != std::string::npos) refusals.push_back(line);
    };
    // The report gives the part after the double colon, then the folder before it in parentheses:
    // pics::../top.png reports ../top.png (pics). Climbs written with backslashes are refused as
    // well. The s literal keeps the NUL inside the string, and the report writes it as \0.
    const struct {
        std::string name, report;
    } cases[] = {
        {"pics::../top.png", "leaves the document folder: ../top.png (pics)"},
        {"::../../elsewhere/abs.png", "leaves the document folder: ../../elsewhere/abs.png ()"},
        {"..::../elsewhere/abs.png", "leaves the document folder: ../elsewhere/abs.png (..)"},
        {"pics::..\\..\\..\\elsewhere\\abs.png", "leaves the document folder: ..\\..\\..\\elsewhere\\abs.png (pics)"},
        {"pics::doc.png\0.txt"s, "holds a NUL byte: doc.png\\0.txt (pics)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first loads ::top.png so that the box holds a picture. The refused name must
        // clear both images, still return true, and trace exactly one refusal.
        named.load_from_abbreviated_name("::top.png");
        ASSERT_TRUE(named.shown_image().IsValid());
        refusals.clear();
        EXPECT_TRUE(named.load_from_abbreviated_name(c.name));
        EXPECT_FALSE(named.shown_image().IsValid());
        EXPECT_FALSE(named.loaded_image().IsValid());
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_NE(refusals[0].find("REPORT: Image name refused, it " + c.report), std::string::npos) << refusals[0];
    }
    trace_sinks().debugger = nullptr;
    trace_settings.show_traces_in_release = false;
    // A leading separator stays below the folder.
    EXPECT_TRUE(named.load_from_abbreviated_name("::/top.png"));
    EXPECT_EQ(middle_color(named.loaded_image()), green);
}

TEST_F(image_box_test, the_start_picture_comes_from_the_variable_before_the_image_name) {
    set_global_String("sab_picture", "cd:blue.png");
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    // bound takes sab_picture, cd:blue.png. named shows its own red.png, found under pr and so
    // green. unnamed shows nothing.
    EXPECT_EQ(middle_color(box(dialog, "bound").shown_image()), blue);
    EXPECT_EQ(middle_color(box(dialog, "named").shown_image()), green);
    EXPECT_EQ(middle_color(box(dialog, "menu").shown_image()), blue);  // a cmenu shows dropdown.png
    EXPECT_FALSE(box(dialog, "unnamed").shown_image().IsValid());
}

TEST_F(image_box_test, a_file_that_does_not_load_leaves_the_box_empty_and_says_so) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    cl_image_box& named = box(dialog, "named");
    ASSERT_TRUE(named.shown_image().IsValid());
    const std::string broken = home_.file("broken.png");
    // The dialog's DCL text copied under a .png name is a file that is not a picture. load_image
    // still returns true, but both images stay empty and image_file keeps the path.
    std::filesystem::copy_file(home_.file("appl/ab/dcl/ab_images.dcl"), broken);
    EXPECT_TRUE(named.load_image(broken));
    EXPECT_FALSE(named.shown_image().IsValid());
    EXPECT_FALSE(named.loaded_image().IsValid());
    EXPECT_EQ(named.image_file, broken);
}

// A picture file whose header reads is decoded when its picture is first needed: rows
// damaged further down are reported then, and not at all when another picture took its
// place before.
TEST_F(image_box_test, a_file_is_decoded_when_its_picture_is_first_needed) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    cl_image_box& named = box(dialog, "named");
    const std::string damaged = home_.file("damaged.png");
    write_flat_picture(damaged, blue);
    std::string bytes;
    {
        std::ifstream in(damaged, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[bytes.size() - 13] ^= 1;  // the checksum of the last data
    std::ofstream(damaged, std::ios::binary) << bytes;
    const std::string report = "Could not load image: " + damaged;
    int reported = 0;
    const bool shown_before = trace_settings.show_traces_in_release;
    trace_settings.show_traces_in_release = true;
    // Counts the trace lines that carry the load report for the damaged file.
    trace_sinks().debugger = [&](const std::string& line) { reported += line.find(report) != std::string::npos; };

    // The load reads only the header, so nothing is reported. Showing taken pixels in place of the
    // pending file leaves nothing shown. The damaged rows are never decoded, so still no report
    // comes.
    EXPECT_TRUE(named.load_image(damaged));
    EXPECT_EQ(named.image_file, damaged);
    named.show_pixels(named.take_pixels(), false);
    EXPECT_FALSE(named.shown_image().IsValid());
    EXPECT_EQ(reported, 0);

    // The second load again reports nothing. Reading the loaded and shown images then decodes the
    // file, and between them the damage is reported exactly once.
    EXPECT_TRUE(named.load_image(damaged));
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(named.loaded_image().IsValid());
    EXPECT_FALSE(named.shown_image().IsValid());
    EXPECT_EQ(reported, 1);
    trace_settings.show_traces_in_release = shown_before;
}

// A JPEG 2000 file, whose header is read by decoding, is decoded once: when the box takes
// it. Its bytes are read once, but for the look at its first bytes that finds the format.
TEST_F(image_box_test, a_jpeg_2000_file_is_read_once) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    cl_image_box& named = box(dialog, "named");
    // The hooks below are captureless lambdas, so they reach the watched path, descriptor and byte
    // count only through statics. Each run resets them.
    static std::string watched;
    static int watched_fd;
    static size_t bytes_read;
    watched = home_.file("once.jp2"), watched_fd = -1, bytes_read = 0;
    write_flat_picture(watched, blue);
    const sys::file_calls saved = sys::file_calls_in_use();
    // open records the descriptor of the watched file, pread adds up the bytes read through it,
    // and close forgets it. So a later file given the same descriptor number is not counted.
    sys::file_calls_in_use().open = [](const char* path, int flags, mode_t mode) {
        const int fd = sys::system_file_calls().open(path, flags, mode);
        if (watched == path) watched_fd = fd;
        return fd;
    };
    sys::file_calls_in_use().pread = [](int fd, void* data, size_t size, off_t offset) {
        const ssize_t got = sys::system_file_calls().pread(fd, data, size, offset);
        if (fd == watched_fd && got > 0) bytes_read += static_cast<size_t>(got);
        return got;
    };
    sys::file_calls_in_use().close = [](int fd) {
        if (fd == watched_fd) watched_fd = -1;
        return sys::system_file_calls().close(fd);
    };
    EXPECT_TRUE(named.load_image(watched));
    EXPECT_EQ(middle_color(named.shown_image()), blue);
    // The normal file calls are put back right after the load and check.
    sys::file_calls_in_use() = saved;
    const size_t size = std::filesystem::file_size(watched);
    // The count must be at least the whole file and less than 64 bytes more. The format check's
    // look at the first bytes fits within that margin, while a second full read would at least
    // double the count.
    EXPECT_GE(bytes_read, size);
    EXPECT_LT(bytes_read, size + 64);
}

TEST_F(image_box_test, a_high_dynamic_range_file_shows_its_cached_preview) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    const std::string source = home_.file("photos/sky.HDR");
    std::filesystem::create_directories(home_.file("photos"));
    // The source holds only a Radiance header line. What is shown comes from the PNG preview in
    // HDRI Thumbnails, whose .source file holds the source's path.
    std::ofstream(source) << "#?RADIANCE";
    const std::string previews = get_bws_app_data_folder() + "/HDRI Thumbnails";
    write_flat_picture(previews + "/sky.png", blue);
    std::ofstream(previews + "/sky.source", std::ios::binary) << source;
    cl_image_box& named = box(dialog, "named");
    EXPECT_TRUE(named.load_image(source));
    ASSERT_TRUE(named.shown_image().IsValid());
    EXPECT_EQ(middle_color(named.shown_image()), blue);
}

TEST_F(image_box_test, buttons_recolour_their_grey_unless_told_not_to) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    cl_image_box& button = box(dialog, "button");
    cl_image_box& noswap = box(dialog, "noswap");
    // The shown image of button has its corner grey swapped for the button face, while the loaded
    // image keeps the grey. noswap keeps the grey in both. A later load_image into either box
    // follows the same rule.
    EXPECT_EQ(colorref_to_rgbquad(button.shown_image().GetPixelColor(0, 0)), face);
    EXPECT_EQ(colorref_to_rgbquad(button.loaded_image().GetPixelColor(0, 0)), grey);
    EXPECT_EQ(colorref_to_rgbquad(noswap.shown_image().GetPixelColor(0, 0)), grey);
    // A button's file loads are recoloured too.
    button.load_image(home_.file("appl/ab/images/framed.png"));
    EXPECT_EQ(colorref_to_rgbquad(button.shown_image().GetPixelColor(0, 0)), face);
    noswap.load_image(home_.file("appl/ab/images/framed.png"));
    EXPECT_EQ(colorref_to_rgbquad(noswap.shown_image().GetPixelColor(0, 0)), grey);
}

TEST_F(image_box_test, a_disabled_image_button_is_greyed_and_gets_its_colours_back) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    cl_image_box& button = box(dialog, "button");
    const ui::Rect c = ui::client_rect(button.hwnd());
    const int mx = c.width() / 2, my = c.height() / 2;

    gfx::raster enabled = ui::render_window(button.hwnd());
    EXPECT_EQ(pixel(enabled, mx, my), red);
    // The pixel at (4, 4) lies inside the frame. When enabled it shows the face colour, and when
    // disabled the button shadow colour. The disabled centre is a grey whose three channels are
    // equal. Enabling again restores red and the swapped face.
    EXPECT_EQ(pixel(enabled, 4, 4), face);  // inside the frame, beside the picture

    button.enable_item(false);
    gfx::raster disabled = ui::render_window(button.hwnd());
    const COLORREF greyed = pixel(disabled, mx, my);
    EXPECT_EQ(gfx::red_of(greyed), gfx::green_of(greyed));
    EXPECT_EQ(gfx::green_of(greyed), gfx::blue_of(greyed));
    EXPECT_NE(greyed, red);
    EXPECT_EQ(pixel(disabled, 4, 4), ui::sys_color(ui::COLOR_BTNSHADOW));

    button.enable_item(true);
    EXPECT_EQ(pixel(ui::render_window(button.hwnd()), mx, my), red);
    EXPECT_EQ(colorref_to_rgbquad(button.shown_image().GetPixelColor(0, 0)), face);
}

TEST_F(image_box_test, alpha_display_modes_lay_the_picture_over_the_display_colour) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    // Red at alpha 100 laid over 0x804020 gives each channel as display * 155 / 255 plus red * 100
    // / 255. For red that is (32 * 155 + 255 * 100) / 255 = 30460 / 255 = 119.
    const COLORREF blended = gfx::rgb((0x20 * 155 + 255 * 100) / 255, (0x40 * 155) / 255, (0x80 * 155) / 255);
    // The samples at x 5, 15 and 25 are the centres of the bands with alpha 0, 100 and opaque.
    // alpha_clear shows the display colour only at alpha 0. alpha_half also hides the band at 100.
    // alpha_off ignores alpha entirely.
    const struct {
        const char* sid;
        COLORREF clear, half, opaque;
    } cases[] = {
        {"alpha_blend", shown_under_alpha, blended, red},
        {"alpha_clear", shown_under_alpha, red, red},
        {"alpha_half", shown_under_alpha, shown_under_alpha, red},
        {"alpha_off", red, red, red},
    };
    for (const auto& c : cases) {
        const gfx::raster r = ui::render_window(box(dialog, c.sid).hwnd());
        EXPECT_EQ(pixel(r, 5, 5), c.clear) << c.sid;
        EXPECT_EQ(pixel(r, 15, 5), c.half) << c.sid;
        EXPECT_EQ(pixel(r, 25, 5), c.opaque) << c.sid;
    }
}

TEST_F(image_box_test, a_pixel_image_keeps_its_alpha_and_its_rows) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    cl_fast_image image;
    ASSERT_TRUE(image.create(30, 10, 32, gfx::dib_image::create_alpha_channel));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) {
            image.set_pixel(x, y, y < 5 ? red : blue);
            image.set_alpha(x, y, x < 10 ? 0 : 255);
        }
    // set_control_image gives 0 for an image box and -1 for load_blue. The 32-bit image keeps its
    // transparent band, and its red top rows stay at the top of the render.
    EXPECT_EQ(set_control_image(*dialog, "alpha_clear", image), 0);
    EXPECT_EQ(set_control_image(*dialog, "load_blue", image), -1);  // not an image box
    const gfx::raster r = ui::render_window(box(dialog, "alpha_clear").hwnd());
    EXPECT_EQ(pixel(r, 5, 2), shown_under_alpha);
    EXPECT_EQ(pixel(r, 25, 2), red);
    EXPECT_EQ(pixel(r, 25, 7), blue);

    cl_fast_image opaque;
    ASSERT_TRUE(opaque.create(30, 10, 24));
    for (int x = 0; x < 30; ++x) opaque.set_pixel(x, 0, green);
    // A 24-bit image replaces the alpha image. The box then has no alpha, and the source's row 0
    // is read at y 9 of the shown image.
    EXPECT_EQ(set_control_image(*dialog, "alpha_clear", opaque), 0);
    cl_image_box& shown = box(dialog, "alpha_clear");
    EXPECT_FALSE(shown.shown_image().AlphaIsValid());
    EXPECT_EQ(colorref_to_rgbquad(shown.shown_image().GetPixelColor(3, 9)), green);  // the top row
}

TEST_F(image_box_test, the_load_command_takes_a_name_or_the_bound_variable) {
    cl_dynamic_dialog* dialog = open_images();
    ASSERT_NE(dialog, nullptr);
    // click Blue loads a picture by name into named. From variable then loads whatever name
    // sab_picture holds into bound.
    play(dialog, "click Blue");
    EXPECT_EQ(middle_color(box(dialog, "named").shown_image()), blue);

    set_global_String("sab_picture", "only_ab.png");
    play(dialog, "click \"From variable\"");
    EXPECT_EQ(middle_color(box(dialog, "bound").shown_image()), red);

    // A box bound to no variable cannot take an empty name: the list stops there.
    play(dialog, "click Unbound");
    // The step that would count "after unbound" never runs, because the failing load ends the
    // command list.
    EXPECT_EQ(counts["after unbound"], 0);
    EXPECT_EQ(load_image_from_control(*dialog, "nothing", "ab", "red.png"), -1);
}

}  // namespace
