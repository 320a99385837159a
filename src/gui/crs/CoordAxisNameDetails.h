#pragma once

// The detail form of a coordinate axis name: its name, description and
// record metadata. Saved through the close question. UI thread only.

#include "gui/crs/DBForm.h"

class QPlainTextEdit;
class QPushButton;

namespace Domain::EPSG {
class CoordAxisName;
}

namespace Gui {

class TCoordAxisNameDetails : public DBForm {
    Q_OBJECT

public:
    TCoordAxisNameDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);

    Domain::EPSG::CoordAxisName* axisName() const { return axisName_; }
    bool isUnchanged() override;

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QPlainTextEdit* Description = nullptr;
    QWidget* EntityMetaPanel = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    bool saveEntity() override;
    void onDatabaseClosed() override;

private:
    Domain::EPSG::CoordAxisName* axisName_ = nullptr;
    // The description as the memo showed it (the memo normalises line
    // breaks): left so, the stored text counts as unchanged.
    QString shownDescription_;
};

}  // namespace Gui
