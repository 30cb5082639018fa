#include "designer/edit/DocumentFlags.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

// The default project right after start-up: Form1 on the canvas, nobody has touched it.
struct Document {
    TAutoRunProject Project;
    TFormState Form;
    TCanvasForm Canvas{Form, 0};
    bool Untouched = true;
    TDocumentFlags Flags{Project, Canvas, Untouched};
    int Repaints = 0;

    Document() {
        Project.ResetProject(true, &Form);
        Flags.OnChange = [this] { ++Repaints; };
    }
};

TEST(DocumentFlags, TheUntouchedDefaultProjectIsNeverAskedAbout) {
    Document d;
    EXPECT_TRUE(d.Flags.ProjectEditChanged()); // the default form's body is only in memory
    EXPECT_FALSE(d.Flags.SaveQuestionNeeded());
    d.Flags.SetEditChanged(false); // clearing a flag is no edit
    EXPECT_TRUE(d.Flags.ProjectUntouched());
    d.Flags.SetEditChanged(true);
    EXPECT_FALSE(d.Flags.ProjectUntouched());
    EXPECT_TRUE(d.Flags.SaveQuestionNeeded());
    EXPECT_EQ(d.Repaints, 2);
}

TEST(DocumentFlags, ProjectChangesEndTheUntouchedStateToo) {
    Document d;
    d.Flags.SetProjectChanged(true);
    EXPECT_FALSE(d.Untouched);
    EXPECT_EQ(d.Flags.RootIcon(), 1);
}

TEST(DocumentFlags, ASaveClearsEverythingAndWritesOnlyWhenSomethingChanged) {
    Document d;
    d.Flags.SetEditChanged(true);
    d.Flags.Saved();
    EXPECT_FALSE(d.Flags.ProjectEditChanged());
    EXPECT_FALSE(d.Flags.SaveQuestionNeeded());
    EXPECT_FALSE(d.Project.Forms[0]->FormInfoData);
    EXPECT_FALSE(d.Flags.SaveNeedsWriting(false));
    EXPECT_TRUE(d.Flags.SaveNeedsWriting(true)); // under a new name it always writes
    EXPECT_EQ(d.Flags.RootIcon(), 0);
    EXPECT_EQ(d.Flags.FormIcon(0), 2);
}

TEST(DocumentFlags, AFormHasUnsavedEditsInItsBodyOrOnTheCanvasHoldingIt) {
    Document d;
    d.Flags.Saved();
    auto& second = *d.Project.Forms.emplace_back(std::make_unique<TFormData>());
    second.FormName = u"Form2";
    d.Form.DataChanged = true;
    EXPECT_EQ(d.Flags.FormIcon(0), 3); // the canvas's form
    EXPECT_EQ(d.Flags.FormIcon(1), 2);
    second.FormInfoData = std::make_unique<TMemoryStream>();
    EXPECT_EQ(d.Flags.FormIcon(1), 3);
    EXPECT_EQ(d.Flags.FormIcon(7), 2);

    // Edits on a detached canvas belong to no form and need no save.
    second.FormInfoData.reset();
    d.Canvas.FormIndex = -1;
    EXPECT_EQ(d.Flags.FormIcon(0), 2);
    EXPECT_FALSE(d.Flags.ProjectEditChanged());
}

TEST(DocumentFlags, OpeningLeavesACleanProjectOrTheUntouchedDefault) {
    Document opened;
    opened.Flags.SetEditChanged(true);
    opened.Project.ReleaseFormBodies();
    opened.Flags.Opened(true);
    EXPECT_FALSE(opened.Flags.ProjectEditChanged());
    EXPECT_FALSE(opened.Untouched); // an opened project is no longer the default one

    Document failed;
    failed.Flags.SetProjectChanged(true);
    failed.Project.ResetProject(true, &failed.Form);
    failed.Flags.Opened(false);
    EXPECT_TRUE(failed.Untouched);
    EXPECT_FALSE(failed.Flags.SaveQuestionNeeded());
}

} // namespace
} // namespace vl
