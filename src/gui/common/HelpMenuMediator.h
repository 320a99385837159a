#pragma once

// Builds the Help menu and opens the manuals, which live in the program's
// folder ("Manual/<prefix>_Manual.pdf", "Manual/CRS_Manual.pdf",
// "<prefix>_Release.pdf"). A missing document shows "Unable to find file:"
// with its path. UI thread only.

#include <QObject>
#include <QPointer>

#include <string>

class QMenu;

namespace Gui {

struct HelpMenuOptions {
    bool onlineServices = false;
    bool manual = true;
    bool crsManual = false;
    bool thirdManual = false;
};

HelpMenuOptions defaultHelpMenuOptions();

class HelpMenuMediator : public QObject {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void showOnlineServices() = 0;
        virtual void showAbout() = 0;
        virtual void checkForUpdates() = 0;
    };

    // Menu tags: 1 manual, 2 CRS manual, 3 third manual, 4 release notes,
    // 5 online services, 7 check for updates, 8 about, 0 separators.
    HelpMenuMediator(const std::string& documentPrefix, QMenu* menu, Observer* observer,
                     const HelpMenuOptions& options);

    // Opens the program folder + "/" + relativePath with the desktop's
    // opener when it exists, else shows the error box.
    void openDocument(const std::string& relativePath);

    // What choosing the item with that tag does.
    void itemClicked(int tag);

    static constexpr const char* thirdManualCaption = "Quick Start Guide";

private:
    void addItem(const QString& caption, int tag);

    QPointer<QMenu> menu_;
    Observer* observer_;
    std::string prefix_;
};

}  // namespace Gui
