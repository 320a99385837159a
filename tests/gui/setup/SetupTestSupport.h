#pragma once

// Stand-ins for the main window and the user of the setup frames: an
// observer that records what it is told, typing into edits, clicking the
// row buttons of the file lists and answering the external-data form.

#include "../common/GuiTestSupport.h"

#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ExternalDataFrame.h"
#include "gui/setup/FileListFrameBase.h"
#include "gui/setup/ProjectSetupFrameObserver.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QRadioButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace SetupTest {

class RecordingObserver : public Gui::ProjectSetupFrameObserver {
public:
    void beginLineDirectionDefinition() override { events.push_back("beginLine"); }
    void endLineDirectionDefinition() override { events.push_back("endLine"); }
    void beginSegmentDirectionDefinition() override { events.push_back("beginSegments"); }
    void endSegmentDirectionDefinition() override { events.push_back("endSegments"); }
    void projectChanged(int kind) override
    {
        kinds.push_back(kind);
        events.push_back("changed " + std::to_string(kind));
    }

    std::vector<int> kinds;
    std::vector<std::string> events;
};

// The user types the text at the end of the edit.
inline void type(QLineEdit* edit, const std::string& text)
{
    QTest::keyClicks(edit, QString::fromStdString(text));
}

inline void pressEnter(QLineEdit* edit)
{
    QTest::keyClick(edit, Qt::Key_Return);
}

// The user leaves the edit.
inline void leave(QLineEdit* edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// Replaces the edit's text as the user would (select all, type) and
// presses Enter.
inline void enterText(QLineEdit* edit, const std::string& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    type(edit, text);
    pressEnter(edit);
}

// The user picks an item of a choice box.
inline void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clicks "..." (tag 0) or "Revert" (tag 1) on a grid row.
inline bool clickRowButton(Gui::FileListFrameBase& frame, int row, int tag)
{
    frame.grid().showHoverButtons(row);
    auto* button = frame.grid().grid()->findChild<QToolButton*>(QStringLiteral("HoverButton%1").arg(tag));
    if (button == nullptr || !button->isVisibleTo(frame.grid().grid()))
        return false;
    button->click();
    return true;
}

// Answers every external-data form with the path (OK), or cancels it when
// the path is empty; records the forms' captions.
class FormAnswer {
public:
    // format: the letter format of a comma-delimited file, set when given.
    explicit FormAnswer(std::string path, std::string format = {})
        : path(std::move(path))
        , format(std::move(format))
        , guard_([this](QDialog& dialog) {
            auto* form = qobject_cast<TExternalDataForm*>(&dialog);
            if (form == nullptr)
                return int(QDialog::Rejected);
            captions.push_back(form->windowTitle().toStdString());
            const QStringList filters = form->frame()->OpenDialog->nameFilters();
            firstFilters.push_back(filters.isEmpty() ? std::string() : filters.front().toStdString());
            if (this->path.empty())
                return int(QDialog::Rejected);
            form->frame()->DataFile->setText(QString::fromStdString(this->path));
            if (!this->format.empty()) {
                form->frame()->Format->setText(QString::fromStdString(this->format));
                form->frame()->FormatTypeDelimited->setChecked(true);
                form->frame()->Delimiter->setText(QStringLiteral(","));
            }
            return int(QDialog::Accepted);
        })
    {
    }

    std::string path;
    std::string format;
    std::vector<std::string> captions;
    std::vector<std::string> firstFilters;  // the Open dialog's first file type

private:
    GuiTest::RunnerGuard guard_;
};

}  // namespace SetupTest
