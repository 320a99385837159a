#pragma once

// A multi-line tool tip shown above and to the left of a screen point (the
// plot's information hint). It keeps the lines shown and a second,
// comma-separated list given by its owner. UI thread only.

#include <QPoint>
#include <QPointer>

#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace Gui {

class HintWindowMediator {
public:
    explicit HintWindowMediator(QWidget* owner);
    ~HintWindowMediator();
    HintWindowMediator(const HintWindowMediator&) = delete;
    HintWindowMediator& operator=(const HintWindowMediator&) = delete;

    bool isVisible() const { return visible_; }
    void hide();
    // Height = lines * the height of "X" + 2, width = the widest line, each
    // at most the screen's less 10; the rectangle ends 5 pixels left of and
    // 10 pixels above the point and never starts left of or above 0.
    void showAt(const QPoint& screenPoint, const std::vector<std::string>& lines);
    const std::vector<std::string>& lines() const { return lines_; }
    void setCsvLines(const std::vector<std::string>& lines) { csvLines_ = lines; }
    const std::vector<std::string>& csvLines() const { return csvLines_; }

    QLabel* window() const { return window_; }

private:
    QPointer<QLabel> window_;
    bool visible_ = false;
    std::vector<std::string> lines_;
    std::vector<std::string> csvLines_;
};

}  // namespace Gui
