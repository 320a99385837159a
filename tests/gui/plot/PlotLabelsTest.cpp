// Line names on a crowded plot: no name overprints another, nor a node or
// handle mark, on the Qt surface with its own font metrics.

#include "gui/plot/LabelSpace.h"
#include "gui/plot/MarvolenPlotters.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvasQt.h"
#include "obn/OBNModuleData.h"
#include "plotedit/PlotEditorOBN.h"
#include "commondata/CommonModuleData.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace Gui;

namespace {

struct Rect {
    double left, top, right, bottom;
    bool intersects(const Rect& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The Qt surface, noting the glyph cell of every turned text and the box of
// every circle and square it draws.
class NotingCanvas : public PlotterCanvasQt {
public:
    static constexpr int PAGE = 0xFFFFFF;
    explicit NotingCanvas(QImage* image) : PlotterCanvasQt(image, MODE_NORMAL) {}

    void textOutRotated(int x, int y, const std::string& text, double angle) override
    {
        PlotterCanvasQt::textOutRotated(x, y, text, angle);
        // The halo's rings, in the white of the page, are not names.
        if (drawingState().fontColour == PAGE)
            return;
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos)
            return;
        const std::string glyphs = text.substr(first, text.find_last_not_of(' ') - first + 1);
        const double lead = textWidth(text.substr(0, first));
        const double w = textWidth(glyphs);
        const double h = textHeight(text);
        Rect r{};
        // Names of lines running east-west read left to right, of lines
        // running north-south bottom to top.
        if (std::lround(angle) == 0)
            r = {x + lead, static_cast<double>(y), x + lead + w, y + h};
        else if (std::lround(angle) == -90)
            r = {static_cast<double>(x), y - lead - w, x + h, y - lead};
        else
            ADD_FAILURE() << "unexpected text angle " << angle;
        names.push_back(glyphs);
        labels.push_back(r);
    }
    void ellipse(int x1, int y1, int x2, int y2) override
    {
        PlotterCanvasQt::ellipse(x1, y1, x2, y2);
        mark(x1, y1, x2, y2);
    }
    void polygon(const PixelPoint* points, int last) override
    {
        PlotterCanvasQt::polygon(points, last);
        int x1 = points[0].x, y1 = points[0].y, x2 = x1, y2 = y1;
        for (int k = 1; k <= last; ++k) {
            x1 = std::min(x1, points[k].x);
            x2 = std::max(x2, points[k].x);
            y1 = std::min(y1, points[k].y);
            y2 = std::max(y2, points[k].y);
        }
        mark(x1, y1, x2, y2);
    }

    std::vector<std::string> names;
    std::vector<Rect> labels;
    std::vector<Rect> marks;

private:
    // The pen reaches half its width beyond the outline.
    void mark(int x1, int y1, int x2, int y2)
    {
        const double half = drawingState().penWidth / 2.0;
        marks.push_back({x1 - half, y1 - half, x2 + half, y2 + half});
    }
};

void expectApart(const std::vector<Rect>& labels, const std::vector<std::string>& names)
{
    for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            EXPECT_FALSE(labels[a].intersects(labels[b])) << names[a] << " and " << names[b];
}

PreplotLine northSouth(double e, int type, int number)
{
    PreplotLine line;
    line.type = type;
    line.name = std::to_string(number);
    PreplotLineSegment segment;
    segment.E1 = e;
    segment.N1 = 6000500.0;
    segment.E2 = e;
    segment.N2 = 6009500.0;
    segment.grid_az = 0.0;
    line.segments.push_back(segment);
    return line;
}

}  // namespace

// Two rectangles are apart only when no edge direction of either separates
// them: a turned box can miss another whose bounding boxes overlap.
TEST(LabelSpaceTest, TurnedBoxesOverlapOnlyWhereTheyShareArea)
{
    struct Case {
        TextBox a, b;
        bool overlap;
    };
    const TextBox unit{0.0, 0.0, 0.0, 10.0, 10.0};
    for (const Case& c : {
             Case{unit, {5.0, 5.0, 0.0, 10.0, 10.0}, true},
             Case{unit, {10.0, 0.0, 0.0, 10.0, 10.0}, false},  // sharing an edge only
             Case{unit, {0.0, 10.0, 0.0, 10.0, 10.0}, false},
             Case{unit, {2.0, 2.0, 0.0, 1.0, 1.0}, true},  // inside
             // Upwards from (0, 30): x 0..14, y 0..30 (a north-south name).
             Case{{0.0, 30.0, -90.0, 30.0, 14.0}, {13.0, 0.0, 0.0, 5.0, 5.0}, true},
             Case{{0.0, 30.0, -90.0, 30.0, 14.0}, {14.5, 0.0, 0.0, 5.0, 5.0}, false},
             // A box turned 45 degrees about (0, 0) misses the square at
             // (6, -10) that its bounding box covers.
             Case{{0.0, 0.0, 45.0, 20.0, 4.0}, {6.0, -10.0, 0.0, 8.0, 8.0}, false},
             Case{{0.0, 0.0, 45.0, 20.0, 4.0}, {8.0, 8.0, 0.0, 3.0, 3.0}, true},
             Case{unit, {3.0, 3.0, 0.0, 0.0, 4.0}, false},  // empty
         }) {
        EXPECT_EQ(boxesOverlap(c.a, c.b), c.overlap) << c.b.x << "," << c.b.y << " " << c.a.angle;
        EXPECT_EQ(boxesOverlap(c.b, c.a), c.overlap) << c.b.x << "," << c.b.y << " " << c.a.angle;
    }

    // Placed far apart, across grid cells and at negative pixels.
    LabelSpace space;
    EXPECT_TRUE(space.place({-500.0, -500.0, 0.0, 40.0, 14.0}));
    EXPECT_TRUE(space.place({2000.0, 300.0, -90.0, 40.0, 14.0}));
    EXPECT_FALSE(space.place({-470.0, -490.0, 0.0, 40.0, 14.0}));
    EXPECT_FALSE(space.place({2005.0, 280.0, 0.0, 40.0, 14.0}));
    space.keepClear({100.0, 100.0, 0.0, 20.0, 20.0});
    EXPECT_FALSE(space.place({110.0, 95.0, 0.0, 40.0, 14.0}));
    // Long enough to span very many cells, across the second.
    EXPECT_FALSE(space.place({-10000.0, 280.0, 0.0, 20000.0, 1.0}));
    EXPECT_TRUE(space.place({-10000.0, 400.0, 0.0, 20000.0, 1.0}));
    EXPECT_FALSE(space.place({0.0, 399.0, 0.0, 10.0, 10.0}));
    EXPECT_EQ(space.labels().size(), 3u);
}

// At 900 pixels across a 10 km survey the CMP lines lie 11 pixels beside
// their sail lines: the names that would overprint are left out, those with
// room keep their places beyond both ends.
TEST(PlotLabelsTest, CrowdedLineNamesNeverOverprint)
{
    Domain::CommonModuleData model{""};
    for (int k = 0; k < 19; ++k) {
        model.sailLines.push_back(northSouth(500500.0 + 500.0 * k, LINE_TYPE_SAIL, 1001 + k));
        model.cmpLines.push_back(northSouth(500625.0 + 500.0 * k, LINE_TYPE_CMP, 5001 + k));
    }
    PlotData plotData(&model, nullptr);
    PlotImageSetup setup(900, 700);
    setup.setWorldExtents(500000.0, 510000.0, 6000000.0, 6010000.0);
    PreplotPlotter layer(&model, &plotData);
    layer.setPlotImageSetup(&setup);
    layer.setTextHalo(true);
    layer.setBackgroundColour(NotingCanvas::PAGE);
    for (const char* name : {PlotNames::SAIL_LINES, PlotNames::CMP_LINES, PlotNames::LINE_LABELS})
        layer.setSubLayerVisible(name, true);

    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    NotingCanvas canvas(&image);
    layer.draw(&canvas);
    ASSERT_FALSE(canvas.labels.empty());
    expectApart(canvas.labels, canvas.names);
    // The CMP lines, drawn first, keep both names.
    EXPECT_EQ(std::count_if(canvas.names.begin(), canvas.names.end(),
                            [](const std::string& n) { return n.front() == '5'; }),
              38);

    // Zoomed in on the south ends (a new drawing, a new surface), both
    // lines keep their names at both ends.
    setup.setWorldExtents(500000.0, 501100.0, 6000000.0, 6001000.0);
    NotingCanvas zoomed(&image);
    layer.draw(&zoomed);
    const std::multiset<std::string> named(zoomed.names.begin(), zoomed.names.end());
    EXPECT_EQ(named.count("1001"), 2u);
    EXPECT_EQ(named.count("5001"), 2u);
    expectApart(zoomed.labels, zoomed.names);
}

// The infill preview's names stay off the handles of its polygon and off
// the OBN nodes drawn before them.
TEST(PlotLabelsTest, InfillNamesStayOffNodesAndHandles)
{
    Domain::CommonModuleData model{""};
    model.project.general.survey_type = 2;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}})
        model.surveyPolygon.nodes.emplace_back(x, y);
    PreplotOBNNodeVec nodes;
    for (int line = 1; line <= 5; ++line)
        for (int k = 0; k < 16; ++k) {
            PreplotOBNNode node(500.0 + 200.0 * k, 500.0 * line);
            node.line_num = line;
            node.num = static_cast<double>(nodes.size() + 1);
            node.cable_end = k == 15;
            node.status = 0;
            nodes.push_back(node);
        }
    model.obnData->workingNodes = nodes;
    PlotData plotData(&model, nullptr);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1000, 800}, {2600, 800}, {2600, 2000}, {1000, 2000}})
        plotData.editorOBN->addInfillPolygonNode(x, y);
    plotData.editorOBN->current.infillSet.parms = {90.0, 200.0};

    PlotImageSetup setup(900, 700);
    setup.setWorldExtents(0.0, 4000.0, 0.0, 3000.0);
    OBNNodesPlotter receivers(&model, &plotData);
    InteractivePlotter overlay(&model, &plotData);
    receivers.setSubLayerVisible(PlotNames::OBN_NODES_ADJUSTED, true);
    overlay.setSubLayerVisible(PlotNames::CREATING_INFILL_LINES, true);
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    NotingCanvas canvas(&image);
    for (Plotter* layer : std::initializer_list<Plotter*>{&receivers, &overlay}) {
        layer->setPlotImageSetup(&setup);
        layer->draw(&canvas);
    }
    ASSERT_FALSE(canvas.labels.empty());
    EXPECT_GT(canvas.marks.size(), 80u);  // the nodes and the four handles
    expectApart(canvas.labels, canvas.names);
    for (std::size_t k = 0; k < canvas.labels.size(); ++k)
        for (const Rect& mark : canvas.marks)
            EXPECT_FALSE(canvas.labels[k].intersects(mark)) << canvas.names[k];
}

// Bin numbers laid along an azimuth are labels too: one that would
// overprint a number drawn before it is left out, and a line name that
// would overprint a number drawn by an earlier layer gives way.
TEST(PlotLabelsTest, AlongLabelsTakePartWithLineNames)
{
    Domain::CommonModuleData model{""};
    model.sailLines.push_back(northSouth(1000.0, LINE_TYPE_SAIL, 1001));
    model.sailLines.back().segments.front().N1 = 300.0;
    model.sailLines.back().segments.front().N2 = 600.0;
    PlotData plotData(&model, nullptr);
    PlotImageSetup setup(900, 700);
    setup.setWorldExtents(0.0, 2000.0, 0.0, 1000.0);
    struct Numbers : UserContentPlotter {
        using UserContentPlotter::UserContentPlotter;
        void drawPass2() override
        {
            drawAlongLabel(400.0, 500.0, "1250", 90.0, true);
            drawAlongLabel(405.0, 500.0, "1260", 90.0, true);  // on the first
            drawAlongLabel(700.0, 500.0, "1270", 90.0, true);
            drawAlongLabel(1000.0, 250.0, "1280", 90.0, true);  // where the line's south name goes
        }
    } numbers(&model, &plotData);
    numbers.setForegroundColour(0x00800000);
    PreplotPlotter lines(&model, &plotData);
    for (const char* name : {PlotNames::SAIL_LINES, PlotNames::LINE_LABELS})
        lines.setSubLayerVisible(name, true);
    QImage image(900, 700, QImage::Format_RGB32);
    NotingCanvas canvas(&image);
    for (Plotter* layer : std::initializer_list<Plotter*>{&numbers, &lines}) {
        layer->setPlotImageSetup(&setup);
        layer->draw(&canvas);
    }
    // The line keeps its north name only.
    EXPECT_EQ(canvas.names, (std::vector<std::string>{"1250", "1270", "1280", "1001"}));
    expectApart(canvas.labels, canvas.names);
}
