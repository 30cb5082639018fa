#include "designer/main/MainForm.h"

#include "designer/surface/EditForm.h"
#include "designer/tree/ProjectTree.h"
#include "designer/ui/DocumentFixture.h"

#include <QMessageBox>
#include <QTest>

namespace vl::test {
namespace {

class MainForm : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        Window = std::make_unique<TMainForm>(*Doc);
        Window->Ask = [this](const QString& text, const QString&, int) {
            Asked.push_back(text);
            return Answer;
        };
        Window->show();
    }
    void TearDown() override {
        Window->Ask = [](const QString&, const QString&, int) { return int(QMessageBox::No); };
        Window.reset();
        DocumentFixture::TearDown();
    }
    QTreeWidgetItem* Node(int form, int child = -1) {
        QTreeWidgetItem* node = Window->Tree().topLevelItem(0)->child(form);
        return child < 0 ? node : node->child(child);
    }

    std::unique_ptr<TMainForm> Window;
    std::vector<QString> Asked;
    int Answer = QMessageBox::Cancel;
};

TEST_F(MainForm, TheTreeListsTheFormsAndSelectsOnTheCanvas) {
    EXPECT_EQ(Window->Tree().topLevelItem(0)->text(0), QStringLiteral("Fixture [Project]"));
    EXPECT_EQ(Node(0)->text(0), QStringLiteral("Main [Main]"));
    EXPECT_EQ(Node(1)->childCount(), 1); // from the stored name tree
    Window->Tree().setCurrentItem(Node(1, 0));
    QApplication::processEvents();
    EXPECT_EQ(Doc->CurrentForm(), 1);
    ASSERT_NE(Doc->Primary(), nullptr);
    EXPECT_EQ(Doc->Primary()->ObjectName, u"Shape1");
    EXPECT_TRUE(Doc->Primary()->Selected);
    EXPECT_EQ(Node(1, 0), Window->Tree().currentItem());
}

TEST_F(MainForm, AClickOnTheSurfaceSelectsTheObjectsNode) {
    TEditForm& surface = Window->Surface();
    QTest::mouseClick(&surface, Qt::LeftButton, {}, surface.ContentOrigin() + QPoint(20, 100));
    QApplication::processEvents();
    ASSERT_NE(Window->Tree().currentItem(), nullptr);
    EXPECT_EQ(Window->Tree().currentItem()->text(0), QStringLiteral("Panel1"));
    EXPECT_EQ(Window->Tree().SelectedLevel(), 2);
}

TEST_F(MainForm, AddingAFormSelectsItsNodeAndMarksTheProject) {
    Window->Tree().setCurrentItem(Node(2));
    QApplication::processEvents();
    ASSERT_TRUE(Doc->AddForm());
    QApplication::processEvents();
    EXPECT_EQ(Window->Tree().topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(Window->Tree().currentItem(), Node(3));
    EXPECT_TRUE(Window->isWindowModified());
}

TEST_F(MainForm, ClosingAsksOnlyOnceSomethingChanged) {
    EXPECT_TRUE(Window->close());
    EXPECT_TRUE(Asked.empty());
    Window->show();
    ASSERT_TRUE(Doc->AddForm());
    Answer = QMessageBox::Cancel;
    EXPECT_FALSE(Window->close());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0], QStringLiteral("Save changes to project?"));
    // Yes saves first and closes once the save worked
    Answer = QMessageBox::Yes;
    EXPECT_TRUE(Window->close());
    TAutoRunProject reread;
    ASSERT_TRUE(reread.ReadProjectFile(File));
    EXPECT_EQ(reread.Forms.size(), 4u);
}

} // namespace
} // namespace vl::test
