#pragma once

// The setup frame on a real design version: a 3D project on UTM 31N with
// its 10 km perimeter, prepared by the model in a temporary folder, and an
// observer that records every report (and can look at the frame when one
// arrives).

#include "SetupTestSupport.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/ComboMediators.h"
#include "gui/crs/MultiCRSSelectionFrame.h"
#include "gui/setup/ProjectSetupFrame.h"
#include "gui/setup/ProjectSetupGeometryFrame.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "obn/OBNTestSupport.h"
#include "commondata/CommonModuleData.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>
#include <functional>

namespace SetupFrameFixture {

using Page = Gui::TProjectSetupFrame::Page;
using Gui::TProjectSetupFrame;

class HookObserver : public SetupTest::RecordingObserver {
public:
    void projectChanged(int kind) override
    {
        if (hook)
            hook(kind);
        RecordingObserver::projectChanged(kind);
    }
    std::function<void(int)> hook;
};

// A 3D project on UTM 31N with its 10 km perimeter, prepared by the model,
// and the setup frame on it.
class SetupFrameTest : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!OBNTest::GeodesyProject::available())
            GTEST_SKIP() << "no reference EPSG database";
        geodesy = std::make_unique<OBNTest::GeodesyProject>(30.0);
        owner.resize(980, 900);
        panel = new QWidget(&owner);
        panel->setGeometry(0, 0, 980, 900);
        frame = new TProjectSetupFrame(&owner, &observer, TestSupport::referenceDatabasesFolder(), model(), panel);
    }

    Domain::CommonModuleData* model() { return geodesy->model.get(); }
    MarvolenProject& project() { return model()->project; }

    void show()
    {
        frame->loadFromProject();
        observer.kinds.clear();
        observer.events.clear();
    }
    void reopen(int surveyType)
    {
        project().general.survey_type = surveyType;
        show();
    }

    // Visible on its tab page, whichever page is current.
    static bool visible(QWidget* widget)
    {
        QWidget* page = widget;
        while (page->parentWidget() && !qobject_cast<QStackedWidget*>(page->parentWidget()))
            page = page->parentWidget();
        return widget->isVisibleTo(page);
    }
    QLineEdit* edit(const char* name) { return frame->editMediator(name)->edit(); }
    QComboBox* combo(const char* name) { return frame->comboMediator(name)->combo(); }
    std::string text(const char* name) { return edit(name)->text().toStdString(); }
    // The user types the text into the box and presses Enter.
    void enter(const char* name, const std::string& typed) { SetupTest::enterText(edit(name), typed); }
    void chooseTag(const char* name, int tag)
    {
        QComboBox* box = combo(name);
        SetupTest::choose(box, box->findData(tag));
    }
    void click(const char* name) { frame->checkBox(name)->click(); }

    std::unique_ptr<OBNTest::GeodesyProject> geodesy;
    HookObserver observer;
    QWidget owner;
    QWidget* panel = nullptr;
    TProjectSetupFrame* frame = nullptr;
};

}  // namespace SetupFrameFixture
