/*
 * Paints the forms' pictures in code and shares them through one registry counted by its users.
 * Each painter function draws on a unit square; picture scales that square to the wanted pixel
 * size, and makeList turns a row of painters into a list whose indexes follow the painters' order.
 * The TEPSG_ImagesForm constructor builds the lists when ActivateImages finds no registry, and the
 * last releaseImages destroys them. A pointer from instance, or a reference to a list, is
 * therefore good only while some user is still counted.
 */
#include "gui/crs/EPSGImages.h"

#include <QAbstractButton>
#include <QStyle>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <memory>

namespace Gui {

namespace {

// Non-null exactly while users is above 0. It is filled on demand because a QPixmap needs the
// running GUI application, which does not exist yet during static initialisation.
std::unique_ptr<TEPSG_ImagesForm> registry;
int users = 0;

// A transparent square picture of side s drawn by paint on a 0..1 scale.
QPixmap picture(int s, const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(s, s);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on one unit is the whole side, so pen widths and coordinates are fractions: a pen
    // of 0.1 is 2.4 pixels wide in a 24-pixel picture.
    p.scale(s, s);
    paint(p);
    return pixmap;
}

QPen pen(const QColor& colour, double width)
{
    QPen result(colour, width);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

// Draws bold letters centred in box, which is given in the painter's current units. The transform
// is put back at the end, but the font and pen stay changed, so a caller that draws on must set
// its own pen.
void text(QPainter& p, const QRectF& box, const QString& letters, const QColor& colour)
{
    // Fonts do not scale with the painter's fractional units: draw in pixels.
    const QTransform t = p.transform();
    p.resetTransform();
    const QRectF pixels = t.mapRect(box);
    QFont font;
    font.setBold(true);
    // For the tile in a 16-pixel picture the box is 0.76 * 16 = 12.16 pixels high, which gives a
    // font of 9 pixels. The floor of 6 keeps letters in smaller boxes from shrinking further.
    font.setPixelSize(std::max(6, static_cast<int>(pixels.height() * 0.8)));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(pixels, Qt::AlignCenter, letters);
    p.setTransform(t);
}

void magnifier(QPainter& p)
{
    p.setPen(pen(QColor(40, 70, 120), 0.1));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QPointF(0.42, 0.42), 0.26, 0.26);
    p.setPen(pen(QColor(60, 60, 60), 0.14));
    p.drawLine(QPointF(0.62, 0.62), QPointF(0.86, 0.86));
}

void clearFilter(QPainter& p)
{
    p.setPen(pen(QColor(90, 90, 90), 0.07));
    p.setBrush(QColor(230, 230, 230));
    QPainterPath funnel;
    funnel.moveTo(0.1, 0.15);
    funnel.lineTo(0.75, 0.15);
    funnel.lineTo(0.5, 0.5);
    funnel.lineTo(0.5, 0.85);
    funnel.lineTo(0.35, 0.75);
    funnel.lineTo(0.35, 0.5);
    funnel.closeSubpath();
    p.drawPath(funnel);
    // The red cross comes after the funnel so that it lies on top where the two meet.
    p.setPen(pen(QColor(200, 30, 30), 0.1));
    p.drawLine(QPointF(0.62, 0.6), QPointF(0.9, 0.88));
    p.drawLine(QPointF(0.9, 0.6), QPointF(0.62, 0.88));
}

void greyCross(QPainter& p)
{
    p.setPen(pen(QColor(130, 130, 130), 0.16));
    p.drawLine(QPointF(0.22, 0.22), QPointF(0.78, 0.78));
    p.drawLine(QPointF(0.78, 0.22), QPointF(0.22, 0.78));
}

void eTile(QPainter& p)
{
    p.setPen(pen(QColor(20, 60, 130), 0.06));
    p.setBrush(QColor(50, 110, 200));
    p.drawRoundedRect(QRectF(0.08, 0.08, 0.84, 0.84), 0.15, 0.15);
    text(p, QRectF(0.08, 0.12, 0.84, 0.76), QStringLiteral("E"), Qt::white);
}

void person(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 70));
    p.drawEllipse(QPointF(0.5, 0.3), 0.18, 0.18);
    QPainterPath body;
    body.moveTo(0.15, 0.92);
    body.cubicTo(0.15, 0.52, 0.85, 0.52, 0.85, 0.92);
    body.closeSubpath();
    p.drawPath(body);
}

void pencil(QPainter& p)
{
    p.setPen(pen(QColor(120, 80, 20), 0.05));
    p.setBrush(QColor(240, 180, 40));
    QPainterPath shaft;
    shaft.moveTo(0.72, 0.1);
    shaft.lineTo(0.9, 0.28);
    shaft.lineTo(0.34, 0.84);
    shaft.lineTo(0.16, 0.66);
    shaft.closeSubpath();
    p.drawPath(shaft);
    p.setBrush(QColor(60, 60, 60));
    QPainterPath tip;
    tip.moveTo(0.16, 0.66);
    tip.lineTo(0.34, 0.84);
    tip.lineTo(0.1, 0.9);
    tip.closeSubpath();
    p.drawPath(tip);
}

// Draws a drum in the left part of the square and then the badge at half size over its lower right
// corner. The badge sets its own pen and brush, since it starts with the drum's.
void database(QPainter& p, const QColor& colour, const std::function<void(QPainter&)>& badge)
{
    p.setPen(pen(colour.darker(160), 0.03));
    p.setBrush(colour);
    // Painted from the bottom up: the sections start at 0.6, 0.4 and 0.2, and each one's rounded
    // lower edge covers the top of the section below. The other order would hide those edges.
    for (int level = 2; level >= 0; --level) {
        const double top = 0.2 + level * 0.2;
        p.drawRect(QRectF(0.15, top, 0.6, 0.2));
        p.drawEllipse(QRectF(0.15, top + 0.1, 0.6, 0.2));
    }
    p.drawEllipse(QRectF(0.15, 0.1, 0.6, 0.2));
    p.save();
    // Maps the badge's unit square to 0.5 .. 1 on both axes, so a painter made for a full picture
    // serves here unchanged, its pen widths halved too.
    p.translate(0.5, 0.5);
    p.scale(0.5, 0.5);
    badge(p);
    p.restore();
}

void arrow(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    QPainterPath path;
    path.moveTo(0.1, 0.4);
    path.lineTo(0.55, 0.4);
    path.lineTo(0.55, 0.2);
    path.lineTo(0.9, 0.5);
    path.lineTo(0.55, 0.8);
    path.lineTo(0.55, 0.6);
    path.lineTo(0.1, 0.6);
    path.closeSubpath();
    p.drawPath(path);
}

void disc(QPainter& p, const QColor& colour)
{
    p.setPen(pen(colour.darker(150), 0.06));
    p.setBrush(colour);
    p.drawEllipse(QPointF(0.5, 0.5), 0.42, 0.42);
}

EPSGImageList makeList(int size, const std::vector<std::function<void(QPainter&)>>& painters)
{
    EPSGImageList list;
    list.size = size;
    for (const auto& paint : painters)
        list.images.push_back(picture(size, paint));
    return list;
}

std::vector<std::function<void(QPainter&)>> databasePainters()
{
    return {
        [](QPainter& p) { database(p, QColor(120, 160, 220), eTile); },
        [](QPainter& p) { database(p, QColor(150, 200, 150), person); },
        [](QPainter& p) { database(p, QColor(235, 215, 150), pencil); },
    };
}

}  // namespace

QPixmap EPSGImageList::pixmap(int index) const
{
    return index >= 0 && index < count() ? images[static_cast<size_t>(index)] : QPixmap();
}

QIcon EPSGImageList::icon(int index) const
{
    // An index outside the list ends as a null icon, so giving it to a button removes the button's
    // picture.
    const QPixmap p = pixmap(index);
    return p.isNull() ? QIcon() : QIcon(p);
}

// The order of the painters fixes the image indexes that other code uses as plain numbers; new
// pictures belong at the end of a list.
TEPSG_ImagesForm::TEPSG_ImagesForm()
{
    ButtonsImageList_24 = makeList(24, {magnifier, clearFilter});
    auto big = databasePainters();
    DBImageList_48 = makeList(48, big);
    // Added after the 48-pixel list is made, so only the 96-pixel list has the arrow, at index 3.
    big.push_back(arrow);
    DBImageList_96 = makeList(96, big);
    EntityImageList_16 = makeList(16, {greyCross});
    DBImageList_16 = makeList(16, {eTile, person, pencil});
    IntegrityStatusImageList_16 = makeList(
        16, {[](QPainter& p) {
                 disc(p, QColor(210, 40, 40));
                 text(p, QRectF(0.2, 0.15, 0.6, 0.7), QStringLiteral("!"), Qt::white);
             },
             [](QPainter& p) {
                 disc(p, QColor(50, 160, 60));
                 p.setPen(pen(Qt::white, 0.12));
                 p.drawPolyline(QPolygonF({QPointF(0.3, 0.52), QPointF(0.45, 0.68),
                                           QPointF(0.72, 0.35)}));
             },
             [](QPainter& p) { disc(p, QColor(170, 170, 170)); }});
}

void TEPSG_ImagesForm::ActivateImages()
{
    // The constructor is private, so std::make_unique could not call it. The count goes up only
    // after the lists exist, so an exception while painting leaves users unchanged.
    if (!registry)
        registry.reset(new TEPSG_ImagesForm());
    ++users;
}

void TEPSG_ImagesForm::releaseImages()
{
    // A release without a matching activation does nothing, since the count never drops below 0.
    if (users > 0 && --users == 0)
        registry.reset();
}

int TEPSG_ImagesForm::userCount()
{
    return users;
}

TEPSG_ImagesForm* TEPSG_ImagesForm::instance()
{
    return registry.get();
}

void TEPSG_ImagesForm::setButtonImage(QAbstractButton* button, int imageIndex)
{
    if (button == nullptr)
        return;
    // Counts itself as a user for the length of the call, so that the registry exists even if
    // nobody else holds it. The button's icon shares the pixmap data and outlives the registry.
    // Without another user, every list is painted and freed again for this one button.
    ActivateImages();
    button->setIcon(registry->ButtonsImageList_24.icon(imageIndex));
    // Drawn at the size of a small icon, so that the button stands no
    // taller than the one-line field it sits beside.
    const int side = button->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, button);
    button->setIconSize(QSize(side, side));
    releaseImages();
}

}  // namespace Gui
