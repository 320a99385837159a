#pragma once

// The room labels take on one drawing surface during one drawing. A label
// is drawn only where it overprints no label drawn before it and no mark
// set to be kept clear; otherwise it is left out, so the first one drawn
// keeps its place. Boxes are in pixels (x right, y down). No Qt.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Gui {

// A text's cell on the screen: its top-left corner, the direction of its
// baseline turned clockwise by the angle (degrees) about that corner, and
// its size along and across the baseline.
struct TextBox {
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// True when the two boxes share area; boxes that only touch do not.
bool boxesOverlap(const TextBox& a, const TextBox& b);

class LabelSpace {
public:
    // Keeps the box and returns true when it overlaps nothing kept so far;
    // otherwise keeps nothing and returns false.
    bool place(const TextBox& box);
    // A mark no later label may cover.
    void keepClear(const TextBox& box);
    bool isFree(const TextBox& box) const;
    // The labels placed, in order.
    const std::vector<TextBox>& labels() const { return labels_; }
    void clear();

private:
    struct Cells {
        std::int64_t x0, y0, x1, y1;
    };
    static Cells cellsOf(const TextBox& box);
    void add(const TextBox& box);

    std::vector<TextBox> boxes_;  // labels and marks
    std::vector<TextBox> labels_;
    // Box indexes by grid cell; boxes spanning very many cells are kept
    // apart and always compared.
    std::unordered_map<std::int64_t, std::vector<std::size_t>> grid_;
    std::vector<std::size_t> large_;
};

}  // namespace Gui
