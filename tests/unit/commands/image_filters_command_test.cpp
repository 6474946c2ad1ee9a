/*
 * Tests the dc_image_filters command on an editor dialog with an image box showing the picture at
 * sfilter_image_path, a status text, and a Go button that holds the commands. Before each test the
 * fixture writes a 3x3 picture and a settings dialog description. `run` opens the editor, plays
 * the user's steps against the windows the run opens, and records the status, one pixel and the
 * zoom before closing it. The filter history is shared state: it is reset around each test, and
 * its entries and index, with the brightness, contrast and saturation globals, decide what each
 * run makes. Later tests check that a picture kept from run to run equals one built from the file,
 * and that broken or huge files stop the list without a large memory cost.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include "declared_huge_pictures.h"
#include "dialog_commands_fixture.h"
#include "peak_memory.h"
#include "dialogs/dlg_image_box.h"
#include "imaging/bws_fast_image.h"
#include "imaging/bws_filter_history.h"
#include "platform/gfx/image_codec.h"
#include "platform/win/agent/user_script.h"

namespace {

class image_filters_command : public dialog_commands_test {
protected:
    void SetUp() override {
        dialog_commands_test::SetUp();
        // The history lives outside the dialogs, so it is emptied here and in TearDown; otherwise
        // entries left by one test would change the next.
        filter_history().reset();
        // 10 and 100 in turn: (0, 0) is 10, after a sharpening 0, then a blur 39.
        gfx::raster picture(3, 3);
        // Pixel i lies at (i % 3, i / 3), and all three of its first bytes get 10 for even i and
        // 100 for odd i, so the four corners and the centre are 10.
        for (int i = 0; i < 9; ++i) std::fill_n(picture.at(i % 3, i / 3), 3, static_cast<uint8_t>(i % 2 ? 100 : 10));
        photo = home_.file("photo.png");
        std::string error;
        EXPECT_TRUE(gfx::save_image(picture, photo, gfx::image_format::png, error)) << error;
        // The image box reads this global, so each editor shows photo unless a test points the
        // global elsewhere.
        global_variables().set_global_String("sfilter_image_path", photo);
        // The settings action shows lumivane_settings; the test that removes this file checks what
        // happens when it cannot be shown.
        std::filesystem::create_directories(home_.file("appl/lumivane/dcl"));
        std::ofstream(home_.file("appl/lumivane/dcl/lumivane_settings.dcl"))
            << "lumivane_settings : dialog { label = \"Settings\"; comm_ok_cancel; }\n";
    }
    void TearDown() override {
        filter_history().reset();
        dialog_commands_test::TearDown();
    }
    // The editor: its picture, its status line and the button "go" with `commands`.
    cl_dynamic_dialog* open_editor(const std::string& commands, const std::string& name = "ab_filters") {
        // The name is used both for the dialog and in its description, so a second editor with
        // another name can be open beside the first.
        return open_dialog(name,
                           name + " : dialog {\n"
                           "  label = \"Filters\"; modeless = 1;\n"
                           "  image_box { sid = \"sfilter_image_path\"; global = \"sfilter_image_path\"; width = 20; height = 6; }\n"
                           "  text { sid = \"filter_status\"; width = 60; }\n"
                           "  push_button { label = \"Go\"; sid = \"go\"; command { " +
                               commands + " } }\n  comm_ok_cancel;\n}\n");
    }
    // The user's steps come after the editor is open, so they reach the windows it opens.
    int run(const std::string& commands, const std::string& user_steps = {}) {
        cl_dynamic_dialog* dialog = open_editor(commands);
        // Installed after open_editor, so the steps go to windows the run opens rather than to the
        // editor itself; the agent lives until run returns.
        auto agent = ui::install_user_script(user_steps);
        const int answer = run_go(dialog);
        status = dialog->get_item_text("filter_status");
        cl_image_box* box = get_image_box_control(*dialog, "sfilter_image_path");
        // corner is -1 when there is no box or its loaded picture is invalid, which the
        // failing-file tests use to show that nothing half-made is shown; & 0xFF keeps the
        // colour's low byte.
        corner = box && box->loaded_image().IsValid() ? static_cast<int>(box->loaded_image().GetPixelColor(0, 2) & 0xFF) : -1;
        stretch = box ? box->data.stretch : -1;
        // The editor is destroyed before returning, so each run opens a new one and only the
        // history and the globals carry over.
        dialog->DestroyWindow();
        return answer;
    }
    static bool flag(const char* name) { return global_variables().get_global_bool(name, false); }

    std::string photo, status;
    int corner = -1;  // blue of the picture's top-left pixel
    double stretch = -1;
};

TEST_F(image_filters_command, history_actions_give_index_flags_status_and_picture) {
    struct step {
        const char* commands;
        std::vector<std::string> entries;
        int index;
        bool undo, redo;
        const char* status;
        int corner;
    };
    // Each step runs in a new editor, so the table tests only what the history carries between
    // runs. redo at the last entry and undo at the first change nothing; an add after an undo
    // drops the entries past the index, as Edge replaces Blur; an unknown action only rebuilds.
    // reset also undoes the brightness set just before it, while rebuild keeps the 60 and adds a
    // Brightness entry to the status.
    const step steps[] = {
        {"dc_image_filters(reset);", {}, 0, false, false, "Loading Image | Done ...", 10},
        {"dc_image_filters(add, \"Sharpen\");", {"Sharpen"}, 1, true, false, "Loading Image | Sharpen | Done ...", 0},
        {"dc_image_filters(add, Blur);", {"Sharpen", "Blur"}, 2, true, false, "Loading Image | Sharpen | Blur | Done ...", 39},
        {"dc_image_filters(redo);", {"Sharpen", "Blur"}, 2, true, false, "Loading Image | Sharpen | Blur | Done ...", 39},
        {"dc_image_filters(undo);", {"Sharpen", "Blur"}, 1, true, true, "Loading Image | Sharpen | Done ...", 0},
        {"dc_image_filters(redo);", {"Sharpen", "Blur"}, 2, true, false, "Loading Image | Sharpen | Blur | Done ...", 39},
        {"dc_image_filters(undo); dc_image_filters(undo);", {"Sharpen", "Blur"}, 0, false, true, "Loading Image | Done ...", 10},
        {"dc_image_filters(undo);", {"Sharpen", "Blur"}, 0, false, true, "Loading Image | Done ...", 10},
        {"dc_image_filters(redo); dc_image_filters(add, Edge);", {"Sharpen", "Edge"}, 2, true, false,
         "Loading Image | Sharpen | Edge | Done ...", 255},
        {"dc_image_filters(something);", {"Sharpen", "Edge"}, 2, true, false, "Loading Image | Sharpen | Edge | Done ...", 255},
        {"dc_set_global_int(ifilter_brightness, 60); dc_image_filters(reset); dc_image_filters();", {}, 0, false, false,
         "Loading Image | Done ...", 10},
        {"dc_set_global_int(ifilter_brightness, 60); dc_image_filters(rebuild);", {}, 0, false, false,
         "Loading Image | Brightness: 60 | Done ...", 61},
    };
    int n = 0;
    for (const step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++) + ": " + s.commands);
        EXPECT_EQ(run(s.commands), 0);
        EXPECT_EQ(filter_history().entries(), s.entries);
        EXPECT_EQ(filter_history().index(), s.index);
        // Undo is set while the index is above 0, and redo while it is below the number of
        // entries: index 1 of 2 sets both, index 0 of 0 sets neither.
        EXPECT_EQ(flag("bfilter_undo_enabled"), s.undo);
        EXPECT_EQ(flag("bfilter_redo_enabled"), s.redo);
        EXPECT_EQ(status, s.status);
        EXPECT_EQ(corner, s.corner);
    }
    for (const char* name : {"ifilter_brightness", "ifilter_contrast", "ifilter_saturation"})
        EXPECT_EQ(global_variables().get_global_int(name, false), 60 - 10 * (std::string(name) != "ifilter_brightness")) << name;
}

TEST_F(image_filters_command, zoom_and_a_picture_that_does_not_load) {
    EXPECT_EQ(run("dc_image_filters(zoom1);"), 0);
    EXPECT_FALSE(flag("bfilter_zoom_all"));
    // zoom1 clears bfilter_zoom_all and shows the picture at stretch 1.0; zoomall sets the flag
    // and the stretch becomes 0.0.
    EXPECT_EQ(stretch, 1.0);
    EXPECT_EQ(run("dc_image_filters(zoomall);"), 0);
    EXPECT_TRUE(flag("bfilter_zoom_all"));
    EXPECT_EQ(stretch, 0.0);

    global_variables().set_global_String("sfilter_image_path", home_.file("missing.png"));
    // With the file missing, the add stops the list with -1 and the status ends after "Loading
    // Image", yet no error is reported.
    EXPECT_EQ(run("dc_image_filters(add, Blur); dc_set_global_int(iab_after, 1);"), -1);
    EXPECT_EQ(status, "Loading Image ...");
    EXPECT_EQ(global_variables().get_global_int("iab_after", false), 0);
    EXPECT_TRUE(errors.empty()) << joined_errors();
}

TEST_F(image_filters_command, save_writes_the_filtered_picture_or_says_why_not) {
    const std::string saved = home_.file("filtered.bmp");
    // The chooser script gives the name for save; the status then lists the save and that name
    // instead of "Done".
    EXPECT_EQ(run("dc_image_filters(reset); dc_image_filters(add, Sharpen); dc_image_filters(save);", "choose " + saved), 0);
    EXPECT_EQ(status, "Loading Image | Sharpen | Saving Image: | " + saved + " ...");
    EXPECT_EQ(global_variables().get_global_String("scomm_filter_file_name", false), saved);
    gfx::raster written;
    std::string error;
    ASSERT_TRUE(gfx::load_image(saved, gfx::image_format::unknown, written, error)) << error;
    // Sharpen turns the 10 at (0, 0) into 0, as in the history table; (1, 0), first 100, becomes
    // 177.
    EXPECT_EQ(written.at(0, 0)[0], 0);
    EXPECT_EQ(written.at(1, 0)[0], 177);

    const std::string unwritable = home_.file("no/such/folder/out.png");
    // The path runs through folders that do not exist, so the save fails: the run answers -1, the
    // error names the path and no file is left behind.
    EXPECT_EQ(run("dc_image_filters(save);", "choose " + unwritable), -1);
    EXPECT_EQ(status, "Loading Image | Sharpen | Saving Image: | Not saved ...");
    EXPECT_NE(joined_errors().find("Could not save image: " + unwritable), std::string::npos) << joined_errors();
    EXPECT_FALSE(std::filesystem::exists(unwritable));

    // The chooser is cancelled: nothing is rebuilt and the list stops.
    EXPECT_EQ(run("dc_image_filters(save); dc_set_global_int(iab_after, 1);", "press Cancel"), -1);
    // The new editor's status stays empty because nothing was rebuilt.
    EXPECT_EQ(status, "");
    EXPECT_EQ(global_variables().get_global_int("iab_after", false), 0);
}

TEST_F(image_filters_command, settings_run_the_plugin_unless_cancelled) {
    // OK in the settings dialog leads to one call of the plug-in's rb_filter_save_image with no
    // arguments, and then the picture is rebuilt.
    EXPECT_EQ(run("dc_image_filters(reset); dc_image_filters(settings);", "click OK"), 0) << joined_errors();
    ASSERT_EQ(ruby_calls.size(), 1u);
    EXPECT_EQ(ruby_calls[0].method, "rb_filter_save_image");
    EXPECT_TRUE(ruby_calls[0].arguments.empty());
    EXPECT_EQ(status, "Loading Image | Done ...");

    // Cancel makes no further plug-in call, leaves the status empty and stops the list.
    EXPECT_EQ(run("dc_image_filters(settings);", "press Cancel"), -1);
    EXPECT_EQ(ruby_calls.size(), 1u);
    EXPECT_EQ(status, "");

    // A settings dialog that cannot be shown counts as cancelled.
    std::filesystem::remove(home_.file("appl/lumivane/dcl/lumivane_settings.dcl"));
    // No steps are given, because no settings dialog comes up to be answered.
    EXPECT_EQ(run("dc_image_filters(settings);"), -1);
    EXPECT_EQ(ruby_calls.size(), 1u);
}

TEST_F(image_filters_command, a_picture_that_fails_further_down_ends_as_one_that_does_not_load) {
    // Tall enough that rows were made before the file fails: its last checksum is wrong.
    gfx::raster picture(40, 300);
    // Each byte of row y is set to y cut to a byte, so rows 256 to 299 hold 0 to 43 again.
    for (int y = 0; y < 300; ++y) std::fill_n(picture.row(y), 160, static_cast<uint8_t>(y));
    std::string error;
    ASSERT_TRUE(gfx::save_image(picture, photo, gfx::image_format::png, error)) << error;
    std::vector<char> bytes;
    {
        std::ifstream in(photo, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The file is read whole, one bit is flipped 13 bytes before its end, and it is written back
    // at the same size over photo.
    bytes[bytes.size() - 13] ^= 1;
    std::ofstream(photo, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string saved = home_.file("saved.png");
    const struct {
        const char* commands;
        std::string user_steps;
    } cases[] = {
        {"dc_image_filters(add, Blur); dc_set_global_int(iab_after, 1);", ""},
        {"dc_image_filters(reset); dc_set_global_int(iab_after, 1);", ""},
        {"dc_image_filters(save); dc_set_global_int(iab_after, 1);", "choose " + saved},
    };
    // add, reset and save all end the same way on this file: -1, the status stopped at "Loading
    // Image", no picture in the box and no error report.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.commands, c.user_steps), -1) << c.commands;
        EXPECT_EQ(status, "Loading Image ...") << c.commands;
        EXPECT_EQ(corner, -1) << c.commands;  // no half-made picture is shown
        EXPECT_EQ(global_variables().get_global_int("iab_after", false), 0) << c.commands;
        // saved is never made, not even by the save case whose chooser names it.
        EXPECT_FALSE(std::filesystem::exists(saved)) << c.commands;
        EXPECT_TRUE(errors.empty()) << joined_errors();
    }
}

// The editor keeps one picture: what the box shows shares what it loaded, and a rebuild
// of the same size is made in the memory of the one before.
TEST_F(image_filters_command, the_box_holds_the_picture_once_in_the_same_memory) {
    // The tones are set to 50 and one Blur entry is added before the editor opens, so its first Go
    // runs the blur.
    for (const char* name : {"ifilter_brightness", "ifilter_contrast", "ifilter_saturation"}) global_variables().set_global_int(name, 50);
    filter_history().add("Blur");
    cl_dynamic_dialog* dialog = open_editor("dc_image_filters();");
    cl_image_box* box = get_image_box_control(*dialog, "sfilter_image_path");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(run_go(dialog), 0);
    // The address of the loaded picture's first row; the shown picture pointing there too means
    // the box shows the loaded one without a second copy.
    const uint8_t* memory = box->loaded_image().view().top;
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(box->shown_image().view().top, memory);
    // Two more rebuilds of the same size must reuse that memory for both pictures.
    for (int call = 0; call < 2; ++call) {
        ASSERT_EQ(run_go(dialog), 0);
        EXPECT_EQ(box->loaded_image().view().top, memory) << call;
        EXPECT_EQ(box->shown_image().view().top, memory) << call;
    }
    EXPECT_EQ(box->loaded_image().GetPixelColor(0, 2) & 0xFF, 30u);  // (5 x 10 + 10 + 100 + 100 + 10) / 9
    dialog->DestroyWindow();
}

// A picture with grain and alpha, so every step changes it and a kernel drops the alpha;
// tall enough for a kernel to run in bands of rows where there are processors for them.
void write_grainy_picture(const std::string& path, int seed) {
    gfx::raster picture(9, 23, true);
    // seed sets the start state, so each seed gives its own picture and the same seed gives the
    // same one again, which the written-back case relies on.
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 4; ++c) picture.at(x, y)[c] = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    std::string error;
    EXPECT_TRUE(gfx::save_image(picture, path, gfx::image_format::png, error)) << error;
}

// The inputs a rebuild reads: the three tone globals and the filter history in order.
struct editor_state {
    int brightness, contrast, saturation;
    std::vector<std::string> history;
};

// The history is reset before the adds, so it holds exactly state.history, with the index after
// its last entry.
void set_editor_state(const editor_state& state) {
    global_variables().set_global_int("ifilter_brightness", state.brightness);
    global_variables().set_global_int("ifilter_contrast", state.contrast);
    global_variables().set_global_int("ifilter_saturation", state.saturation);
    filter_history().reset();
    for (const std::string& filter : state.history) filter_history().add(filter);
}

// The box's picture as bytes, with its layout.
std::string picture_bytes(cl_image_box& box) {
    const gfx::pixel_view view = box.loaded_image().view();
    // The layout comes first, so pictures with the same bytes but another size, pixel size or
    // alpha do not compare equal.
    std::string bytes = std::to_string(view.width) + "x" + std::to_string(view.height) + "x" +
                        std::to_string(view.pixel_bytes) + (view.has_alpha ? " alpha:" : ":");
    // Each row is copied for width times pixel size, leaving out any padding up to stride, which
    // may differ between two pictures.
    for (int y = 0; y < view.height; ++y)
        bytes.append(reinterpret_cast<const char*>(view.top + y * view.stride),
                     static_cast<size_t>(view.width) * static_cast<size_t>(view.pixel_bytes));
    return bytes;
}

// An editor kept open carries its picture on from one rebuild to the next where it can; each
// picture and each saved file must equal what a freshly opened editor makes from the file.
TEST_F(image_filters_command, a_picture_carried_on_equals_one_rebuilt_from_the_file) {
    write_grainy_picture(photo, 1);
    const editor_state states[] = {
        {50, 50, 50, {}},
        {60, 70, 50, {}},                                   // tones on the file's picture
        {60, 70, 50, {"Gaussian 5x5"}},                     // a kernel: the alpha goes
        {60, 70, 50, {"Gaussian 5x5", "Gamma:2"}},
        {60, 70, 50, {"Gaussian 5x5", "Gamma:2", "Nothing", "Emboss"}},
        {60, 70, 50, {"Gaussian 5x5"}},                     // undone: from the file again
        {60, 70, 40, {"Gaussian 5x5"}},                     // saturation comes before the filters
        {60, 70, 40, {"Gaussian 5x5", "Sharpen"}},
        {50, 50, 50, {}},
        {50, 50, 50, {"Gamma"}},                            // gamma alone drops the alpha too
        {50, 50, 30, {"Gamma"}},
    };
    const std::string kept_file = home_.file("kept.png"), fresh_file = home_.file("fresh.png");
    // Reads a saved file back as its raw pixels plus whether it has alpha, so two saves are
    // compared by content, not by file bytes.
    auto saved_bytes = [](const std::string& file) {
        gfx::raster written;
        std::string error;
        EXPECT_TRUE(gfx::load_image(file, gfx::image_format::unknown, written, error)) << error;
        return std::string(reinterpret_cast<const char*>(written.row(0)), written.pixels.size()) +
               (written.has_alpha ? " alpha" : "");
    };
    // `kept` stays open across all the states, while `fresh` is opened for each state and
    // destroyed after it.
    cl_dynamic_dialog* kept = open_editor("dc_image_filters(save);");
    cl_image_box* kept_box = get_image_box_control(*kept, "sfilter_image_path");
    ASSERT_NE(kept_box, nullptr);
    int n = 0;
    for (const editor_state& state : states) {
        SCOPED_TRACE("state " + std::to_string(n++));
        set_editor_state(state);
        {
            // The script is scoped to this block, so it ends with its run before the fresh
            // editor's script is installed.
            auto agent = ui::install_user_script("choose " + kept_file);
            ASSERT_EQ(run_go(kept), 0);
        }
        const std::string kept_status = kept->get_item_text("filter_status");
        cl_dynamic_dialog* fresh = open_editor("dc_image_filters(save);", "ab_fresh_filters");
        {
            auto agent = ui::install_user_script("choose " + fresh_file);
            ASSERT_EQ(run_go(fresh), 0);
        }
        cl_image_box* fresh_box = get_image_box_control(*fresh, "sfilter_image_path");
        ASSERT_NE(fresh_box, nullptr);
        EXPECT_EQ(picture_bytes(*kept_box), picture_bytes(*fresh_box));
        EXPECT_EQ(saved_bytes(kept_file), saved_bytes(fresh_file));
        std::string fresh_status = fresh->get_item_text("filter_status");
        // The two status lines differ only in the saved file's name, so the fresh name is replaced
        // by the kept one before comparing.
        fresh_status.replace(fresh_status.find(fresh_file), fresh_file.size(), kept_file);
        EXPECT_EQ(kept_status, fresh_status);
        fresh->DestroyWindow();
    }
    kept->DestroyWindow();
}

// What the box shows is carried on only while it is what the editor made from the file as
// it is now: a file rewritten at once with a picture of the same size, or a picture put
// into the box by other means, is rebuilt from the file.
TEST_F(image_filters_command, a_changed_file_or_picture_is_rebuilt_from_the_file) {
    write_grainy_picture(photo, 1);
    set_editor_state({50, 50, 50, {"Blur"}});
    cl_dynamic_dialog* dialog = open_editor("dc_image_filters();");
    cl_image_box* box = get_image_box_control(*dialog, "sfilter_image_path");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(run_go(dialog), 0);
    // first is the blurred picture from the file as first written with seed 1; the last check
    // compares back to it.
    const std::string first = picture_bytes(*box);

    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"the file rewritten", [&] { write_grainy_picture(photo, 2); }},
        {"the file written back", [&] { write_grainy_picture(photo, 1); }},
        {"another picture in the box", [&] { box->load_image(home_.file("kept_out.png")); }},
        {"a pixel image in the box", [&] {
             cl_fast_image other;
             ASSERT_GE(other.Load(photo), 0);
             other.apply_filter("Sharpen");
             box->copy_from_fast_image(other);
         }},
    };
    // kept_out.png is written before the loop because the third change loads it into the box.
    write_grainy_picture(home_.file("kept_out.png"), 3);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        ASSERT_EQ(run_go(dialog), 0);
        cl_dynamic_dialog* fresh = open_editor("dc_image_filters();", "ab_fresh_filters");
        ASSERT_EQ(run_go(fresh), 0);
        EXPECT_EQ(picture_bytes(*box), picture_bytes(*get_image_box_control(*fresh, "sfilter_image_path")));
        fresh->DestroyWindow();
    }
    // The last change put a sharpened picture into the box, yet after Go the box shows the blurred
    // seed 1 picture again.
    EXPECT_EQ(picture_bytes(*box), first);
    dialog->DestroyWindow();
}

// A picture file whose data ends early costs what it held, in the editor and in an image
// box, though its header declares a picture of 363 MB.
TEST_F(image_filters_command, declared_huge_pictures_cost_only_the_rows_they_hold) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
    } files[] = {
        {"huge.png", [](const std::string& p) { declared_huge::write_png(p, false); }},
        {"huge_interlaced.png", [](const std::string& p) { declared_huge::write_png(p, true); }},
        {"huge.jpg", declared_huge::write_jpeg},
        {"huge.tif", declared_huge::write_tiff},
        {"huge.gif", [](const std::string& p) { declared_huge::write_gif(p, false); }},
        {"huge_interlaced.gif", [](const std::string& p) { declared_huge::write_gif(p, true); }},
        {"huge.tga", declared_huge::write_tga},
        {"huge.jp2", declared_huge::write_jp2},
    };
    // 64 MiB above the peak measured before each run, far below what the declared size would need.
    constexpr long added_limit_kib = 64 * 1024;
    for (const auto& f : files) {
        const std::string file = home_.file(f.name);
        f.write(file);
        // Each file is under 4 KiB, so any larger cost can only come from its declared size.
        EXPECT_LT(std::filesystem::file_size(file), 4096u) << f.name;
        global_variables().set_global_String("sfilter_image_path", file);

        // The peak is reset before each measurement so that an earlier run's peak does not hide
        // this one.
        reset_peak_memory();
        long before = peak_memory_kib();
        // The editor cannot load these files: the run answers -1 and the status stops after
        // "Loading Image".
        EXPECT_EQ(run("dc_image_filters();"), -1) << f.name;
        EXPECT_LT(peak_memory_kib() - before, added_limit_kib) << f.name << " in the editor";
        EXPECT_EQ(status, "Loading Image ...") << f.name;

        // A plain image box on the same global, outside the editor, is checked the same way.
        cl_dynamic_dialog* dialog = open_dialog("ab_huge",
                                                "ab_huge : dialog { label = \"Huge\"; modeless = 1;\n"
                                                "  image_box { sid = \"picture\"; global = \"sfilter_image_path\"; width = 20; height = 6; }\n"
                                                "  comm_ok_cancel;\n}\n");
        cl_image_box* box = get_image_box_control(*dialog, "picture");
        ASSERT_NE(box, nullptr);
        reset_peak_memory();
        before = peak_memory_kib();
        EXPECT_FALSE(box->shown_image().IsValid()) << f.name;  // drawing it decodes the file
        EXPECT_LT(peak_memory_kib() - before, added_limit_kib) << f.name << " in an image box";
        dialog->DestroyWindow();
    }
}

}  // namespace
