#include "gui/main/WebUpdateForm.h"

#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/LogViewFrame.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WaitCursor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>
#include <thread>

namespace Gui {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

TWebUpdateForm::TWebUpdateForm(QWidget* owner, const std::string& productName) : QDialog(owner)
{
    setObjectName(QStringLiteral("WebUpdateForm"));
    setWindowTitle(QStringLiteral("ZELK Web Update"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout();
    Logo = label(this, "Logo");
    Logo->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48)
                        : QApplication::windowIcon().pixmap(48, 48));
    head->addWidget(Logo);
    auto* info = new QGridLayout();
    ProductName = label(this, "ProductName", QString::fromStdString(productName));
    QFont big = ProductName->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    ProductName->setFont(big);
    info->addWidget(ProductName, 0, 0, 1, 2);
    CurrentVersionLabel = label(this, "CurrentVersionLabel", QStringLiteral("Current Version:"));
    CurrentVersion = label(this, "CurrentVersion", QString::fromStdString(Utils::versionText()));
    NewVersionStatus = label(this, "NewVersionStatus");
    NewVersion = label(this, "NewVersion");
    info->addWidget(CurrentVersionLabel, 1, 0);
    info->addWidget(CurrentVersion, 1, 1);
    info->addWidget(NewVersionStatus, 2, 0);
    info->addWidget(NewVersion, 2, 1);
    info->setColumnStretch(1, 1);
    head->addLayout(info, 1);
    layout->addLayout(head);

    WhatsNewLabel = label(this, "WhatsNewLabel", QStringLiteral("What's New:"));
    layout->addWidget(WhatsNewLabel);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("WhatsNewPanel"));
    panel->setMinimumHeight(180);
    layout->addWidget(panel, 1);
    whatsNew_ = new TLogViewFrame(this, "What's New", {}, panel);
    whatsNew_->setWordWrap(true);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    PerformUpdateButton = new QPushButton(QStringLiteral("Update"), this);
    PerformUpdateButton->setObjectName(QStringLiteral("PerformUpdateButton"));
    PerformUpdateButton->setToolTip(QStringLiteral("Open the download page of the new version"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(PerformUpdateButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(PerformUpdateButton, &QPushButton::clicked, this, &TWebUpdateForm::PerformUpdateButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 400);
    placeRelativeToMainForm(this, 0, 0);
    showVersionStatus();
}

void TWebUpdateForm::setCheckResult(const App::UpdateCheckResult& result)
{
    result_ = result;
    showVersionStatus();
    showWhatsNew(App::whatsNewSelection(result.whatsNew, Utils::versionText()));
}

void TWebUpdateForm::showVersionStatus()
{
    if (result_.newVersion) {
        NewVersionStatus->setText(QStringLiteral("A new version is available:"));
        NewVersion->setText(QString::fromStdString(Utils::versionNumberText(result_.description.version)));
    } else {
        NewVersionStatus->setText(QStringLiteral("No new version is available"));
        NewVersion->clear();
    }
    PerformUpdateButton->setEnabled(result_.newVersion && !result_.description.download.empty());
}

void TWebUpdateForm::showWhatsNew(const std::vector<std::string>& lines)
{
    whatsNew_->clear();
    for (const std::string& line : lines)
        whatsNew_->appendLine(line);
    whatsNew_->scrollToTop();
}

std::string TWebUpdateForm::whatsNewText() const
{
    return whatsNew_->log()->toPlainText().toStdString();
}

void TWebUpdateForm::PerformUpdateButtonClick()
{
    // Only http and https pages reach here (see parseUpdateDescription).
    if (!result_.description.download.empty())
        QDesktopServices::openUrl(QUrl(QString::fromStdString(result_.description.download)));
}

WebUpdateManager::WebUpdateManager(QWidget* owner, std::string productName, std::string webSite)
    : owner_(owner), productName_(std::move(productName))
{
    check_ = [site = std::move(webSite), product = productName_]() {
        return App::checkForUpdate(site, product, Utils::versionText());
    };
}

void WebUpdateManager::scheduledCheck(App::UpdateSchedule& schedule)
{
    if (App::scheduledCheckDue(schedule, Utils::now()))
        check(false);
}

void WebUpdateManager::manualCheck()
{
    check(true);
}

void WebUpdateManager::check(bool showNoUpdateMessage)
{
    auto result = std::make_shared<App::UpdateCheckResult>();
    {
        TWaitCursor wait;
        QEventLoop loop;
        QPointer<QEventLoop> waiting(&loop);
        std::thread worker([result, fn = check_, waiting] {
            *result = fn();
            QMetaObject::invokeMethod(
                waiting.data(),
                [waiting] {
                    if (waiting)
                        waiting->quit();
                },
                Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
    }
    if (result->newVersion) {
        if (showInformation("There is a new version available, would you like to see what's new?", 4) == 6) {
            TWebUpdateForm form(owner_, productName_);
            form.setCheckResult(*result);
            execModal(form);
        }
    } else if (showNoUpdateMessage) {
        showInformation("There are no updates available at the moment.");
    }
}

}  // namespace Gui
