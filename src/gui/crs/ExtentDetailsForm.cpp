/*
 * Builds the window of one extent or area record, fills it and paints its bounding box. The
 * constructor lays out the widgets, loads the record, makes the two frames and then fills. The
 * record is held in one of two pointers, and which one is set decides the captions and the source
 * of the values. The bounds go into the text fields first, and the map step reads them back from
 * there. Drawing has two stages: drawExtentOnMap renders a full-size picture, and showMap scales
 * that picture to the label and adds the graticule labels, so a resize repeats only the second
 * stage.
 */
#include "gui/crs/ExtentDetailsForm.h"

#include "epsg/model/UnitCodes.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/Area.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Extent.h"
#include "epsg/model/UOM.h"
#include "foundation/NumberFormat.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/DictionaryFormRules.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"
#include "gui/crs/WorldMap.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace Gui {

using Domain::EPSG::EntityType;

namespace {

// Runs in the constructor's initializer list, before the base class exists, so it works from the
// argument alone. It must make the same choice as loadEntity: the current model means an extent,
// the older one an area. A null database counts as Extent.
EntityType recordType(const Domain::EPSG::EPSG_DB* database)
{
    return database != nullptr && !database->isCurrentModel() ? EntityType::Area : EntityType::Extent;
}

// The length limit also cuts text set by code, not just typed text, so a longer value needs the
// limit raised before setText.
QLineEdit* readOnlyField(QWidget* parent, int maxLength)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(maxLength);
    field->setReadOnly(true);
    return field;
}

// The smallest limit of the description box; fillControls raises it for longer texts.
constexpr int kDescriptionLength = 80;

// The bound fields are also the input of the map: drawExtentOnMap parses this text with
// fieldNumber, so the format must stay one that it can read back.
QString numberText(double value)
{
    return QString::fromStdString(Utils::floatToStr(value));
}

}  // namespace

// The order matters: the widgets exist before loadEntity, and the frames before fillControls,
// which uses them. When no record is found the constructor stops early, leaving the general title,
// empty fields, no frames and no map picture.
TExtentDetailsForm::TExtentDetailsForm(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, recordType(database))
{
    setObjectName(QStringLiteral("TExtentDetailsForm"));
    setWindowTitle(QStringLiteral("Extent Details"));
    // Room for the map at its own size beside the fields.
    resize(1160, 600);
    setMinimumSize(860, 560);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    root->addWidget(MainPanel, 1);
    auto* mainLayout = new QHBoxLayout(MainPanel);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Horizontal, MainPanel);
    mainLayout->addWidget(Splitter);

    EditPanel = new QWidget(Splitter);
    auto* edit = new QVBoxLayout(EditPanel);
    edit->setContentsMargins(8, 6, 8, 6);
    EntityIdPanel = new QWidget(EditPanel);
    edit->addWidget(EntityIdPanel);
    QGridLayout* grid = nullptr;
    QWidget* fields = formPanel(EditPanel, grid, 100);
    Description = readOnlyField(fields, kDescriptionLength);
    DescriptionLabel = addFormRow(grid, QStringLiteral("Description:"), Description);
    auto* iso = new QWidget(fields);
    auto* isoLayout = new QHBoxLayout(iso);
    isoLayout->setContentsMargins(0, 0, 0, 0);
    ISO_A2 = readOnlyField(iso, 80);
    ISO_A3 = readOnlyField(iso, 80);
    ISO_N = readOnlyField(iso, 80);
    for (QLineEdit* code3 : {ISO_A2, ISO_A3, ISO_N})
        isoLayout->addWidget(code3);
    addFormRow(grid, QStringLiteral("ISO:"), iso);
    BoundsGroupBox = new QGroupBox(fields);
    auto* compass = new QGridLayout(BoundsGroupBox);
    // Makes one captioned bound field and puts it in a cell of a three by three grid, so that the
    // four fields stand like the points of a compass: north on top, west and east at the sides,
    // south below.
    auto bound = [this, compass](const char* label, int row, int column) {
        auto* cell = new QWidget(BoundsGroupBox);
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QString::fromUtf8(label), cell));
        QLineEdit* field = readOnlyField(cell, 40);
        field->setAlignment(Qt::AlignCenter);
        field->setFixedWidth(90);
        layout->addWidget(field);
        compass->addWidget(cell, row, column, Qt::AlignCenter);
        return field;
    };
    BoundN = bound("N:", 0, 1);
    BoundW = bound("W:", 1, 0);
    BoundE = bound("E:", 1, 2);
    BoundS = bound("S:", 2, 1);
    addFormRow(grid, QStringLiteral("Bounds (WGS 84):"), BoundsGroupBox);
    edit->addWidget(fields);
    edit->addStretch(1);
    EntityMetaPanel = new QWidget(EditPanel);
    edit->addWidget(EntityMetaPanel);

    MapPanel = new QWidget(Splitter);
    auto* mapLayout = new QVBoxLayout(MapPanel);
    mapLayout->setContentsMargins(4, 4, 4, 4);
    Map = new QLabel(MapPanel);
    Map->setAlignment(Qt::AlignCenter);
    // An explicit minimum overrides the one a label takes from its pixmap. Without it the pixmap
    // last shown would keep the pane from being made smaller again.
    Map->setMinimumSize(320, 259);
    mapLayout->addWidget(Map);
    Splitter->setStretchFactor(0, 0);
    // Extra width goes to the map; the fields keep theirs.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({480, kWorldMapWidth + 16});
    // showMap does nothing until a first picture exists, so resizes during construction have no
    // effect.
    followResize(Map, [this] { showMap(); });

    const ButtonBarParts bar = makeButtonBar(this, false);
    setButtonBar(bar);
    root->addWidget(bar.bar);
    // Nothing here is saved: no question before stepping on.
    connect(PreviousBtn, &QPushButton::clicked, this, [this] { navigate(true, false); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { navigate(false, false); });

    placeForm(top, left);
    // The map goes along when a host embeds the form.
    setEditPanel(MainPanel);
    // Moving the panel into a host and back reaches eventFilter as a parent change.
    MainPanel->installEventFilter(this);

    // A virtual call inside a constructor reaches this class's own version, which is why loading
    // happens here and cannot be left to the base constructor.
    loadEntity(code);
    if (!hasEntity())
        return;
    setFrames(new TEntityIDFrame(this, EntityIdPanel, entity(), canEdit()),
              new TEntityMetaFrame(this, EntityMetaPanel, entity(), canEdit()));
    if (Domain::EPSG::EPSG_DAO* dao = database->dao(entityType()))
        setNavigationButtons(*dao, code, PreviousBtn, NextBtn);
    fillControls();
}

// Both pointers are cleared first, so at most one is set afterwards, even when stepping from
// record to record. The form only borrows the record and never deletes it.
void TExtentDetailsForm::loadEntity(int code)
{
    area_ = nullptr;
    extent_ = nullptr;
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr) {
        setEntity(nullptr);
        return;
    }
    if (db->isCurrentModel()) {
        extent_ = db->extentDAO().getByCode(code);
        setEntity(extent_);
    } else {
        area_ = db->areaDAO().getByCode(code);
        setEntity(area_);
    }
}

// Copies either kind of record into one neutral struct, so the code below is written once. With
// neither record it returns and leaves the controls as they are.
void TExtentDetailsForm::fillControls()
{
    struct Shown {
        QString caption, label;
        std::string description, a2, a3, n;
        // Filled by position: both initializers must keep the order north, south, east, west,
        // since swapped doubles would still compile.
        double north, south, east, west;
    };
    Shown shown;
    if (extent_ != nullptr) {
        shown = {QStringLiteral("Extent: "), QStringLiteral("Description:"), extent_->description,
                 extent_->isoA2Code, extent_->isoA3Code, extent_->isoNCode, extent_->northBoundLat,
                 extent_->southBoundLat, extent_->eastBoundLon, extent_->westBoundLon};
    } else if (area_ != nullptr) {
        shown = {QStringLiteral("Area: "), QStringLiteral("Area Of Use:"), area_->areaOfUse,
                 area_->isoA2Code, area_->isoA3Code, area_->isoNCode, area_->northBoundLat,
                 area_->southBoundLat, area_->eastBoundLon, area_->westBoundLon};
    } else {
        return;
    }
    setWindowTitle(shown.caption + QString::fromStdString(entity()->getName()));
    DescriptionLabel->setText(shown.label);
    // Many stored descriptions run past the length a user may type and past
    // the box: the box holds the whole text and its hint shows all of it.
    const QString description = QString::fromStdString(shown.description);
    // Must come before setText, which would cut the text at the old limit. A text of 200
    // characters sets the limit to 200; one of 30 brings it back to 80.
    Description->setMaxLength(std::max(kDescriptionLength, static_cast<int>(description.size())));
    Description->setText(description);
    // Shows a long text from its beginning instead of its end.
    Description->setCursorPosition(0);
    Description->setToolTip(description);
    ISO_A2->setText(QString::fromStdString(shown.a2));
    ISO_A3->setText(QString::fromStdString(shown.a3));
    ISO_N->setText(QString::fromStdString(shown.n));
    BoundN->setText(numberText(shown.north));
    BoundS->setText(numberText(shown.south));
    BoundE->setText(numberText(shown.east));
    BoundW->setText(numberText(shown.west));
    idFrame()->showEntity(entity(), canEdit());
    metaFrame()->showEntity(entity(), canEdit());
    // Last, because it reads the bound fields set above.
    drawExtentOnMap();
}

void TExtentDetailsForm::drawExtentOnMap()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr)
        return;
    std::string reason;
    const std::unique_ptr<Domain::EPSG::Projection> mercator =
        Domain::EPSG::createProjection(db->coordRefSysDAO().getByCode(3395), reason);
    if (!mercator) {
        // Without the map's projection: plain sea, no box.
        mapPicture_ = QImage(kWorldMapWidth, kWorldMapHeight, QImage::Format_RGB32);
        mapPicture_.fill(QColor(0xcf, 0xe3, 0xf5));
        mapLabels_.clear();
        showMap();
        return;
    }
    // A fresh copy at each fill: the boxes of earlier fills are gone.
    mapPicture_ = worldMapPicture(*mercator, db->dataFolder()).copy();
    mapLabels_ = worldMapLabels(*mercator);
    const Domain::EPSG::UOM* degree = db->uomDAO().getByCode(Domain::EPSG::UnitCode::DEGREE);
    // The factor turns the bounds from degrees into radians; if the database has no degree unit,
    // the constant of about 0.0174533 stands in.
    const double radiansPerDegree = degree != nullptr ? degree->toBase(1.0) : DEG_TO_RAD;
    // The order here is north, west, south, east, unlike that in fillControls. The box matches the
    // numbers as shown, including their rounding.
    const ExtentBounds bounds{fieldNumber(BoundN->text().toStdString()), fieldNumber(BoundW->text().toStdString()),
                              fieldNumber(BoundS->text().toStdString()), fieldNumber(BoundE->text().toStdString())};
    QPainter painter(&mapPicture_);
    // A pen of width 0 is cosmetic: one pixel wide at any scale.
    painter.setPen(QPen(Qt::red, 0));
    painter.setBrush(Qt::NoBrush);
    // The right and bottom edges are exclusive, and drawRect with a one-pixel pen covers one pixel
    // more than the width given. A box from left 10 to right 20 gets width 9 and covers columns 10
    // to 19.
    for (const MapRect& box :
         extentMapRects(*mercator, bounds, radiansPerDegree, mapPicture_.width(), mapPicture_.height()))
        painter.drawRect(QRect(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1));
    painter.end();
    showMap();
}

bool TExtentDetailsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MainPanel && event->type() == QEvent::ParentChange) {
        // The event arrives after the change, so parentWidget() is already the new parent.
        const bool embedded = MainPanel->parentWidget() != this;
        Splitter->setOrientation(embedded ? Qt::Vertical : Qt::Horizontal);
        MapPanel->setMinimumHeight(embedded ? 300 : 0);
    }
    return DBForm::eventFilter(watched, event);
}

// Rebuilds the label's pixmap from the stored picture after a fill or a resize. It scales from the
// full-size picture each time, so repeated resizing does not add up blur.
void TExtentDetailsForm::showMap()
{
    if (mapPicture_.isNull() || Map == nullptr)
        return;
    const QSize room = Map->size();
    // Proportional: shrunk to fit, never enlarged; with a pixel for each
    // of the screen's.
    QSize shown = mapPicture_.size();
    // For example, a picture of 1000 by 800 in a room of 500 by 500 is shown at 500 by 400.
    if (room.width() < shown.width() || room.height() < shown.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio);
    const double ratio = Map->devicePixelRatioF();
    // Device pixels: 500 by 400 at a ratio of 1.5 becomes 750 by 600, which Qt still lays out as
    // 500 by 400.
    const QSize pixels(static_cast<int>(shown.width() * ratio), static_cast<int>(shown.height() * ratio));
    QPixmap pixmap = QPixmap::fromImage(pixels == mapPicture_.size()
                                            ? mapPicture_
                                            : mapPicture_.scaled(pixels, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation));
    // Set before the painter opens, so that the labels are painted in the same units as the shown
    // size and the font.
    pixmap.setDevicePixelRatio(ratio);
    // The labels go on at the size shown, in the form's own font.
    QPainter painter(&pixmap);
    mapLabelBoxes_ = paintWorldMapLabels(painter, mapLabels_, shown, Map->font());
    painter.end();
    Map->setPixmap(pixmap);
}

void TExtentDetailsForm::onDatabaseClosed()
{
    // Clears the borrowed records; a later fillControls then finds neither and returns. The fields
    // and the map keep what they last showed.
    area_ = nullptr;
    extent_ = nullptr;
}

}  // namespace Gui
