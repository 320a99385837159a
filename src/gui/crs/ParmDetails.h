#pragma once

// The detail form of an operation parameter: its description and record
// metadata. Nothing is edited or saved here. UI thread only.

#include "gui/crs/DBForm.h"

class QPlainTextEdit;
class QPushButton;

namespace Domain::EPSG {
class CoordOpParm;
}

namespace Gui {

class TParmDetails : public DBForm {
    Q_OBJECT

public:
    TParmDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);

    Domain::EPSG::CoordOpParm* parameter() const { return parm_; }

    QWidget* EntityIdPanel = nullptr;
    QPlainTextEdit* Description = nullptr;
    QWidget* EntityMetaPanel = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    void onDatabaseClosed() override { parm_ = nullptr; }

private:
    Domain::EPSG::CoordOpParm* parm_ = nullptr;
};

}  // namespace Gui
