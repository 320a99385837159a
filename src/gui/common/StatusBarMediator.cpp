/*
 * Creates the labels of a status bar and sets their texts, widths and colours by index. A label's
 * set width is stored as its maximum width, and letPanelsShrink and keepPanelsOnOneRow read it
 * back from there, so widths have to be set before either is called. keepPanelsOnOneRow moves the
 * labels out of the bar's own layout into PanelRowLayout, which from then on decides their places.
 * The bar and labels are held by QPointer, so calls after their deletion do nothing.
 */
#include "gui/common/StatusBarMediator.h"

#include "gui/common/FormPlacement.h"

#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace Gui {

namespace {

// The panels of keepPanelsOnOneRow, left to right on one row.
class PanelRowLayout : public QLayout {
public:
    PanelRowLayout(QWidget* parent, int spacing) : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(spacing);
    }
    // QLayout does not delete its items, so the layout does. The labels belong to their parent
    // widget and are not deleted here.
    ~PanelRowLayout() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addPanel(QLabel* label, int width)
    {
        // addWidget calls addItem, which appends the new item with width 0, so the entry at the
        // back is this label's.
        addWidget(label);
        panels_.back().second = width;
    }

    void addItem(QLayoutItem* item) override { panels_.emplace_back(item, 0); }
    int count() const override { return static_cast<int>(panels_.size()); }
    QLayoutItem* itemAt(int index) const override
    {
        return index >= 0 && index < count() ? panels_[static_cast<std::size_t>(index)].first : nullptr;
    }
    QLayoutItem* takeAt(int index) override
    {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem* item = panels_[static_cast<std::size_t>(index)].first;
        panels_.erase(panels_.begin() + index);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    // Any width: panels are left out rather than the window widened.
    QSize minimumSize() const override { return {0, rowHeight()}; }
    QSize sizeHint() const override
    {
        int width = 0;
        // Asks for the set widths in full; setGeometry is what closes the panels up when the bar
        // gives less.
        for (std::size_t k = 0; k < panels_.size(); ++k)
            width += wanted(k);
        return {width + spacing() * std::max(0, count() - 1), rowHeight()};
    }

    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        const int gaps = spacing() * std::max(0, count() - 1);
        int wantedWidth = gaps;
        int textWidth = gaps;
        for (std::size_t k = 0; k < panels_.size(); ++k) {
            wantedWidth += wanted(k);
            textWidth += text(k);
        }
        // Room beyond the texts, shared in proportion to what each panel
        // wants beyond its text.
        const int room = rect.width() - textWidth;
        // Example with spacing 8, set widths 100 and 60, and texts 40 and 20 wide, in a bar of
        // 118: the texts need 68 and the panels want 168, so room is 50 and padding 100. The first
        // panel gets 40 + 60 * 50 / 100 = 70, the second 20 + 40 * 50 / 100 = 40, and with the gap
        // they fill the 118.
        const int padding = wantedWidth - textWidth;
        int x = rect.x();
        for (std::size_t k = 0; k < panels_.size(); ++k) {
            int width = wanted(k);
            if (room < padding)
                width = text(k) + (room > 0 && padding > 0 ? (wanted(k) - text(k)) * room / padding : 0);
            // The last panel also takes any space left over. QRect::right() is the last pixel
            // inside, hence the + 1.
            if (k + 1 == panels_.size())
                width = std::max(width, rect.right() + 1 - x);
            // A panel that does not fit whole is left out, and so is every
            // one after it.
            if (x + std::min(width, text(k)) > rect.right() + 1) {
                // Left-out panels get zero width at the right edge rather than being hidden, since
                // hiding a widget would ask for a new layout while this one is being applied.
                for (; k < panels_.size(); ++k)
                    panels_[k].first->setGeometry(QRect(rect.right() + 1, rect.y(), 0, rect.height()));
                break;
            }
            // A panel whose text fits but whose padding does not is trimmed to the edge.
            width = std::min(width, rect.right() + 1 - x);
            panels_[k].first->setGeometry(QRect(x, rect.y(), width, rect.height()));
            x += width + spacing();
        }
    }

private:
    // The width of the panel's text; 0 for an empty panel.
    int text(std::size_t k) const
    {
        const auto* label = qobject_cast<const QLabel*>(panels_[k].first->widget());
        return label && !label->text().isEmpty() ? label->sizeHint().width() : 0;
    }
    int wanted(std::size_t k) const { return std::max(panels_[k].second, text(k)); }
    // One line of the panels' font, whatever the texts.
    int rowHeight() const
    {
        int height = 0;
        // The font's height counts even when a panel has no text, so an empty row is as high as a
        // filled one.
        for (const auto& [item, width] : panels_)
            if (const QWidget* widget = item->widget())
                height = std::max({height, widget->fontMetrics().height(), item->sizeHint().height()});
        return height;
    }

    // Each panel with its set width.
    std::vector<std::pair<QLayoutItem*, int>> panels_;
};

}  // namespace

StatusBarMediator::StatusBarMediator(QStatusBar* bar, int panelCount)
    : bar_(bar)
{
    if (!bar_)
        return;
    // Removes panels an earlier mediator left directly on this bar, which would otherwise stand
    // beside the new ones. findChildren returns its own list, so deleting while looping is fine.
    for (QLabel* old : bar_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (old->objectName().startsWith(QStringLiteral("Panel")))
            delete old;
    // A temporary message hides the widgets added with addWidget, so it would cover the new
    // panels.
    bar_->clearMessage();
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new QLabel(bar_);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The last panel takes what is left, as a status bar's last panel does.
        bar_->addWidget(label, i + 1 == panelCount ? 1 : 0);
        panels_.emplace_back(label);
    }
}

// Null for an index out of range, for a label already deleted, and for each index when the
// mediator was made without a bar. The setters rely on this test.
QLabel* StatusBarMediator::panel(int index) const
{
    return index >= 0 && index < panelCount() ? panels_[static_cast<std::size_t>(index)].data() : nullptr;
}

void StatusBarMediator::setPanelWidth(int index, int pixels)
{
    // Sets minimum and maximum width alike; the maximum is what the layout methods read back as
    // the set width.
    if (QLabel* label = panel(index))
        label->setFixedWidth(pixels);
}

void StatusBarMediator::setPanelWidthChars(int index, int characters)
{
    if (!bar_ || panel(index) == nullptr)
        return;
    const int fontHeight = QFontInfo(bar_->font()).pixelSize();
    // For example, 5 characters at a font height of 13 give 65 / 1.6 = 40.625, so 40 pixels.
    setPanelWidth(index, static_cast<int>(characters * fontHeight / 1.6));
}

void StatusBarMediator::letPanelsShrink()
{
    for (const QPointer<QLabel>& label : panels_)
        if (label) {
            // The maximum stays at the set width, so a panel set to 100 may lie between 50 and
            // 100.
            label->setMinimumWidth(label->maximumWidth() / 2);
            label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        }
}

void StatusBarMediator::keepPanelsOnOneRow()
{
    if (!bar_)
        return;
    auto* row = new QWidget(bar_);
    row->setObjectName(QStringLiteral("PanelRow"));
    auto* layout = new PanelRowLayout(row, 8);
    for (const QPointer<QLabel>& label : panels_) {
        if (!label)
            continue;
        // Read before the limits are lifted below, because afterwards the label no longer knows
        // its set width.
        const int width = label->maximumWidth();
        bar_->removeWidget(label);
        label->setParent(row);
        label->setMinimumWidth(0);
        label->setMaximumWidth(QWIDGETSIZE_MAX);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // QWIDGETSIZE_MAX means that no width was ever set; 0 then lets the panel be as wide as
        // its text.
        layout->addPanel(label, width < QWIDGETSIZE_MAX ? width : 0);
        label->show();  // a new parent hid it
    }
    bar_->addWidget(row, 1);
}

void StatusBarMediator::setMainText(const std::string& text)
{
    setPanelText(0, text);
}

void StatusBarMediator::setPanelText(int index, const std::string& text)
{
    if (QLabel* label = panel(index)) {
        // An empty panel keeps its room, so the rows do not change (and the
        // plot above does not jump) when the texts come and go.
        label->setText(QString::fromStdString(text));
    }
}

void StatusBarMediator::clearMainText()
{
    setPanelText(0, {});
}

void StatusBarMediator::setVisible(bool visible)
{
    if (bar_)
        bar_->setVisible(visible);
}

void StatusBarMediator::setPanelColour(int index, TColor colour)
{
    QLabel* label = panel(index);
    if (label == nullptr)
        return;
    // A changed copy of the label's palette, so its other colours stay. A label draws plain text
    // in the WindowText colour.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(colour));
    label->setPalette(palette);
}

}  // namespace Gui
