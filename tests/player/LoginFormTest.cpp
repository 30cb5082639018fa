#include "player/LoginForm.h"
#include "support/RecordingMessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vl {
namespace {

class LoginForm : public ::testing::Test {
protected:
    void SetUp() override {
        Project.AppTitle = u"Menu";
        Project.SecurityType = stUser;
        Project.SecurityUserAuthList = u"john doe,se cret\r\nann,pw";
    }
    void Enter(TLoginForm& form, const QString& first, const QString& second) {
        form.FirstField()->setText(first);
        form.SecondField()->setText(second);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    }
    test::TRecordingMessages Messages;
    TAutoRunProject Project;
};

TEST_F(LoginForm, AcceptsTheListedCredentialsWithSpacesAnywhere) {
    TLoginForm form(Project);
    form.show();
    Enter(form, "johndoe", " se  cret ");
    EXPECT_TRUE(form.Result());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(LoginForm, TheThirdWrongEntryEndsIt) {
    TLoginForm form(Project);
    form.show();
    Enter(form, "", "pw"); // an empty first field does nothing
    EXPECT_TRUE(form.isVisible());
    Enter(form, "Ann", "pw"); // letter case matters
    Enter(form, "ann", "PW");
    EXPECT_TRUE(form.isVisible());
    Enter(form, "bob", "x");
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Result());
    ASSERT_EQ(Messages.Messages.size(), 3u);
    EXPECT_EQ(Messages.Messages[0].Text, "Invalid user name, password or authentication code.");
    EXPECT_EQ(Messages.Messages[0].Caption, "Menu");
}

TEST_F(LoginForm, ACodeAloneHidesThePassword) {
    Project.SecurityType = stAuthentication;
    Project.SecurityUserAuthList = u"ABC-123";
    Project.SecurityOKButtonCaption.clear();
    TLoginForm form(Project);
    form.show();
    EXPECT_TRUE(form.SecondField()->isHidden());
    EXPECT_EQ(form.OkButton()->text(), "&OK");
    EXPECT_EQ(form.windowTitle(), "Menu");
    Enter(form, "ABC-123", "");
    EXPECT_TRUE(form.Result());
}

TEST_F(LoginForm, NoWindowWhenTheMenuAsksForNone) {
    Project.SecurityUserAuthList.clear();
    EXPECT_TRUE(RunLogin(Project));
    Project.SecurityUserAuthList = u"a,b";
    Project.SecurityType = stNone;
    EXPECT_TRUE(RunLogin(Project));
}

} // namespace
} // namespace vl
