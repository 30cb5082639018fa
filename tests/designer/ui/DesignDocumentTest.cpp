/*
 * Tests the DesignDocument over a fixture project whose forms are Main, Second and Third. The
 * tests cover form switching, in which only a changed canvas is stored back, and undo steps that
 * bring their own form back. They also cover merged key moves, delete and restore, form-list
 * commands, duplicating, saving and clearing stale temporary files, and opening a damaged project.
 * CanvasRoundTrip moves and restores every form of real project files and expects the saved bytes
 * to match, and the later tests cover z-order and showing hidden notebook pages.
 */
#include "designer/geometry/Selection.h"
#include "designer/ui/DocumentFixture.h"

#include <QTabWidget>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace vl::test {
namespace {

class DesignDocument : public DocumentFixture {
protected:
    void Select(TAuObject& object) { Doc->SelectOnly(&object); }
    // Makes the move a single undo step on the one selected object.
    void MoveBy(TAuObject& object, int dx, int dy) {
        Select(object);
        Doc->EditSelectedBounds([&] {
            object.Left += dx;
            object.Top += dy;
        });
    }
    std::vector<std::u16string> FormNames() {
        std::vector<std::u16string> names;
        for (const auto& entry : Project().Forms)
            names.push_back(entry->FormName);
        return names;
    }
};

TEST_F(DesignDocument, OpensOnTheFirstFormWithItsLiveObjects) {
    EXPECT_EQ(Doc->CurrentForm(), 0);
    EXPECT_EQ(Doc->Root().Objects.size(), 3u);
    TAuObject& button = Named(u"Panel1 - Button1");
    ASSERT_NE(ControlOf(button), nullptr);
    EXPECT_EQ(ControlOf(button)->geometry(), QRect(8, 8, 75, 25));
    EXPECT_FALSE(Doc->Flags().ProjectEditChanged());
    EXPECT_FALSE(Doc->Flags().ProjectUntouched());
}

TEST_F(DesignDocument, FormSwitchStoresOnlyTheChangedCanvasAndBringsItBack) {
    // Shape1 on Main moves from (240, 40) to (250, 45).
    MoveBy(Named(u"Shape1"), 10, 5);
    ASSERT_TRUE(Doc->SelectForm(1));
    // Leaving Main stores its changed canvas into its FormInfoData, and the untouched forms keep
    // null.
    EXPECT_NE(Project().Forms[0]->FormInfoData, nullptr);
    EXPECT_EQ(Project().Forms[1]->FormInfoData, nullptr);
    EXPECT_EQ(Project().Forms[2]->FormInfoData, nullptr);
    EXPECT_EQ(Named(u"Shape1").Left, 40); // Second's own shape
    ASSERT_TRUE(Doc->SelectForm(0));
    EXPECT_EQ(Named(u"Shape1").Left, 250);
    EXPECT_EQ(Named(u"Shape1").Top, 45);
    // a form only looked at stays as the file has it
    EXPECT_EQ(Project().Forms[1]->FormInfoData, nullptr);
}

TEST_F(DesignDocument, GeometryUndoAndRedoFollowTheFormAcrossSwitches) {
    MoveBy(Named(u"Shape1"), 10, 0);
    ASSERT_TRUE(Doc->SelectForm(2));
    // Undoing from Third switches back to Main, where the step was made, and the live control
    // moves along with the record.
    Doc->UndoStack().undo();
    // the step belongs to Main: undoing it shows Main again
    EXPECT_EQ(Doc->CurrentForm(), 0);
    EXPECT_EQ(Named(u"Shape1").Left, 240);
    EXPECT_EQ(ControlOf(Named(u"Shape1"))->x(), 240);
    Doc->UndoStack().redo();
    EXPECT_EQ(Named(u"Shape1").Left, 250);
}

TEST_F(DesignDocument, KeyMovesOfTheSameObjectsMergeIntoOneStep) {
    Select(Named(u"Shape1"));
    for (int i = 0; i < 3; ++i)
        Doc->EditSelectedBounds([&] { ++Named(u"Shape1").Left; }, mkKeyMove);
    Doc->EditSelectedBounds([&] { ++Named(u"Shape1").Width; }, mkKeyResize);
    EXPECT_EQ(Doc->UndoStack().count(), 2);
    Doc->UndoStack().undo();
    EXPECT_EQ(Named(u"Shape1").Width, 80);
    EXPECT_EQ(Named(u"Shape1").Left, 243);
    Doc->UndoStack().undo();
    EXPECT_EQ(Named(u"Shape1").Left, 240);
}

TEST_F(DesignDocument, DeleteAndItsUndoRestoreTheObjectsInPlace) {
    TAuObject& shape = Named(u"Shape1");
    TAuObject& text = Named(u"Text1");
    shape.Selected = text.Selected = true;
    Doc->SetPrimary(&shape);
    ASSERT_TRUE(Doc->DeleteSelected());
    ASSERT_EQ(Doc->Root().Objects.size(), 1u);
    EXPECT_TRUE(Doc->Flags().EditChanged());

    Doc->UndoStack().undo();
    ASSERT_EQ(Doc->Root().Objects.size(), 3u);
    // Undo puts both objects back at indices 1 and 2 and recreates their controls at the recorded
    // bounds.
    EXPECT_EQ(Doc->Root().Objects[1]->ObjectName, u"Shape1");
    EXPECT_EQ(Doc->Root().Objects[2]->ObjectName, u"Text1");
    ASSERT_NE(ControlOf(*Doc->Root().Objects[1]), nullptr);
    EXPECT_EQ(ControlOf(*Doc->Root().Objects[1])->geometry(), QRect(240, 40, 80, 60));
    Doc->UndoStack().redo();
    EXPECT_EQ(Doc->Root().Objects.size(), 1u);
}

TEST_F(DesignDocument, FormsListCommandsAndTheirUndo) {
    // AddForm appends Form1 and makes it current.
    ASSERT_TRUE(Doc->AddForm());
    EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Main", u"Second", u"Third", u"Form1"}));
    EXPECT_EQ(Doc->CurrentForm(), 3);
    // MoveForm(3, −1) moves Form1 up one place, to index 2, and the current form follows it.
    ASSERT_TRUE(Doc->MoveForm(3, -1));
    EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Main", u"Second", u"Form1", u"Third"}));
    EXPECT_EQ(Doc->CurrentForm(), 2);
    ASSERT_TRUE(Doc->DeleteForm(1));
    EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Main", u"Form1", u"Third"}));
    EXPECT_TRUE(Doc->Flags().ProjectChanged());

    Doc->UndoStack().undo();
    EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Main", u"Second", u"Form1", u"Third"}));
    // Undoing the delete brings Second back with its own canvas, so its Shape1 is at 40 again.
    ASSERT_TRUE(Doc->SelectForm(1));
    EXPECT_EQ(Named(u"Shape1").Left, 40);
    // The next two undos reverse the move and the add. Selecting a form in between is not an undo
    // step.
    Doc->UndoStack().undo();
    Doc->UndoStack().undo();
    EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Main", u"Second", u"Third"}));
    Doc->UndoStack().redo();
    EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Main", u"Second", u"Third", u"Form1"}));
}

TEST_F(DesignDocument, DuplicateCarriesTheCanvasEditsAndKeepsThemOnTheSource) {
    MoveBy(Named(u"Shape1"), 4, 0);
    // The copy is appended as form 3 and becomes current. It carries Main's unsaved move, and Main
    // keeps that move too.
    ASSERT_TRUE(Doc->DuplicateForm());
    EXPECT_EQ(Project().Forms.size(), 4u);
    EXPECT_EQ(Doc->CurrentForm(), 3);
    EXPECT_EQ(Named(u"Shape1").Left, 244);
    ASSERT_TRUE(Doc->SelectForm(0));
    EXPECT_EQ(Named(u"Shape1").Left, 244);
}

TEST_F(DesignDocument, UndoingEveryStepAndSavingGivesTheOriginalBytes) {
    MoveBy(Named(u"Shape1"), 10, 5);
    Select(Named(u"Panel1 - Button1"));
    Doc->EditSelectedBounds([&] { Named(u"Panel1 - Button1").Width += 3; }, mkKeyResize);
    Named(u"Text1").Selected = true;
    Select(Named(u"Text1"));
    ASSERT_TRUE(Doc->DeleteSelected());
    ASSERT_TRUE(Doc->AddForm());
    ASSERT_TRUE(Doc->MoveForm(3, -1));
    ASSERT_TRUE(Doc->SelectForm(1));
    MoveBy(Named(u"Shape1"), -3, 7);
    ASSERT_TRUE(Doc->DeleteForm(0));
    // saved halfway: the steps still undo after the file has changed under them
    ASSERT_TRUE(Doc->SaveProjectFile());
    EXPECT_NE(ReadWholeFile(File), Original);

    // After every step is undone the document still counts as edited, because the file on disk now
    // differs from the document.
    while (Doc->UndoStack().canUndo())
        Doc->UndoStack().undo();
    ASSERT_TRUE(Doc->Flags().ProjectEditChanged());
    ASSERT_TRUE(Doc->SaveProjectFile());
    EXPECT_EQ(ReadWholeFile(File), Original);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(DesignDocument, AFailedSaveKeepsThePreviousFileAndTheChangedState) {
    MoveBy(Named(u"Shape1"), 10, 5);
    const std::string elsewhere = Dir.filePath("missing/autorun.vlrprj").toStdString();
    // The target folder does not exist, so the save fails. The current file, the changed flag and
    // the file's bytes all stay as they were, and a message is shown.
    EXPECT_FALSE(Doc->SaveProjectAs(elsewhere));
    EXPECT_EQ(AppState().CurrentProjectFile, File);
    EXPECT_TRUE(Doc->Flags().ProjectEditChanged());
    EXPECT_EQ(ReadWholeFile(File), Original);
    EXPECT_FALSE(Messages.Messages.empty());
}

TEST_F(DesignDocument, OpenAndSaveClearWhatKilledSavesLeftOnceItIsOld) {
    // Writes a temporary file named after the project and sets both its access and modification
    // times secondsAgo in the past.
    auto stray = [&](const char* suffix, long secondsAgo) {
        const std::string path =
            Dir.filePath(QString::fromLatin1(".autorun.vlrprj.%1.tmp").arg(QLatin1String(suffix)))
                .toStdString();
        EXPECT_TRUE(WriteWholeFile(path, {1, 2, 3}));
        timespec times[2] = {};
        times[0].tv_sec = times[1].tv_sec = time(nullptr) - secondsAgo;
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    };
    const std::string old = stray("000000000old", 3600);
    const std::string busy = stray("00000000busy", 5);
    ASSERT_TRUE(Doc->Open(File));
    // Opening removes the hour-old temporary file but keeps the one written five seconds ago.
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(busy)) << "a save running elsewhere keeps its file";
    // Ages the busy file to an hour, so the next save removes it.
    stray("00000000busy", 3600);
    MoveBy(Named(u"Shape1"), 10, 5);
    ASSERT_TRUE(Doc->SaveProjectFile());
    EXPECT_FALSE(std::filesystem::exists(busy));
}

TEST_F(DesignDocument, ADamagedProjectLeavesTheUntouchedDefault) {
    // Keeps only the first half of the project file.
    std::vector<uint8_t> cut(Original.begin(),
                             Original.begin() + std::ptrdiff_t(Original.size() / 2));
    const std::string damaged = Dir.filePath("damaged.vlrprj").toStdString();
    ASSERT_TRUE(WriteWholeFile(damaged, cut));
    // The open fails and leaves the untouched default project: one Form1, no current file, no save
    // question and no undo steps.
    EXPECT_FALSE(Doc->Open(damaged));
    EXPECT_FALSE(Messages.Messages.empty());
    ASSERT_EQ(Project().Forms.size(), 1u);
    EXPECT_EQ(Project().Forms[0]->FormName, u"Form1");
    EXPECT_EQ(Doc->CurrentForm(), 0);
    EXPECT_TRUE(AppState().CurrentProjectFile.empty());
    EXPECT_TRUE(Doc->Flags().ProjectUntouched());
    EXPECT_FALSE(Doc->Flags().SaveQuestionNeeded());
    EXPECT_FALSE(Doc->UndoStack().canUndo());
}

TEST_F(DesignDocument, NewProjectIsWrittenAtOnceAndClean) {
    const std::string folder = Dir.filePath("fresh").toStdString();
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(Doc->NewProject(folder, u"Fresh", u"fresh"));
    TAutoRunProject reread;
    // NewProject writes autorun.vlrprj into the folder at once, and the document is not counted as
    // edited.
    ASSERT_TRUE(reread.ReadProjectFile(folder + "/autorun.vlrprj"));
    ASSERT_EQ(reread.Forms.size(), 1u);
    EXPECT_EQ(reread.Forms[0]->FormName, u"Form1");
    EXPECT_EQ(reread.AppTitle, u"Fresh");
    EXPECT_FALSE(Doc->Flags().ProjectEditChanged());
}

} // namespace
} // namespace vl::test

namespace vl::test {
namespace {

// Every form of a real project moved and moved back through undo keeps its bytes, whatever the
// canvas's live controls would make of them (aligned children placed anew, pages sized).
class CanvasRoundTrip : public DocumentFixture {
protected:
    // Copies the project file named by Param, under the source tree's PROJECT_SOURCE folder, over
    // the fixture's file before the document opens it.
    void WriteProject() override {
        const std::string source = std::string(PROJECT_SOURCE) + "/" + Param();
        ASSERT_TRUE(WriteWholeFile(File, ReadWholeFile(source))) << source;
    }
    virtual const char* Param() const = 0;
    // Makes one move of the first object on each non-empty form, saves once to prove the bytes
    // changed, then undoes every step and saves again to compare with the original bytes.
    void Check() {
        for (int i = 0; i < int(Project().Forms.size()); ++i) {
            ASSERT_TRUE(Doc->SelectForm(i));
            if (Doc->Root().Objects.empty()) continue;
            TAuObject& first = *Doc->Root().Objects.front();
            Doc->SelectOnly(&first);
            Doc->EditSelectedBounds([&] { ++first.Left; });
        }
        // Returns to form 0 before saving, so the last form's canvas is stored too.
        ASSERT_TRUE(Doc->SelectForm(0));
        ASSERT_TRUE(Doc->SaveProjectFile());
        EXPECT_NE(ReadWholeFile(File), Original);
        while (Doc->UndoStack().canUndo())
            Doc->UndoStack().undo();
        ASSERT_TRUE(Doc->SaveProjectFile());
        EXPECT_EQ(ReadWholeFile(File), Original);
    }
};

class SampleRoundTrip : public CanvasRoundTrip {
    const char* Param() const override { return "tests/data/sample.vlrprj"; }
};
class DemoRoundTrip : public CanvasRoundTrip {
    const char* Param() const override { return "examples/demo/autorun.vlrprj"; }
};

TEST_F(SampleRoundTrip, EveryKindComesBackToItsBytes) {
    Check();
}
TEST_F(DemoRoundTrip, TheDemoComesBackToItsBytes) {
    Check();
}

} // namespace
} // namespace vl::test

namespace vl::test {
namespace {

class ZOrder : public DocumentFixture {
protected:
    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        for (const auto& child : Doc->Root().Objects)
            names.push_back(child->ObjectName);
        return names;
    }
};

TEST_F(ZOrder, FrontAndBackAreUndoSteps) {
    Doc->SelectOnly(&Named(u"Panel1"));
    // Bringing Panel1 to the front moves it to the end of the form's child list.
    EXPECT_TRUE(Doc->ZOrder(true));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Shape1", u"Text1", u"Panel1"}));
    // already in front: nothing changes and no step is added
    EXPECT_FALSE(Doc->ZOrder(true));
    // The second call finds Panel1 already in front, returns false and adds no step, so the count
    // stays 1.
    EXPECT_EQ(Doc->UndoStack().count(), 1);
    Doc->SelectOnly(&Named(u"Text1"));
    // Sending Text1 to the back moves it to the start of the list.
    EXPECT_TRUE(Doc->ZOrder(false));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Text1", u"Shape1", u"Panel1"}));
    Doc->UndoStack().undo();
    Doc->UndoStack().undo();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Panel1", u"Shape1", u"Text1"}));
    Doc->UndoStack().redo();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Shape1", u"Text1", u"Panel1"}));
    // the controls stack as the records say: the panel is drawn over the shape's corner
    ASSERT_NE(ControlOf(Named(u"Panel1")), nullptr);
    const QWidget* area = ControlOf(Named(u"Panel1"))->parentWidget();
    // Among the parent widget's children, a later index is drawn above an earlier one.
    EXPECT_EQ(area->children().indexOf(ControlOf(Named(u"Panel1"))) >
                  area->children().indexOf(ControlOf(Named(u"Shape1"))),
              true);
}

} // namespace
} // namespace vl::test

namespace vl::test {
namespace {

TEST_F(DemoRoundTrip, AnObjectOnAHiddenPageIsShownWhenSelected) {
    TAuObject& tabs = Named(u"Tabs");
    QTabWidget* pages = PagesOf(tabs);
    ASSERT_NE(pages, nullptr);
    ASSERT_GE(pages->count(), 2);
    // Picks whichever of the first two pages is not being shown.
    const int hidden = pages->currentIndex() == 0 ? 1 : 0;
    TAuObject* sheet = tabs.Objects[size_t(hidden)].get();
    ASSERT_FALSE(sheet->Objects.empty());
    TAuObject& inside = *sheet->Objects.front();
    const TDesignView view = Doc->View();
    // An object on the hidden page has an empty visible rectangle.
    EXPECT_TRUE(GetControlAuObjectVisibleRect(view, inside).Empty());
    // Showing the object's pages switches the notebook to its page.
    Doc->ShowPagesOf(inside);
    EXPECT_EQ(pages->currentIndex(), hidden);
    EXPECT_FALSE(GetControlAuObjectVisibleRect(Doc->View(), inside).Empty());
    // the page shown is the surface's view, not an edit
    EXPECT_FALSE(Doc->Flags().EditChanged());
}

} // namespace
} // namespace vl::test
