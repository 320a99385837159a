#include "gui/common/DesktopDocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace Gui {

bool DesktopDocumentOpener::open(const std::string& target, const std::string& /*parameters*/)
{
    if (target.empty())
        return false;
    const QString text = QString::fromStdString(target);
    const QUrl asUrl(text);
    // "C:/x" parses with the scheme "c": a drive letter, not a link.
    const bool isLink = asUrl.isValid() && asUrl.scheme().size() > 1;
    return QDesktopServices::openUrl(isLink ? asUrl : QUrl::fromLocalFile(text));
}

}  // namespace Gui
