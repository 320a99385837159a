/*
 * Checks that exceptions thrown while Qt delivers events end up as an error message with the event
 * loop still running, and that widgets are drawn with the expected margins, colours and borders.
 * The exception tests run in a fixture that swaps the message presenter for a recorder, so they
 * wait for no user. The look tests show real widgets, let the pending events run, then measure
 * sizes or read single pixels from a grabbed or rendered image. Colours are compared with the
 * widget's own palette or with a second sample, not with fixed values. An application object has
 * to exist before these tests run.
 */
#include "gui/common/MarvolenApplication.h"

#include "gui/common/MessageDialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws from its event handler what the test asks for.
class ThrowingObject : public QObject {
public:
    enum class Kind { StdException, Other, None };
    Kind kind = Kind::None;
    int handled = 0;

protected:
    // Other event types take the normal QObject path, so they neither count nor throw.
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Counted before the throw, so a delivery that ends in an exception counts too: two throws
        // and one normal return make 3.
        ++handled;
        if (kind == Kind::StdException)
            throw std::invalid_argument("Grid file not found");
        if (kind == Kind::Other)
            throw 42;
        return true;
    }
};

class ErrorDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda holds this, so it must not stay installed once the fixture is gone; TearDown
        // puts the earlier presenter back. Title and text are joined by a bar, which lets one
        // comparison check both, and their order.
        previous_ = Gui::setMessagePresenter([this](const std::string& title, const std::string& text, Gui::MessageButtons) {
            shown.push_back(title + "|" + text);
            return Gui::MessageAnswer::Ok;
        });
    }
    void TearDown() override { Gui::setMessagePresenter(previous_); }

    std::vector<std::string> shown;

private:
    Gui::MessagePresenter previous_;
};

TEST_F(ErrorDisplay, ExceptionsEscapingEventHandlersAreShownAndTheLoopGoesOn)
{
    ThrowingObject target;
    QEvent event(QEvent::User);

    target.kind = ThrowingObject::Kind::StdException;
    // The handler never gets to return a value here; an event whose handler threw is reported as
    // not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));

    target.kind = ThrowingObject::Kind::Other;
    // A posted event must come from the heap, as the queue takes ownership and deletes it. The
    // sent one can stay on the stack and be used twice.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    // Later events are still delivered.
    target.kind = ThrowingObject::Kind::None;
    EXPECT_TRUE(QCoreApplication::sendEvent(&target, &event));

    EXPECT_EQ(target.handled, 3);
    // The thrown int carries no message, so nothing follows the bar in the second entry. The last
    // event adds no entry.
    EXPECT_EQ(shown, (std::vector<std::string>{"Error|Grid file not found", "Error|"}));
}

TEST_F(ErrorDisplay, ExceptionFromATimerHandlerEndsNothing)
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The first tick leaves by the exception before it reaches stop(), so the timer stays
        // active and the loop below needs a second tick to end. A count of 2 therefore shows that
        // the timer outlived the throw.
        if (++ticks == 1)
            throw std::runtime_error("first tick failed");
        timer.stop();
    });
    timer.start();
    // Ten seconds in milliseconds, looked at between two rounds of event processing.
    QDeadlineTimer deadline(10000);
    while (timer.isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"Error|first tick failed"}));
}

TEST(MarvolenApplication, ExceptionMessages)
{
    using App = Gui::MarvolenApplication;
    EXPECT_EQ(App::exceptionMessage(std::make_exception_ptr(std::runtime_error("bad value"))), "bad value");
    // Only types derived from std::exception give a text. A thrown string is not used as the
    // message, although it holds one.
    EXPECT_EQ(App::exceptionMessage(std::make_exception_ptr(std::string("not an exception class"))), "");
    EXPECT_EQ(App::exceptionMessage(std::make_exception_ptr(7)), "");
    // A null pointer holds no exception and may not be rethrown, so it has to give the empty text
    // without that step.
    EXPECT_EQ(App::exceptionMessage(nullptr), "");
}

TEST(MarvolenApplication, NumberTextKeepsTheDecimalPoint)
{
    // With nullptr setlocale only asks for the current setting. On Unix, Qt's application object
    // takes over the locale of the environment, and one with a decimal comma would make the
    // snprintf below give 2,50.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 2.5);
    EXPECT_STREQ(text, "2.50");
}

}  // namespace

// A button at the size it asks for keeps its text clear of its border, as
// desktop styles do (the long captions of the setup and plot forms).
TEST(MarvolenApplication, ButtonsLeaveRoomAroundTheirText)
{
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    std::vector<QAbstractButton*> buttons;
    for (const char* caption : {"Remove / Revert Selected Nodes", "CRS Manager", "Reset all to defaults"})
        buttons.push_back(new QPushButton(QString::fromUtf8(caption), &host));
    for (QAbstractButton* button : buttons)
        layout->addWidget(button);
    // Takes up the spare width of the row; without it the buttons could be stretched, and the
    // margin measured would not be that of their own size hint.
    layout->addStretch();
    host.show();
    QCoreApplication::processEvents();
    for (QAbstractButton* button : buttons) {
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        // Half of the width left over by the text is the margin on one side: a text of 100 pixels
        // needs a button of at least 116.
        EXPECT_GE((button->width() - text) / 2, 8) << button->text().toStdString();
    }
}

// A value the user cannot change does not look like a field that takes
// typing: its box has the window's colour, an editable one the white base.
TEST(MarvolenApplication, ReadOnlyFieldsShowTheWindowColour)
{
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    auto* editable = new QLineEdit(QStringLiteral("495669.873"), &host);
    auto* derived = new QLineEdit(QStringLiteral("495669.873"), &host);
    derived->setReadOnly(true);
    layout->addWidget(editable);
    layout->addWidget(derived);
    host.show();
    QCoreApplication::processEvents();
    // Samples 4 pixels in from the right edge at half height, inside the border and beyond the
    // left-aligned digits. In an edit of 120 by 24 that is the point (116, 12).
    const auto inside = [](QLineEdit* edit) {
        const QImage image = edit->grab().toImage();
        return image.pixelColor(image.width() - 4, image.height() / 2);
    };
    EXPECT_EQ(inside(editable), editable->palette().color(QPalette::Base));
    EXPECT_EQ(inside(derived), derived->palette().color(QPalette::Window));
    // The same widget goes back to editable while shown, so the colour has to follow the property
    // and not be settled once at creation.
    derived->setReadOnly(false);
    EXPECT_EQ(inside(derived), derived->palette().color(QPalette::Base));
}

// A memo the user cannot change (a scope, a description) looks as a
// read-only line does, and white again once it takes typing.
TEST(MarvolenApplication, ReadOnlyMemosShowTheWindowColourAsReadOnlyLinesDo)
{
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    auto* line = new QLineEdit(QStringLiteral("WGS 84"), &host);
    line->setReadOnly(true);
    auto* plain = new QPlainTextEdit(QStringLiteral("Horizontal component of 3D system."), &host);
    auto* rich = new QTextEdit(QStringLiteral("Used by the GPS satellite navigation system."), &host);
    plain->setReadOnly(true);  // before its first show
    layout->addWidget(line);
    layout->addWidget(plain);
    layout->addWidget(rich);
    host.show();
    QCoreApplication::processEvents();
    rich->setReadOnly(true);  // once shown
    // The bottom right corner is used because the text of a memo starts at the top left; 6 pixels
    // in clears the frame.
    const auto inside = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(image.width() - 6, image.height() - 6);
    };
    const QColor readOnly = inside(line);
    // Guards the comparisons below: if the read-only line were still white, memos that never
    // changed colour would match it and pass.
    ASSERT_NE(readOnly, line->palette().color(QPalette::Base));
    const std::vector<std::pair<QWidget*, const char*>> memos = {{plain, "plain text"}, {rich, "rich text"}};
    for (const auto& [memo, name] : memos) {
        SCOPED_TRACE(name);
        EXPECT_EQ(inside(memo), readOnly);
    }
    plain->setReadOnly(false);
    rich->setReadOnly(false);
    for (const auto& [memo, name] : memos) {
        SCOPED_TRACE(name);
        EXPECT_EQ(inside(memo), memo->palette().color(QPalette::Base));
    }
}

// A table narrower than its view keeps its header band to the right edge:
// the band past the last column looks as an empty column's does.
TEST(MarvolenApplication, TableHeaderBandRunsPastTheLastColumn)
{
    QTableWidget table(2, 2);
    // Empty labels replace the default section numbers, so no glyph can fall on the pixel sampled
    // in the first column.
    table.setHorizontalHeaderLabels({QString(), QString()});
    // A stretched last section would fill the header and leave no band past the columns to test.
    table.horizontalHeader()->setStretchLastSection(false);
    table.setColumnWidth(0, 60);
    table.setColumnWidth(1, 60);
    table.resize(400, 120);
    table.show();
    QCoreApplication::processEvents();
    const QImage band = table.horizontalHeader()->grab().toImage();
    const int y = band.height() / 2;
    // The columns cover x from 0 to 119. So 30 is the middle of the first column and 300 lies well
    // past the second.
    EXPECT_EQ(band.pixelColor(300, y), band.pixelColor(30, y));
    // Rules out a match in which both pixels merely have the white of the table body.
    EXPECT_NE(band.pixelColor(300, y), table.palette().color(QPalette::Base));
}

// At a scale of 1.5 a frame that starts or ends on a half device pixel
// keeps a border on each of its four sides.
TEST(MarvolenApplication, FramesKeepEveryBorderAtAFractionalScale)
{
    constexpr qreal ratio = 1.5;
    QWidget host;
    host.resize(240, 150);
    const QFrame::Shape shapes[] = {QFrame::Box, QFrame::Panel, QFrame::StyledPanel};
    std::vector<QFrame*> frames;
    for (int k = 0; k < 6; ++k) {
        auto* frame = new QFrame(&host);
        // The first three frames are plain, the last three sunken, each group going once through
        // the shapes.
        frame->setFrameStyle(shapes[k % 3] | (k < 3 ? QFrame::Plain : QFrame::Sunken));
        // Odd offsets and sizes: edges on half pixels at 1.5.
        frame->setGeometry(5 + 75 * (k % 3), 7 + 70 * (k / 3), 61 + k % 2, 51);
        frames.push_back(frame);
    }
    host.show();
    QCoreApplication::processEvents();
    QImage image(host.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // Must be set before render(), which then scales the drawing by 1.5 to fill the 360 by 225
    // pixels of the image.
    image.setDevicePixelRatio(ratio);
    const QColor background = host.palette().color(QPalette::Window);
    image.fill(background);
    host.render(&image);
    for (const QFrame* frame : frames) {
        const QRectF area(QPointF(frame->geometry().topLeft()) * ratio, QSizeF(frame->size()) * ratio);
        // Rounds outwards to the first and last device pixel the frame touches; right and bottom
        // take one off because the area's end is exclusive. Frame 0, from 7.5 to 99, gives 7 and
        // 98.
        const int left = static_cast<int>(std::floor(area.left()));
        const int top = static_cast<int>(std::floor(area.top()));
        const int right = static_cast<int>(std::ceil(area.right())) - 1;
        const int bottom = static_cast<int>(std::ceil(area.bottom())) - 1;
        const int midX = (left + right) / 2;
        const int midY = (top + bottom) / 2;
        // A border pixel within the two device pixels at each edge.
        const auto marked = [&](int x, int y, int dx, int dy) {
            return image.pixelColor(x, y) != background || image.pixelColor(x + dx, y + dy) != background;
        };
        const std::string what = "frame at " + std::to_string(frame->x()) + "," + std::to_string(frame->y()) + " " +
                                 std::to_string(frame->frameStyle());
        EXPECT_TRUE(marked(left, midY, 1, 0)) << what << ": left";
        EXPECT_TRUE(marked(right, midY, -1, 0)) << what << ": right";
        EXPECT_TRUE(marked(midX, top, 0, 1)) << what << ": top";
        EXPECT_TRUE(marked(midX, bottom, 0, -1)) << what << ": bottom";
    }
}
