#pragma once

// The update check of the shell: the scheduled and the manual check, and
// the "ZELK Web Update" dialog that shows the current and the new version
// with what is new. Its "Update" button opens the download page of the
// update description in the browser; the program itself downloads and
// runs nothing. The check runs on a worker thread while the window waits
// with the busy cursor.

#include "gui/main/services/UpdateCheck.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class TLogViewFrame;

namespace Gui {

class TWebUpdateForm : public QDialog {
    Q_OBJECT

public:
    TWebUpdateForm(QWidget* owner, const std::string& productName);

    // Takes the check's outcome: versions, status and what's new.
    void setCheckResult(const App::UpdateCheckResult& result);
    void showVersionStatus();
    void showWhatsNew(const std::vector<std::string>& lines);
    bool newVersionAvailable() const { return result_.newVersion; }
    std::string whatsNewText() const;

    QLabel* Logo = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* CurrentVersionLabel = nullptr;
    QLabel* CurrentVersion = nullptr;
    QLabel* NewVersionStatus = nullptr;
    QLabel* NewVersion = nullptr;
    QLabel* WhatsNewLabel = nullptr;
    QPushButton* PerformUpdateButton = nullptr;
    QPushButton* CloseButton = nullptr;

public slots:
    void PerformUpdateButtonClick();

private:
    App::UpdateCheckResult result_;
    TLogViewFrame* whatsNew_ = nullptr;
};

class WebUpdateManager {
public:
    using CheckFunction = std::function<App::UpdateCheckResult()>;

    // The web site of the update check (empty: no check).
    WebUpdateManager(QWidget* owner, std::string productName, std::string webSite);

    // At start-up: checks when the schedule says so (quietly when nothing
    // is new); the schedule's last check becomes now.
    void scheduledCheck(App::UpdateSchedule& schedule);
    // On the planner's demand: says so also when nothing is new.
    void manualCheck();
    void check(bool showNoUpdateMessage);

    // What the check runs on its worker (tests give their own).
    void setCheckFunction(CheckFunction fn) { check_ = std::move(fn); }

private:
    QWidget* owner_;
    std::string productName_;
    CheckFunction check_;
};

}  // namespace Gui
