/*
 * Builds a fresh on-disk project of three forms before each test and opens it in a TDesignDocument
 * over the global project and app state. SetUp clears those globals, writes the project through
 * WriteProject, keeps the written bytes and opens the file. TearDown destroys the document before
 * clearing the globals again. Named looks objects up by name in the open document's root.
 */
#pragma once

// A project folder on disk with three small forms, opened in a design document.

#include "app/AppState.h"
#include "designer/document/DesignDocument.h"
#include "model/Project.h"
#include "support/RecordingMessages.h"
#include "support/Samples.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vl::test {

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Project().ResetProject(false);
        // The globals outlive each test, so every test starts from default state with designer
        // mode on.
        AppState() = TAppState{};
        AppState().DesignerMode = true;
        ASSERT_TRUE(Dir.isValid());
        File = Dir.filePath("autorun.vlrprj").toStdString();
        WriteProject();
        // Original holds the file as written, before the document opens it.
        Original = ReadWholeFile(File);
        Doc = std::make_unique<TDesignDocument>(Project(), AppState(), Messages);
        ASSERT_TRUE(Doc->Open(File));
    }
    void TearDown() override {
        // The document goes first, while the project and state it was built on are still intact.
        Doc.reset();
        Project().ResetProject(false);
        AppState() = TAppState{};
    }

    // Main: a panel holding a button, then a shape and a label on the form; Second: one shape;
    // Third: empty.
    virtual void WriteProject() {
        TAutoRunProject project;
        project.AppTitle = u"Fixture";
        // Each form gets its own entry, and its body is stored after build has filled the form's
        // root object.
        auto add = [&](const char16_t* name, auto build) {
            auto& entry = *project.Forms.emplace_back(std::make_unique<TFormData>());
            entry.FormName = name;
            TFormState form;
            form.InitForm(name);
            build(form.PanelObject);
            ASSERT_TRUE(project.StoreFormBody(form, entry));
        };
        add(u"Main", [](TAuObject& root) {
            TAuObject& panel = root.AddChild(PlainObject(otPanel, u"Panel1", 16, 16, 200, 120));
            panel.AddChild(PlainObject(otStandardButton, u"Button1", 8, 8, 75, 25));
            root.AddChild(PlainObject(otShape, u"Shape1", 240, 40, 80, 60));
            root.AddChild(PlainObject(otSimpleText, u"Text1", 240, 160, 90, 20));
        });
        add(u"Second", [](TAuObject& root) {
            root.AddChild(PlainObject(otShape, u"Shape1", 40, 40, 50, 50));
        });
        add(u"Third", [](TAuObject&) {});
        ASSERT_TRUE(project.WriteProjectFile(File, ""));
    }

    TAuObject& Named(std::u16string_view path) {
        TAuObject* object = GetAuObjectFromName(Doc->Root(), path);
        // Throws rather than returning null, so a wrong name ends the test with an error instead
        // of a crash.
        if (!object) throw std::runtime_error("no such object");
        return *object;
    }

    QTemporaryDir Dir;
    std::string File;
    std::vector<uint8_t> Original;
    TRecordingMessages Messages;
    std::unique_ptr<TDesignDocument> Doc;
};

} // namespace vl::test
