/*
 * Offers colours through a drop-down palette on a button and links groups of such buttons to
 * default colours and to the colour dialog. A palette choice goes through choose(), which applies
 * a fixed colour itself and then emits selected. The set listens to that signal and handles the
 * two entries the button cannot resolve alone, the automatic colour and the dialog. The current
 * colour lives in the button, while the set keeps the defaults and the custom colours as text.
 */
#include "gui/common/ColourSelection.h"

#include "gui/common/FormPlacement.h"
#include "gui/common/ModalRunner.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace Gui {
namespace {

QIcon swatch(TColor colour, int size = 14)
{
    QPixmap pixmap(size, size);
    pixmap.fill(toQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The one-pixel pen draws the right and bottom edges at x + width and y + height, so size - 1
    // keeps them inside the pixmap: for 14 the outline covers pixels 0 to 13.
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

// "ColorA=BBGGRR" for entry 0, ... "ColorP" for entry 15.
std::string customColourText(int index, TColor colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "Color%c=%06X", static_cast<char>('A' + index), colour & 0xFFFFFFu);
    return text;
}

// Reverses customColourText: "ColorB=0000FF" gives index 1 and colour 0x0000FF, which is red in
// BBGGRR order. Eight characters is the shortest accepted text, the seven of "ColorB=" plus one
// digit. index may already be overwritten when false is returned, so use the outputs only after
// true.
bool parseCustomColour(const std::string& text, int& index, TColor& colour)
{
    if (text.size() < 8 || text.compare(0, 5, "Color") != 0 || text[6] != '=')
        return false;
    index = text[5] - 'A';
    if (index < 0 || index >= QColorDialog::customCount())
        return false;
    try {
        // stoul throws when no hex digit can be read or the number is too large; both count as a
        // text that does not parse.
        colour = static_cast<TColor>(std::stoul(text.substr(7), nullptr, 16));
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

ColourSelector::ColourSelector(QWidget* parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Automatic"), this, [this] { choose(automaticIndex); });
    const auto& palette = paletteColours();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Entry 0 is "Automatic", so palette position 0 becomes entry 1 and position 39 entry 40,
        // right before moreColoursIndex. Changing the palette's size means changing that constant
        // as well.
        const int index = static_cast<int>(i) + 1;
        menu->addAction(swatch(palette[i]), QString::asprintf("#%06X", palette[i]), this,
                        [this, index] { choose(index); });
    }
    menu->addAction(QStringLiteral("More Colors..."), this, [this] { choose(moreColoursIndex); });
    setMenu(menu);
    setColour(0);
}

const std::array<TColor, 40>& ColourSelector::paletteColours()
{
    // Values are in BBGGRR order: 0x0000FF, entry 17, is red and 0xFF0000, entry 14, is blue.
    static constexpr std::array<TColor, 40> colours = {
        0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333,
        0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,
        0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x969696,
        0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,
        0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
    };
    return colours;
}

void ColourSelector::setColour(TColor colour)
{
    colour_ = colour;
    setIcon(swatch(colour, 24));
    setIconSize(QSize(24, 14));
}

// The colour is set before the signal, so a listener already sees the new one. Entries 0 and 41
// leave it unchanged here and rely on a listener to act.
void ColourSelector::choose(int index)
{
    if (index >= 1 && index <= static_cast<int>(paletteColours().size()))
        setColour(paletteColours()[static_cast<std::size_t>(index - 1)]);
    emit selected(index);
}

ColourSelectionSet::ColourSelectionSet(const std::vector<std::string>& customColours)
    : customColours_(customColours)
    , context_(std::make_unique<QObject>())
{
}

// The selectors are not owned and are not deleted here. They must stay alive for as long as the
// set is asked to read or change colours.
ColourSelectionSet::~ColourSelectionSet() = default;

void ColourSelectionSet::addSelector(ColourSelector* selector, TColor colour, TColor defaultColour, int id)
{
    if (selector == nullptr)
        return;
    selector->setColour(colour);
    selector->setProperty("Tag", id);
    selector->setToolTip(QStringLiteral("Click to change colour"));
    // context_ is the receiver, so the connection ends when the set is destroyed and a selector
    // that outlives it no longer calls into it.
    QObject::connect(selector, &ColourSelector::selected, context_.get(),
                     [this, selector](int index) { selectorChose(selector, index); });
    setups_.push_back({selector, colour, defaultColour, id});
}

// Matches by the id stored in the "Tag" property, not by pointer, so that property must not be
// changed after addSelector. With equal ids the first one added is found.
const ColourSelectionSet::ColourSelectorSetup* ColourSelectionSet::setupOf(const ColourSelector* selector) const
{
    const int id = selector->property("Tag").toInt();
    for (const ColourSelectorSetup& setup : setups_)
        if (setup.id == id)
            return &setup;
    return nullptr;
}

// The current colour is read from the selector itself, so user choices show up without being
// written back to the setup.
TColor ColourSelectionSet::colour(int id, bool useDefault) const
{
    for (const ColourSelectorSetup& setup : setups_)
        if (setup.id == id)
            return useDefault ? setup.defaultColour : setup.selector->colour();
    return 0;
}

void ColourSelectionSet::setColour(int id, TColor colour)
{
    for (const ColourSelectorSetup& setup : setups_)
        if (setup.id == id) {
            setup.selector->setColour(colour);
            return;
        }
}

void ColourSelectionSet::applyColours()
{
    for (const ColourSelectorSetup& setup : setups_)
        setup.selector->setColour(setup.defaultColour);
}

// Reached through the selected signal. Entries 1 to 40 need nothing more, because choose() has
// already set the colour.
void ColourSelectionSet::selectorChose(ColourSelector* selector, int index)
{
    if (selector == nullptr)
        return;
    if (index == ColourSelector::automaticIndex) {
        if (const ColourSelectorSetup* setup = setupOf(selector))
            selector->setColour(setup->defaultColour);
        return;
    }
    if (index != ColourSelector::moreColoursIndex)
        return;
    // The dialog's custom colours are process-wide: ours go in before and
    // come back only when the user confirms.
    std::vector<QColor> saved;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        saved.push_back(QColorDialog::customColor(i));
    // A text that does not parse is skipped, and its slot keeps the process-wide colour it had.
    for (const std::string& text : customColours_) {
        int slot = 0;
        TColor value = 0;
        if (parseCustomColour(text, slot, value))
            QColorDialog::setCustomColor(slot, toQColor(value));
    }
    QColorDialog dialog(toQColor(selector->colour()), selector->window());
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    const bool accepted = execModal(dialog) == QDialog::Accepted;
    if (accepted) {
        selector->setColour(toTColor(dialog.currentColor()));
        // The slots must be read before the loop below restores the earlier colours. After a
        // cancel, customColours_ stays as it was.
        customColours_.clear();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            customColours_.push_back(customColourText(i, toTColor(QColorDialog::customColor(i))));
    }
    for (int i = 0; i < static_cast<int>(saved.size()); ++i)
        QColorDialog::setCustomColor(i, saved[static_cast<std::size_t>(i)]);
}

}  // namespace Gui
