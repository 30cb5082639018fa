/*
 * Tests object and form templates: encoding them with a preview bitmap, dropping or loading them
 * into the document as one undo step, and refusing damaged or misfitting files with a message and
 * no change. The TemplatePages fixture points XDG_DATA_HOME at a temporary folder before the main
 * window is built and restores it after the window is destroyed. It also answers every
 * confirmation with Yes and records its text. Its tests add, list, replace, delete and drag
 * template files through the window's sidebar pages.
 */
#include "designer/edit/TemplateFiles.h"
#include "designer/geometry/Selection.h"
#include "designer/main/MainForm.h"
#include "designer/main/TemplatePages.h"
#include "designer/tree/ProjectTree.h"
#include "designer/ui/DocumentFixture.h"
#include "model/Utf16.h"

#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTabBar>
#include <filesystem>

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// The object is consumed, and the preview is a plain white 96×48 bitmap.
std::vector<uint8_t> ObjectTemplate(std::unique_ptr<TAuObject> object) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeObjectTemplate(*object, Bitmap32(96, 48, 0xFFFFFFFF), bytes));
    return bytes;
}

class Templates : public DocumentFixture {
protected:
    // Names in the container's child order, so the tests also check where a dropped object lands.
    std::vector<std::u16string> Names(const TAuObject& container) {
        std::vector<std::u16string> names;
        for (const auto& child : container.Objects)
            names.push_back(child->ObjectName);
        return names;
    }
};

TEST_F(Templates, ADroppedObjectTemplateJoinsTheContainerUnderThePointAsOneStep) {
    auto box = PlainObject(otGroupBox, u"Button1", 0, 0, 60, 40); // a taken name in Panel1
    box->AddChild(PlainObject(otLabel, u"Label1", 4, 4, 30, 12));
    const auto file = ObjectTemplate(std::move(box));
    const int steps = Doc->UndoStack().count();
    // Panel1 lies at (16, 16); the grid snaps the drop to 8
    TAuObject* dropped = Doc->DropObjectTemplate(file, {16 + 101, 16 + 59});
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(Doc->UndoStack().count(), steps + 1);
    // The template's Button1 clashes with a child of Panel1, so it is renamed GroupBox1 and placed
    // after Button1.
    EXPECT_EQ(Names(Named(u"Panel1")), (std::vector<std::u16string>{u"Button1", u"GroupBox1"}));
    TAuObject& placed = Named(u"Panel1 - GroupBox1");
    // After the drop, the placed object is the only selection, its own child keeps its name, and a
    // control exists for it.
    EXPECT_EQ(SelectedObjects(Doc->Root()), std::vector<TAuObject*>{&placed});
    EXPECT_EQ(placed.Objects.at(0)->ObjectName, u"Label1");
    ASSERT_NE(ControlOf(placed), nullptr);
    Doc->UndoStack().undo();
    EXPECT_EQ(Names(Named(u"Panel1")), (std::vector<std::u16string>{u"Button1"}));
}

TEST_F(Templates, ADamagedOrMisfittingObjectTemplateIsRefusedAndChangesNothing) {
    auto wrongMagic = ObjectTemplate(PlainObject(otLabel, u"Label1", 0, 0, 30, 12));
    // Zeroing the first byte breaks the file's leading magic.
    wrongMagic[0] = 0;
    auto cut = ObjectTemplate(PlainObject(otLabel, u"Label1", 0, 0, 30, 12));
    // Twelve bytes end before the picture's offset can be read, which the message names.
    cut.resize(12);
    struct Case {
        const char* Why;
        std::vector<uint8_t> File;
        const char* Says;
    };
    const Case cases[] = {
        {"wrong magic", wrongMagic, "File format error."},
        {"cut short", cut, "picture offset"},
        {"a splitter on the form",
         ObjectTemplate(PlainObject(otSplitter, u"Splitter1", 0, 0, 5, 50)), "Splitter"},
    };
    for (const Case& c : cases) {
        Messages.Messages.clear();
        const int steps = Doc->UndoStack().count();
        // Every refusal returns nullptr, adds no undo step and leaves the form's three objects as
        // they were.
        EXPECT_EQ(Doc->DropObjectTemplate(c.File, {300, 300}), nullptr) << c.Why;
        EXPECT_EQ(Doc->UndoStack().count(), steps) << c.Why;
        EXPECT_EQ(Names(Doc->Root()),
                  (std::vector<std::u16string>{u"Panel1", u"Shape1", u"Text1"}));
        ASSERT_FALSE(Messages.Messages.empty()) << c.Why;
        EXPECT_NE(Messages.Messages.back().Text.find(c.Says), std::string::npos)
            << c.Why << ": " << Messages.Messages.back().Text;
    }
}

TEST_F(Templates, ALoadedFormTemplateKeepsTheFormsNameAndCaptionAndUndoes) {
    TFormState source;
    source.InitForm(u"Template caption");
    source.Width = 500;
    source.PanelObject.AddChild(PlainObject(otShape, u"Star", 10, 10, 40, 40));
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeFormTemplate(source, Bitmap32(144, 96, 0xFFFFFFFF), file));
    // Form 1, named Second, is the one that receives the template.
    ASSERT_TRUE(Doc->SelectForm(1));
    const std::u16string caption = Doc->Canvas().Form().Caption;
    ASSERT_TRUE(Doc->LoadFormTemplate(file));
    EXPECT_EQ(Names(Doc->Root()), std::vector<std::u16string>{u"Star"});
    // Loading takes the template's objects and width but keeps this form's caption and name, and
    // it marks the document edited.
    EXPECT_EQ(Doc->Canvas().Form().Caption, caption);
    EXPECT_EQ(Doc->Canvas().Form().Width, 500);
    EXPECT_EQ(Project().Forms[1]->FormName, u"Second");
    EXPECT_TRUE(Doc->Flags().EditChanged());

    // it stays across a form switch, and its undo brings the form back
    ASSERT_TRUE(Doc->SelectForm(0));
    // Switching away and back shows that the loaded content was stored in the project.
    ASSERT_TRUE(Doc->SelectForm(1));
    EXPECT_EQ(Names(Doc->Root()), std::vector<std::u16string>{u"Star"});
    Doc->UndoStack().undo();
    // Undo switches to form 1 if needed and restores its original single object.
    EXPECT_EQ(Doc->CurrentForm(), 1);
    EXPECT_EQ(Names(Doc->Root()), std::vector<std::u16string>{u"Shape1"});

    // Flipping the second byte breaks the magic. The load must fail with a format message and
    // leave the form unchanged.
    file[1] ^= 0xFF;
    Messages.Messages.clear();
    EXPECT_FALSE(Doc->LoadFormTemplate(file));
    ASSERT_EQ(Messages.Texts(), std::vector<std::string>{"File format error."});
    EXPECT_EQ(Names(Doc->Root()), std::vector<std::u16string>{u"Shape1"});
}

class TemplatePages : public Templates {
protected:
    void SetUp() override {
        Templates::SetUp();
        Data = Dir.filePath("data").toStdString();
        const QByteArray old = qgetenv("XDG_DATA_HOME");
        // Whether the variable was set is kept apart from its value, so TearDown can unset it
        // rather than leave it empty.
        HadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        OldXdg = old;
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(Data));
        Window = std::make_unique<TMainForm>(*Doc);
        // Every confirmation is answered Yes, and its text is kept for the tests to check.
        Window->Ask = [this](const QString& text, const QString&, int) {
            Asked.push_back(text);
            return int(QMessageBox::Yes);
        };
        Window->show();
    }
    void TearDown() override {
        // Prompts raised while the window is destroyed are declined before the environment is
        // restored.
        Window->Ask = [](const QString&, const QString&, int) { return int(QMessageBox::No); };
        Window.reset();
        if (HadXdg)
            qputenv("XDG_DATA_HOME", OldXdg);
        else
            qunsetenv("XDG_DATA_HOME");
        Templates::TearDown();
    }
    // Template files live under the redirected data folder.
    std::string Root() const { return Data + "/velloran/templates"; }
    void ShowPage(const char* title) {
        for (int i = 0; i < Window->Sidebar().count(); ++i)
            if (Window->Sidebar().tabText(i) == QLatin1String(title))
                Window->Sidebar().setCurrentIndex(i);
        // Processing events lets the newly shown page fill its list.
        QApplication::processEvents();
    }
    QStringList Captions(TTemplateList& list) {
        QStringList captions;
        for (int i = 0; i < list.count(); ++i)
            captions << list.item(i)->text();
        return captions;
    }

    std::string Data;
    bool HadXdg = false;
    QByteArray OldXdg;
    std::unique_ptr<TMainForm> Window;
    std::vector<QString> Asked;
};

TEST_F(TemplatePages, FormTemplatesAreAddedListedWithPreviewsReplacedAndDeleted) {
    fs::create_directories(Root() + "/Forms");
    // Only files the page recognises as templates are listed, so this text file stays out.
    WriteWholeFile(Root() + "/Forms/notes.txt", {'h', 'i'}); // stray: not listed
    Window->Tree().setCurrentItem(Window->Tree().topLevelItem(0)->child(0));
    ShowPage("Forms");
    TTemplateList& list = Window->Templates().FormList();
    EXPECT_TRUE(Captions(list).isEmpty());

    // Each add asks for confirmation and names the new file with the next three-digit number.
    ASSERT_TRUE(Window->AddTemplate());
    ASSERT_TRUE(Window->AddTemplate());
    EXPECT_EQ(Captions(list), (QStringList{"001", "002"}));
    EXPECT_EQ(list.item(0)->icon().availableSizes().value(0), QSize(144, 96));
    std::vector<uint8_t> bytes = ReadWholeFile(Root() + "/Forms/001");
    TFormState form;
    std::u16string error;
    ASSERT_TRUE(DecodeFormTemplate(bytes, form, error)) << ToUtf8(error);
    // The first form's three objects are in the saved template.
    EXPECT_EQ(form.PanelObject.Objects.size(), 3u);
    Bitmap32 preview;
    // The preview is 144×96. Its centre must differ from plain white because the form is drawn
    // into it.
    ASSERT_TRUE(DecodeTemplatePicture(bytes, kFormTemplateMagic, preview, error));
    EXPECT_EQ(preview.Width(), 144);
    EXPECT_EQ(preview.Pixel(0, 0), 0xFFE6E6E6u);
    EXPECT_NE(preview.Pixel(72, 48), 0xFFFFFFFFu) << "the form shows in its preview";

    // the second form's content replaces 002, then the first is deleted
    Window->Tree().setCurrentItem(Window->Tree().topLevelItem(0)->child(1));
    QApplication::processEvents();
    // Replacing keeps the file name but stores the now-selected second form, which holds one
    // object.
    ASSERT_TRUE(Window->ReplaceTemplate(Root() + "/Forms/002"));
    ASSERT_TRUE(DecodeFormTemplate(ReadWholeFile(Root() + "/Forms/002"), form, error));
    EXPECT_EQ(form.PanelObject.Objects.size(), 1u);
    ASSERT_TRUE(Window->DeleteTemplate(Root() + "/Forms/001"));
    EXPECT_EQ(Captions(list), QStringList{"002"});
    // Deleting a file that is already gone fails and shows a message.
    EXPECT_FALSE(Window->DeleteTemplate(Root() + "/Forms/001"));
    EXPECT_EQ(Messages.Texts().back(), "Can not delete the selected template!");
    EXPECT_EQ(Asked.front(), QStringLiteral("Add current form as a template, continue?"));
}

TEST_F(TemplatePages, AnObjectAddedToAGroupIsListedAndDropsOntoAnotherForm) {
    fs::create_directories(Root() + "/Objects/Shapes");
    // Child 1 of the first form is Shape1, which is then added to the only group folder, Shapes.
    Window->Tree().setCurrentItem(Window->Tree().topLevelItem(0)->child(0)->child(1)); // Shape1
    QApplication::processEvents();
    ShowPage("Objects");
    ASSERT_EQ(Window->Templates().ActiveGroup(), "Shapes");
    ASSERT_TRUE(Window->AddObjectToTemplate());
    EXPECT_EQ(Captions(Window->Templates().ObjectList()), QStringList{"Shape001"});

    // dragged from the list onto the third form
    TTemplateList& list = Window->Templates().ObjectList();
    list.setCurrentRow(0);
    Window->Tree().setCurrentItem(Window->Tree().topLevelItem(0)->child(2));
    QApplication::processEvents();
    // The subclass only lifts the protected mimeData to public, so the test can build the drag
    // data a real drag would carry.
    struct TDragOut : TTemplateList {
        using TTemplateList::mimeData;
    };
    std::unique_ptr<QMimeData> data(static_cast<TDragOut&>(list).mimeData({list.item(0)}));
    ASSERT_TRUE(data);
    Window->DropTemplate(*data, {40, 30});
    // The third form had no objects, so the dropped shape keeps the name Shape1 and the width
    // stored in the template.
    ASSERT_EQ(Names(Doc->Root()), std::vector<std::u16string>{u"Shape1"});
    EXPECT_EQ(Doc->Root().Objects[0]->Width, 80);
}

} // namespace
} // namespace vl::test
