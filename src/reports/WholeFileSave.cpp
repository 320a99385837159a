/*
 * Writes through a QSaveFile and flushes explicitly, so that a failed buffered write shows while
 * cancelWriting can still leave the old file in place.
 */
#include "reports/WholeFileSave.h"

#include <QSaveFile>
#include <QString>

namespace App {

bool saveWholeFile(const std::string& path, const std::string& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace App
