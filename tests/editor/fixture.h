// Small helpers shared by the editor's tests: a scratch directory, whole-file reads and
// writes, and finding forms and fields by what the operator sees.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/editorforms.h"
#include "frame/console.h"
#include "kit/formmodel.h"
#include "kit/keys.h"
#include "settings/settings.h"
#include "support/platform.h"

namespace rv::test {

struct ScratchDir {
    std::string path;   // ends in "/"
    ScratchDir() : path((makeFreshDirectory("velkcfg-test-") / "").string()) {}
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

inline std::string readWhole(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool present(const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
}

inline void writeWhole(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

inline const EditorForm& formTitled(const std::string& title) {
    for (const EditorForm& f : editorForms())
        if (title == f.title) return f;
    ADD_FAILURE() << "no form titled " << title;
    return editorForms().front();
}

// The field whose label starts with the text.
inline int fieldLabelled(const EditorForm& form, const std::string& labelStart) {
    for (std::size_t i = 0; i < form.fields.size(); ++i)
        if (std::string(form.fields[i].label).rfind(labelStart, 0) == 0) return static_cast<int>(i);
    ADD_FAILURE() << "no field labelled " << labelStart << " in " << form.title;
    return 0;
}

// Moves the cursor down to the field (it must be reachable without range errors).
inline void goToField(FormState& state, int field) {
    for (std::size_t n = 0; state.current != field && n < state.form.fields.size(); ++n)
        handleFormKey(state, kKeyDown);
}

// Types each character; returns what the last one did.
inline FormAction typeText(FormState& state, const std::string& text) {
    FormAction last = FormAction::Stay;
    for (char c : text) last = handleFormKey(state, static_cast<unsigned char>(c));
    return last;
}

// Reads a settings file through the batch programs' reader, its console line kept off the screen.
inline bool loadSettingsQuietly(Settings& read, const std::string& fileName) {
    std::FILE* quiet = rv::test::scratchStream();
    setConsoleTarget({quiet, false});
    const bool opened = loadSettings(read, fileName);
    setConsoleTarget({});
    std::fclose(quiet);
    return opened;
}

}  // namespace rv::test
