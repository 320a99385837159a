// The GUI tests' guard against unexpected dialogs (support/UnexpectedDialogs.h):
// boxes and dialogs nobody expected are reported with their texts and
// answered at once, and one that passes by the program's hooks is closed
// by the watchdog.

#include "support/UnexpectedDialogs.h"

#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"

#include <QColorDialog>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Gui::MessageAnswer;
using Gui::MessageButtons;
using namespace std::chrono_literals;

struct Recorded {
    std::vector<std::string> reports;
    TestSupport::UnexpectedDialogs guard{[this](const std::string& what) { reports.push_back(what); }, 300ms};
};

TEST(UnexpectedDialogs, MessageBoxIsReportedWithItsTextAndDeclined)
{
    struct Case {
        Gui::MessageKind kind;
        MessageButtons buttons;
        MessageAnswer answer;
        std::string report;
    };
    const std::vector<Case> cases = {
        {Gui::MessageKind::Error, MessageButtons::Ok, MessageAnswer::Ok,
         "unexpected message box \"Error\": Unable to open project"},
        {Gui::MessageKind::Warning, MessageButtons::YesNo, MessageAnswer::No,
         "unexpected message box \"Warning\": Unable to open project"},
        {Gui::MessageKind::Warning, MessageButtons::YesNoCancel, MessageAnswer::Cancel,
         "unexpected message box \"Warning\": Unable to open project"},
        {Gui::MessageKind::Information, MessageButtons::OkCancel, MessageAnswer::Cancel,
         "unexpected message box \"Information\": Unable to open project"},
        {Gui::MessageKind::Error, MessageButtons::RetryCancel, MessageAnswer::Cancel,
         "unexpected message box \"Error\": Unable to open project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        Recorded recorded;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(Gui::showMessage("Unable to open project", c.kind, c.buttons), c.answer);
        EXPECT_LT(timer.elapsed(), 1000);
        EXPECT_EQ(recorded.reports, std::vector<std::string>{c.report});
    }
}

TEST(UnexpectedDialogs, ModalDialogOfTheProgramIsReportedAndRejectedUnshown)
{
    Recorded recorded;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("New Bookmark"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Bookmark name:")));
    layout->addWidget(new QLabel(QStringLiteral("North-east corner")));
    EXPECT_EQ(Gui::execModal(dialog), int(QDialog::Rejected));
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(recorded.reports, std::vector<std::string>{
                                    "unexpected modal dialog QDialog \"New Bookmark\": Bookmark name: | North-east corner"});
}

// Dialogs run by exec() of their own pass by the program's hooks.
TEST(UnexpectedDialogs, WatchdogClosesAModalWindowLeftOpenAndSaysWhatItShowed)
{
    Recorded recorded;
    QElapsedTimer timer;
    timer.start();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Replace"), QStringLiteral("Replace the file?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.exec();
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Colours"));
    new QLabel(QStringLiteral("Pick one"), &dialog);
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    // Each after the grace time, not much later.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(recorded.reports,
              (std::vector<std::string>{
                  "unexpected modal dialog QMessageBox \"Replace\": Replace the file? (still showing after 300 ms)",
                  "unexpected modal dialog QDialog \"Colours\": Pick one (still showing after 300 ms)"}));
}

// A box the test drives itself, closed within the grace time, is nobody's
// concern; after the scope the guard answers again.
TEST(UnexpectedDialogs, RealDialogsLetTheTestsOwnBoxesThrough)
{
    Recorded recorded;
    {
        TestSupport::RealDialogs real;
        bool seen = false;
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        EXPECT_EQ(Gui::showWarning("Save changes?", MessageButtons::YesNo), MessageAnswer::Yes);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(recorded.reports.empty());
    }
    EXPECT_EQ(Gui::showWarning("Save changes?", MessageButtons::YesNo), MessageAnswer::No);
    EXPECT_EQ(recorded.reports, std::vector<std::string>{"unexpected message box \"Warning\": Save changes?"});
}

// The guard the test program's main installs fails the running test, in a
// run of its own: a box and a colour dialog nobody answers end within
// seconds, the test failed.
TEST(UnexpectedDialogsDeathTest, TheMainsGuardFailsTheTestWithinSeconds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QElapsedTimer timer;
            timer.start();
            Gui::showError("Unable to open project");
            const bool boxFailed = ::testing::Test::HasFailure();
            QColorDialog::getColor(Qt::yellow, nullptr, QStringLiteral("Layer colour"));
            std::fprintf(stderr, "box failed the test: %s; after %lld ms, failed: %s\n", boxFailed ? "yes" : "no",
                         static_cast<long long>(timer.elapsed()), ::testing::Test::HasFailure() ? "yes" : "no");
            std::exit(boxFailed && timer.elapsed() < 10000 ? 3 : 0);
        },
        ::testing::ExitedWithCode(3), "box failed the test: yes; after [0-9]+ ms, failed: yes");
}

}  // namespace
