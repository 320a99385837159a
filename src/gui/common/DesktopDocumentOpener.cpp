/*
 * Passes a target to the desktop as a URL and, when that fails, tells the user what kind of
 * program is missing. The same link test decides how a target is opened and how it is named in the
 * warning, so the two agree. openDocumentOrTell works through the installed opener, which need not
 * be the desktop one defined here.
 */
#include "gui/common/DesktopDocumentOpener.h"

#include "foundation/PathUtils.h"
#include "gui/common/MessageDialogs.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace Gui {

namespace {

// "https:", "mailto:". "C:/x" parses with the scheme "c": a drive letter,
// not a link.
bool isLink(const QString& text)
{
    const QUrl asUrl(text);
    return asUrl.isValid() && asUrl.scheme().size() > 1;
}

}  // namespace

std::string openerKind(const std::string& target)
{
    std::error_code ec;
    // The error code overload keeps a missing or unreadable path from throwing; it then counts as
    // no folder.
    if (std::filesystem::is_directory(target, ec))
        return "folders";
    if (isLink(QString::fromStdString(target)))
        return "links";
    std::string extension = Utils::extensionWithoutDot(target);
    if (extension.empty())
        return "files of this kind";
    // Lower case makes "PDF" and "pdf" match alike. The unsigned char parameter matters, as
    // tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "pdf")
        return "PDF files";
    return "\"." + extension + "\" files";
}

bool openDocumentOrTell(const std::string& description, const std::string& target)
{
    if (Utils::documentOpener()->open(target, {}))
        return true;
    showWarning("Unable to open the " + description + ":\n\n" + target + "\n\nNo program is set up on this desktop to open " +
                openerKind(target) + ".");
    return false;
}

bool DesktopDocumentOpener::open(const std::string& target, const std::string& /*parameters*/)
{
    if (target.empty())
        return false;
    const QString text = QString::fromStdString(target);
    return QDesktopServices::openUrl(isLink(text) ? QUrl(text) : QUrl::fromLocalFile(text));
}

}  // namespace Gui
