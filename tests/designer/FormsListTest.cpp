/*
 * Tests a project's forms list: choosing a unique form name, adding, duplicating, deleting and
 * reordering forms, and the marker shown after each name. The fixture gives every form a stored
 * body, then releases the bodies and clears the change flag as after a save, with the canvas on
 * the first form. The canvas holds one form's state plus its list index. Each command must keep
 * that index on the same form, or −1 when the canvas belongs to none, and store or drop unsaved
 * canvas edits as the case needs.
 */
#include "designer/edit/FormsList.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

using Names = std::vector<std::u16string>;

Names FormNames(const TAutoRunProject& project) {
    Names names;
    project.ListFormNames(names);
    return names;
}

// A project of the given forms, each with a stored body, the canvas on the first.
struct FormsFixture {
    TAutoRunProject Project;
    TFormState Form;
    // Stays −1 when the fixture is given no forms.
    TCanvasForm Canvas{Form, -1};

    explicit FormsFixture(const Names& names) {
        Project.ResetProject(false);
        for (const auto& name : names) {
            auto& entry = *Project.Forms.emplace_back(std::make_unique<TFormData>());
            entry.FormName = name;
            // One TFormState serves each form in turn, reinitialised and then stored into that
            // form's entry.
            Form.InitForm(name);
            Project.StoreFormBody(Form, entry);
        }
        Project.ReleaseFormBodies(); // as after a save
        Project.ProjectChanged = false;
        Form.InitForm(names.empty() ? u"" : names.front());
        Canvas.FormIndex = names.empty() ? -1 : 0;
    }
    // An unsaved edit on the canvas: one more object.
    void Edit(std::u16string name) {
        auto object = std::make_unique<TAuObject>();
        object->ObjectName = std::move(name);
        object->ObjectType = otShape;
        object->KindRecord = MakeKindRecord(otShape);
        Form.PanelObject.AddChild(std::move(object));
        Form.DataChanged = true;
    }
    // Object names from the form's ObjectInfo list, used to see which edits reached which form.
    Names InfoNames(int index) const {
        Names names;
        for (const auto& info : Project.Forms[size_t(index)]->ObjectInfo->Objects)
            names.emplace_back(info.ObjectName);
        return names;
    }
};

TEST(FormsList, UniqueFormNamesTakeTheFirstFreeNumberExactly) {
    // Numbers are tried from 1 and the first free one wins. Matching is exact, so form1 and Form 2
    // do not take Form1, and the list order does not matter.
    EXPECT_EQ(UniqueFormName(FormsFixture({}).Project), u"Form1");
    EXPECT_EQ(UniqueFormName(FormsFixture({u"Form1", u"Form3"}).Project), u"Form2");
    EXPECT_EQ(UniqueFormName(FormsFixture({u"form1", u"Form 2"}).Project), u"Form1");
    EXPECT_EQ(UniqueFormName(FormsFixture({u"Form2", u"Form1"}).Project), u"Form3");
}

TEST(FormsList, AddFormStoresTheCanvasEditsFirstAndPutsANewFormOnIt) {
    FormsFixture f({u"Form1", u"Form3"});
    f.Edit(u"Shape1");
    // The new form takes the first free name, Form2, but goes at the end, index 2.
    EXPECT_EQ(AddForm(f.Project, f.Canvas), 2);
    EXPECT_EQ(FormNames(f.Project), (Names{u"Form1", u"Form3", u"Form2"}));
    EXPECT_EQ(f.InfoNames(0), Names{u"Shape1"}); // the edit reached Form1's own body
    EXPECT_TRUE(f.Project.Forms[0]->FormInfoData);
    EXPECT_TRUE(f.Project.Forms[2]->FormInfoData);
    EXPECT_EQ(f.Canvas.FormIndex, 2);
    EXPECT_EQ(f.Form.Caption, u"Form2");
    EXPECT_TRUE(f.Form.PanelObject.Objects.empty());
    EXPECT_FALSE(f.Form.DataChanged);
    EXPECT_TRUE(f.Project.ProjectChanged);
}

TEST(FormsList, DuplicateCopiesUnsavedEditsAndTheSourceKeepsThem) {
    FormsFixture f({u"Form1", u"Form2"});
    f.Edit(u"Shape1");
    f.Form.Caption = u"Welcome";
    // The copy is named Form3, the first free number, and both it and Form1 end up holding the
    // canvas edit.
    EXPECT_EQ(DuplicateForm(f.Project, f.Canvas), 2);
    EXPECT_EQ(FormNames(f.Project), (Names{u"Form1", u"Form2", u"Form3"}));
    EXPECT_EQ(f.InfoNames(0), Names{u"Shape1"});
    EXPECT_EQ(f.InfoNames(2), Names{u"Shape1"});
    EXPECT_TRUE(f.Project.Forms[0]->FormInfoData && f.Project.Forms[2]->FormInfoData);
    EXPECT_EQ(f.Canvas.FormIndex, 0); // the copy loads when it is selected
    EXPECT_TRUE(f.Project.ProjectChanged);

    // The copy's body decodes to the canvas as it was, caption included.
    TFormState copy;
    ASSERT_TRUE(f.Project.LoadFormBody(*f.Project.Forms[2], copy, false, {}));
    EXPECT_EQ(copy.Caption, u"Welcome");
    ASSERT_EQ(copy.PanelObject.Objects.size(), 1u);

    f.Canvas.FormIndex = -1;
    EXPECT_EQ(DuplicateForm(f.Project, f.Canvas), -1); // a detached canvas is no form
    EXPECT_EQ(f.Project.Forms.size(), 3u);
}

TEST(FormsList, DeleteDropsTheCanvasEditsOfThatFormOnly) {
    FormsFixture f({u"Form1", u"Form2", u"Form3"});
    f.Canvas.FormIndex = 1;
    f.Edit(u"Shape1");
    // Deleting the canvas's own form discards its edit instead of storing it, and detaches the
    // canvas.
    EXPECT_TRUE(DeleteForm(f.Project, f.Canvas, 1));
    EXPECT_EQ(FormNames(f.Project), (Names{u"Form1", u"Form3"}));
    EXPECT_EQ(f.Canvas.FormIndex, -1);
    EXPECT_FALSE(f.Project.Forms[0]->FormInfoData); // nothing was stored anywhere
    EXPECT_FALSE(f.Project.Forms[1]->FormInfoData);
    EXPECT_TRUE(f.Project.ProjectChanged);

    FormsFixture g({u"Form1", u"Form2", u"Form3"});
    g.Canvas.FormIndex = 2;
    // Removing a form before the canvas's form shifts its index down by one.
    EXPECT_TRUE(DeleteForm(g.Project, g.Canvas, 0));
    EXPECT_EQ(g.Canvas.FormIndex, 1); // still on Form3
    // Index 5 is past the end, so nothing is deleted.
    EXPECT_FALSE(DeleteForm(g.Project, g.Canvas, 5));
    EXPECT_TRUE(DeleteForm(g.Project, g.Canvas, 1));
    EXPECT_TRUE(DeleteForm(g.Project, g.Canvas, 0)); // the last form may go too
    EXPECT_TRUE(g.Project.Forms.empty());
}

TEST(FormsList, MovesStopAtTheEndsAndTheCanvasFollowsItsForm) {
    FormsFixture f({u"Form1", u"Form2", u"Form3"});
    f.Canvas.FormIndex = 1;
    EXPECT_FALSE(MoveFormUp(f.Project, f.Canvas, 0));
    EXPECT_FALSE(MoveFormDown(f.Project, f.Canvas, 2));
    EXPECT_FALSE(f.Project.ProjectChanged);
    // Swapping indices 0 and 1 carries the canvas's Form2 from index 1 to 0; the later move up
    // from index 2 leaves index 0 alone.
    EXPECT_TRUE(MoveFormDown(f.Project, f.Canvas, 0));
    EXPECT_EQ(FormNames(f.Project), (Names{u"Form2", u"Form1", u"Form3"}));
    EXPECT_EQ(f.Canvas.FormIndex, 0);
    EXPECT_TRUE(MoveFormUp(f.Project, f.Canvas, 2));
    EXPECT_EQ(FormNames(f.Project), (Names{u"Form2", u"Form3", u"Form1"}));
    EXPECT_EQ(f.Canvas.FormIndex, 0);
    EXPECT_TRUE(f.Project.ProjectChanged);
}

TEST(FormsList, MarkersShowOneEachTheLaterWinning) {
    struct Case {
        const char16_t *Splash, *Full, *Exit;
        Names Captions;
    };
    // The first form is marked Main unless another marker applies. Splash, full-screen and exit
    // names are checked in that order, a later match replacing an earlier one. Names match by
    // case, so b marks nothing, and X matches no form.
    const Case cases[] = {
        {u"", u"", u"", {u"A [Main]", u"B", u"C"}},
        {u"A", u"", u"", {u"A [SplashScreen]", u"B", u"C"}},
        {u"B", u"C", u"", {u"A [Main]", u"B [SplashScreen]", u"C [FullScreenBack]"}},
        {u"C", u"C", u"C", {u"A [Main]", u"B", u"C [ExitForm]"}},
        {u"b", u"X", u"A", {u"A [ExitForm]", u"B", u"C"}},
    };
    for (const auto& c : cases) {
        FormsFixture f({u"A", u"B", u"C"});
        f.Project.SplashScreenName = c.Splash;
        f.Project.FullScreenName = c.Full;
        f.Project.ExitFormName = c.Exit;
        Names captions;
        for (int i = 0; i < 3; ++i)
            captions.push_back(FormCaption(f.Project, i));
        EXPECT_EQ(captions, c.Captions);
    }
    FormsFixture f({u"A", u"B"});
    MoveFormDown(f.Project, f.Canvas, 0); // the main marker follows the first form
    EXPECT_EQ(FormCaption(f.Project, 0), u"B [Main]");
    EXPECT_EQ(FormCaption(f.Project, 1), u"A");
    // An index past the end gives an empty caption.
    EXPECT_EQ(FormCaption(f.Project, 2), u"");
}

} // namespace
} // namespace vl
