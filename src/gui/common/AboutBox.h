#pragma once

// The modal about box of the Help menu: title, version, build date, the
// maker's web and support addresses and the copyright. UI thread only.

#include "foundation/AboutInfo.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace Gui {

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    TAboutBox(QWidget* owner, const std::string& caption, const App::AboutInfo& info);

    // Open the web address, and "mailto:" + the support address, with the
    // desktop's opener.
    void WebClick();
    void EmailClick();

    // The date of a day count since 30 December 1899 in the user's short
    // date format.
    static QString buildDateText(int days);

    QLabel* ApplicationIcon = nullptr;
    QLabel* Title = nullptr;
    QLabel* VersionCaption = nullptr;
    QLabel* Version = nullptr;
    QLabel* BuildDateCaption = nullptr;
    QLabel* BuildDate = nullptr;
    QLabel* WebsiteCaption = nullptr;
    QLabel* WebLink = nullptr;
    QLabel* TechnicalSupportCaption = nullptr;
    QLabel* EmailLink = nullptr;
    QLabel* Footer = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the about box modally, without owner.
void showAboutBox(const std::string& caption, const App::AboutInfo& info);

}  // namespace Gui
