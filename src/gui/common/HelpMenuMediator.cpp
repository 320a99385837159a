/*
 * Fills a caller's menu once, in the constructor, and gives each entry a tag. Choosing an entry
 * sends its tag to itemClicked, which either opens a document below the program folder or calls
 * the observer. Neither menu nor observer is owned here, and a non-null observer has to live as
 * long as entries can be chosen.
 */
#include "gui/common/HelpMenuMediator.h"

#include "foundation/PathUtils.h"
#include "gui/common/DesktopDocumentOpener.h"
#include "gui/common/MessageDialogs.h"

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <system_error>

namespace Gui {

HelpMenuOptions defaultHelpMenuOptions()
{
    return {};
}

HelpMenuMediator::HelpMenuMediator(const std::string& documentPrefix, QMenu* menu, Observer* observer,
                                   const HelpMenuOptions& options)
    : menu_(menu)
    , observer_(observer)
    , prefix_(documentPrefix)
{
    // Without a menu no entry is made, but itemClicked and openDocument still work when called
    // directly.
    if (!menu_)
        return;
    menu_->clear();
    if (options.manual)
        addItem(QStringLiteral("Manual"), 1);
    if (options.crsManual)
        addItem(QStringLiteral("CRS Manual"), 2);
    if (options.thirdManual)
        addItem(QString::fromLatin1(thirdManualCaption), 3);
    addItem(QStringLiteral("Release Notes"), 4);
    if (options.onlineServices) {
        addItem(QStringLiteral("-"), 0);
        addItem(QStringLiteral("Online Services"), 5);
    }
    addItem(QStringLiteral("-"), 0);
    addItem(QStringLiteral("Check For Updates"), 7);
    addItem(QStringLiteral("About"), 8);
}

void HelpMenuMediator::addItem(const QString& caption, int tag)
{
    QAction* action = caption == QLatin1String("-") ? menu_->addSeparator() : menu_->addAction(caption);
    action->setData(tag);
    // The mediator is the connection's context, so entries left in the menu do nothing once it is
    // destroyed.
    connect(action, &QAction::triggered, this, [this, tag] { itemClicked(tag); });
}

void HelpMenuMediator::itemClicked(int tag)
{
    switch (tag) {
    case 1:
        openDocument("Manual/" + prefix_ + "_Manual.pdf");
        break;
    case 2:
        openDocument("Manual/CRS_Manual.pdf");
        break;
    case 3:
        openDocument("Manual/" + prefix_ + "_QuickStart.pdf");
        break;
    case 4:
        openDocument(prefix_ + "_Release.pdf");
        break;
    case 5:
        if (observer_)
            observer_->showOnlineServices();
        break;
    case 7:
        if (observer_)
            observer_->checkForUpdates();
        break;
    case 8:
        if (observer_)
            observer_->showAbout();
        break;
    // Separators (0) and the unassigned tag 6 end here without effect.
    default:
        break;
    }
}

void HelpMenuMediator::openDocument(const std::string& relativePath)
{
    const std::string path = Utils::programFolder() + "/" + relativePath;
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as missing and
    // gets the same message.
    if (std::filesystem::is_regular_file(path, ec))
        openDocumentOrTell("document", path);
    else
        showError("Unable to find file:\n\n" + path);
}

}  // namespace Gui
