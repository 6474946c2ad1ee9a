// Compiles dialogs of the scratch application folder into dialog objects, and shows the
// item tree as text.
#pragma once

#include <memory>
#include <string>

#include "commands/dlg_commands.h"
#include "compile/dlg_dialog_loader.h"
#include "dcl/dcl_data.h"
#include "dcl/dlg_command_table.h"
#include "dcl_fixture.h"
#include "dialogs/dyn_dialog.h"

class CompileTest : public DclTest {
protected:
    // The scanner knows commands through the command table, which start-up fills.
    void SetUp() override {
        DclTest::SetUp();
        if (!command_table().built) add_dialog_commands();
    }

    // Loads `name` into `dialog`; the application code is the name up to its first "_".
    // The answer of the compile.
    int load(const std::string& name, bool report = true) {
        const std::string code = name.substr(0, name.find('_'));
        dcl_moveable_defaults() = {};
        dialog = std::make_unique<cl_dynamic_dialog>(0, code, name);
        cl_dialog_loader loader(dialog.get());
        answer = loader.load_from_dcl(code, name, "", report);
        error_count = loader.error_count;
        return answer;
    }
    // Writes ab_test.dcl and loads ab_test.
    int compile(const std::string& text, const std::string& common = "") {
        write_common(common);
        write_dcl("ab_test.dcl", text);
        return load("ab_test");
    }

    cl_dialog_item& item(const std::string& sid) {
        cl_dialog_item* found = dialog->get_dialog_control(sid);
        if (!found) throw std::runtime_error("no item " + sid);
        return *found;
    }

    // "sid:x,y,w,h" of the layout of every item that is neither skipped nor a template
    // part, in creation order.
    std::string rectangles() const {
        std::string text;
        for (const auto& i : dialog->items()) {
            if (i->data.skip || !reaches_root(*i)) continue;
            const cl_item_layout& l = i->layout;
            text += (text.empty() ? "" : " ") + i->data.sid + ":" + std::to_string(l.x) + "," + std::to_string(l.y) +
                    "," + std::to_string(l.width) + "," + std::to_string(l.height);
        }
        return text;
    }
    bool reaches_root(const cl_dialog_item& i) const {
        const cl_dialog_item* up = &i;
        while (up->parent) up = up->parent;
        return up == &dialog->own_item;
    }

    std::unique_ptr<cl_dynamic_dialog> dialog;
    int answer = 0;
    int error_count = 0;
};
