/*
 * Builds the form for one operation parameter found by code, and steps to its neighbours through
 * the Previous and Next buttons. The constructor lays out empty panels, looks up the record, then
 * puts the identity and metadata frames into the panels and fills them. The record pointer comes
 * from the database's DAO and is dropped when the database closes, so filling checks it first.
 */
#include "gui/crs/ParmDetails.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOpParm.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

TParmDetails::TParmDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, Domain::EPSG::EntityType::CoordOpParm)
{
    setObjectName(QStringLiteral("TParmDetails"));
    setWindowTitle(QStringLiteral("Parameter Details"));
    resize(520, 420);
    setMinimumSize(420, 340);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(8, 6, 8, 6);
    EntityIdPanel = new QWidget(this);
    body->addWidget(EntityIdPanel);
    body->addWidget(new QLabel(QStringLiteral("Description:"), this));
    Description = new QPlainTextEdit(this);
    Description->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Nothing typed here could be saved.
    Description->setReadOnly(true);
    body->addWidget(Description, 1);
    EntityMetaPanel = new QWidget(this);
    body->addWidget(EntityMetaPanel);
    root->addLayout(body, 1);
    const ButtonBarParts bar = makeButtonBar(this, false);
    setButtonBar(bar);
    root->addWidget(bar.bar);
    connect(PreviousBtn, &QPushButton::clicked, this, [this] { navigate(true, false); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { navigate(false, false); });

    placeForm(top, left);
    loadEntity(code);
    // Without a record the form stays an empty shell: no frames in the panels and no navigation
    // set up.
    if (!hasEntity())
        return;
    setFrames(new TEntityIDFrame(this, EntityIdPanel, parm_, false),
              new TEntityMetaFrame(this, EntityMetaPanel, parm_, false));
    setNavigationButtons(database->coordOpParmDAO(), code, PreviousBtn, NextBtn);
    // Has to follow setFrames, because it writes through idFrame() and metaFrame().
    fillControls();
}

void TParmDetails::loadEntity(int code)
{
    // A null database gives a null record, which fillControls takes as nothing to show.
    parm_ = database() != nullptr ? database()->coordOpParmDAO().getByCode(code) : nullptr;
    setEntity(parm_);
}

void TParmDetails::fillControls()
{
    if (parm_ == nullptr)
        return;
    Description->setPlainText(QString::fromStdString(parm_->description));
    idFrame()->showEntity(parm_, false);
    metaFrame()->showEntity(parm_, false);
}

}  // namespace Gui
