/*
 * Places a frame inside its host panel and keeps a memo's text within a length.
 */
#include "gui/crs/EntityFrameParts.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Gui {

void placeFrameOnHost(QWidget* frame, QWidget* hostPanel)
{
    if (hostPanel == nullptr)
        return;
    if (auto* group = qobject_cast<QGroupBox*>(hostPanel))
        group->setTitle(QString());
    auto* hostLayout = new QVBoxLayout(hostPanel);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(frame);
}

void limitMemoLength(QPlainTextEdit* memo, int maxLength)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength] {
        const QString text = memo->toPlainText();
        // setPlainText emits textChanged again; that nested call finds the text at the limit and
        // stops. The cursor would otherwise jump to the start.
        if (text.size() > maxLength) {
            memo->setPlainText(text.left(maxLength));
            memo->moveCursor(QTextCursor::End);
        }
    });
}

}  // namespace Gui
