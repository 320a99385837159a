// The DXF map of a preplot run: sheet and text sizes, the shot-point mark
// sequences, and whole drawings read back group by group.

#include "output/PreplotDXFFileWriter.h"

#include "OutputTestSupport.h"
#include "graphics/GraphicsFileReaders.h"

#include <gtest/gtest.h>

#include <map>

namespace dxf_writer_test {

using OutputTest::PlainModel;

// One entity of the ENTITIES section (a POLYLINE with its vertices), or one
// LAYER table entry.
struct Entity {
    std::string type;
    // A multimap, since a group code can occur more than once in one entity. For a VERTEX nothing
    // is kept here; its coordinates go to the vertices of the polyline before it.
    std::multimap<int, std::string> groups;
    std::vector<std::pair<double, double>> vertices;

    // An absent code gives an empty string, so a comparison with a layer name or flag simply fails
    // to match.
    std::string text(int code) const
    {
        const auto it = groups.find(code);
        return it == groups.end() ? std::string() : it->second;
    }
    // The code must be present: std::stod throws std::invalid_argument on the empty string that
    // text() gives for an absent one.
    double number(int code) const { return std::stod(text(code)); }
};

struct Drawing {
    std::vector<Entity> layers;
    std::vector<Entity> entities;
    std::string viewport;

    // The pointers point into entities and keep file order, which the tests rely on when they
    // index the result. They hold as long as this Drawing lives and its entities are not added to.
    std::vector<const Entity*> on(const std::string& layer, const std::string& type) const
    {
        std::vector<const Entity*> found;
        for (const Entity& e : entities)
            if (e.text(8) == layer && e.type == type)
                found.push_back(&e);
        return found;
    }
    // Searches every layer and compares the whole string, so the blanks the writer puts around
    // names and numbers must be part of the argument: " 1002 ", not "1002".
    std::vector<const Entity*> texts(const std::string& text) const
    {
        std::vector<const Entity*> found;
        for (const Entity& e : entities)
            if (e.type == "TEXT" && e.text(1) == text)
                found.push_back(&e);
        return found;
    }
};

// Takes the file as pairs of lines, a group code and its value. Code 0 starts a new item and
// decides where the following groups go: into the entity or layer that current points to, or
// nowhere while it is null.
Drawing readDrawing(const std::string& path)
{
    Drawing d;
    const std::vector<std::string> lines = OutputTest::readLines(path);
    std::string section;
    std::string table;
    Entity* current = nullptr;
    // Steps by whole pairs; a last line without a partner is ignored.
    for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
        const int code = std::stoi(lines[k]);
        const std::string& value = lines[k + 1];
        if (code == 0) {
            // Reset before anything else, so that the groups after SECTION, ENDSEC or SEQEND are
            // not added to the entity that came before.
            current = nullptr;
            if (value == "SECTION" || value == "ENDSEC" || value == "EOF")
                continue;
            // The table's name has to be known by now. It was taken from the code 2 pair right
            // after TABLE, further down in this loop.
            if (section == "TABLES" && value == "LAYER" && table == "LAYER") {
                d.layers.emplace_back();
                // Growing the vector may move its elements, but the pointer is taken afresh after
                // each insertion and dropped at the next code 0, before another one can happen.
                current = &d.layers.back();
            } else if (section == "ENTITIES" && value == "VERTEX" && !d.entities.empty()) {
                // A VERTEX is not stored as an entity of its own, so the last entity is still its
                // POLYLINE, however many vertices have come before.
                auto& polyline = d.entities.back();
                polyline.vertices.emplace_back();
                // The outer loop passes over the vertex's groups again after the look-ahead below.
                // With current null they are skipped there and do not mix with the polyline's own
                // layer and flags.
                current = nullptr;
                // The vertex's coordinates follow.
                for (std::size_t j = k + 2; j + 1 < lines.size() && std::stoi(lines[j]) != 0; j += 2) {
                    if (std::stoi(lines[j]) == 10)
                        polyline.vertices.back().first = std::stod(lines[j + 1]);
                    if (std::stoi(lines[j]) == 20)
                        polyline.vertices.back().second = std::stod(lines[j + 1]);
                }
            } else if (section == "ENTITIES" && value != "SEQEND") {
                d.entities.push_back({value, {}, {}});
                current = &d.entities.back();
            }
            continue;
        }
        // With k always even, lines[k - 1] is the value of the preceding pair. A code 2 counts as
        // a section or table name just when it directly follows SECTION or TABLE; elsewhere it is
        // an ordinary group, such as a layer's name.
        if (code == 2 && k >= 1 && lines[k - 1] == "SECTION")
            section = value;
        else if (code == 2 && k >= 2 && lines[k - 1] == "TABLE")
            table = value;
        // Collects the active viewport's groups up to the next code 0 as one string of
        // "code=value;" items, so a test can look for a single setting by substring.
        if (code == 2 && value == "*Active") {
            for (std::size_t j = k; j + 1 < lines.size() && std::stoi(lines[j]) != 0; j += 2)
                d.viewport += lines[j] + "=" + lines[j + 1] + ";";
        }
        if (current)
            current->groups.emplace(code, value);
    }
    return d;
}

// A 2D model on the grid (no geodesy), sail lines only by default, the
// sheet sheet's panel and graticules off.
struct MapModel : PlainModel {
    // The project data is changed through a reference, so a test can switch further layers on
    // before it calls write().
    explicit MapModel(int surveyType = 1) : PlainModel(surveyType)
    {
        MapParms& map = data.project.map;
        map.layer_geog_graticule = map.layer_proj_graticule = map.layer_info = false;
        map.layer_sail_lines = true;
    }
    // Runs the writer on the current data and reads the result back. It can be called repeatedly;
    // each call writes to the same path. It suits just the cases that do produce a file, as it
    // reads one afterwards.
    Drawing write()
    {
        Domain::PreplotDXFFileWriter writer(&data, &log.logger);
        writer.write(root());
        EXPECT_FALSE(writer.hasErrors()) << writer.errorsText();
        // Copied out because the writer ends with this call, while the tests still need the mark
        // size and text heights to work out expected positions.
        sheet = writer.sheet();
        return readDrawing(root() + ".dxf");
    }
    Domain::PreplotDXFSheet sheet;
};

}  // namespace dxf_writer_test

namespace dxf_writer_test {

TEST(DXFFileWriterTest, SheetAndTextSizes)
{
    // The first two rows of fields are the input, the rest the sheet and sizes expected from it.
    struct Case {
        double w, t;  // plotted extent from (0, 0)
        int paper, infoPos, size;
        double sheetW, sheetT;
        int orientation, h, axis, label;
    };
    // The expected sheets fit a margin of (width + height) / 40 on each side: 45000 and 55000 give
    // 2500, so 50000 by 60000. Where one side would be less than half the other, it comes out as
    // half: 1000 + 2 * 275 = 1550 becomes 5275, half of 10550.
    const std::vector<Case> cases = {
        {10000, 1000, 0, 2, 10, 10550, 5275, 1, 8, 32, 12},
        // 50,000 wide after the margins of 2,500.
        {45000, 55000, 0, 2, 10, 50000, 60000, 1, 42, 168, 63},
        {45000, 55000, 0, 1, 10, 50000, 60000, 0, 59, 236, 88},
        {45000, 55000, 0, 0, 10, 50000, 60000, 0, 59, 236, 88},
        {1000, 1000, 0, 0, 10, 1100, 1100, 1, 1, 4, 1},
        // Small surveys keep texts of height 1 instead of 0.
        {500, 300, 0, 0, 10, 540, 340, 1, 1, 4, 1},
        {4000, 100000, 4, 0, 10, 52600, 105200, 0, 250, 1000, 375},
    };
    for (const Case& c : cases) {
        MapParms map;
        map.paper_size = c.paper;
        map.info_pos = c.infoPos;
        map.size = c.size;
        const Domain::PreplotDXFSheet s = Domain::PreplotDXFFileWriter::sheetOf(0, c.w, 0, c.t, map);
        EXPECT_DOUBLE_EQ(s.maxE - s.minE, c.sheetW) << c.w;
        EXPECT_DOUBLE_EQ(s.maxN - s.minN, c.sheetT) << c.w;
        // A sheet made taller grows equally at both ends. In the first case 5275 around the centre
        // 500 runs from -2137.5 to 3137.5.
        EXPECT_DOUBLE_EQ((s.maxN + s.minN) / 2.0, c.t / 2.0) << c.w;
        EXPECT_EQ(s.orientation, c.orientation) << c.w;
        EXPECT_EQ(s.textHeight, c.h) << c.w;
        EXPECT_EQ(s.markSize, c.h) << c.w;
        // In these cases the axis labels are 4 times the text height and the line labels 1.5
        // times, rounded down: 59 gives 236 and 88, and 1 gives 4 and 1.
        EXPECT_EQ(s.axisLabelHeight, c.axis) << c.w;
        EXPECT_EQ(s.lineLabelHeight, c.label) << c.w;
    }
    // Margins larger than the automatic one win.
    MapParms map;
    // The automatic margin here is (10000 + 10000) / 40 = 500. It gives way on the left and at the
    // top, and still holds on the right, where maxE is 10500.
    map.l_margin = 1000;
    map.t_margin = 2000;
    const Domain::PreplotDXFSheet s = Domain::PreplotDXFFileWriter::sheetOf(0, 10000, 0, 10000, map);
    EXPECT_DOUBLE_EQ(s.minE, -1000);
    EXPECT_DOUBLE_EQ(s.maxN, 12000);
    EXPECT_DOUBLE_EQ(s.maxE, 10500);
    // 11500 is the sheet's width from -1000 to 10500, which makes the unit 46.
    EXPECT_DOUBLE_EQ(s.arrowUnit, 11500.0 / 250.0);
}

TEST(DXFFileWriterTest, ShotPointMarkSequences)
{
    // Both ends are left out of the sequence: 1000 to 1100 by 1 visits 1001 to 1099, which is 99
    // shots, with ticks at 1005, 1010 and so on to 1095, which is 19.
    struct Case {
        double fsp, lsp, inc, numberInterval, tickInterval;
        bool modulus;
        std::vector<double> numbers;
        std::size_t ticks;
        std::size_t shots;
    };
    std::vector<double> tens;
    for (double n = 1010; n <= 1090; n += 10)
        tens.push_back(n);
    // Without modulus the interval counts shots from the first one: from 1001 every tenth is 1011,
    // 1021 and so on, and every second gives the 49 ticks 1003 to 1099. With modulus the number
    // itself must be a multiple, hence 1010, 1020 in the list above.
    std::vector<double> counted;
    for (double n = 1011; n <= 1091; n += 10)
        counted.push_back(n);
    std::vector<double> down;
    for (double n = 1090; n >= 1010; n -= 10)
        down.push_back(n);
    // The rows with an increment of 0.1 show the difference in units: with modulus an interval of
    // 1 marks the number 1, without it an interval of 10 means ten shots, which also ends at 1.
    const std::vector<Case> cases = {
        {1000, 1100, 1, 10, 5, true, tens, 19, 99},
        {1001, 1100, 1, 10, 0, true, tens, 0, 98},
        {1001, 1100, 1, 10, 2, false, counted, 49, 98},
        {1100, 1000, -1, 10, 0, true, down, 0, 99},
        // Ten steps of 0.1 reach 1 although their sum falls short of it.
        {0, 2, 0.1, 1, 0.5, true, {1}, 3, 19},
        {0, 2, 0.1, 10, 0, false, {1}, 0, 19},
        // An increment of 0 would never end; an interval of 0 marks nothing.
        {1000, 1100, 0, 10, 10, true, {}, 0, 0},
        {1000, 1010, 1, 0, 0, true, {}, 0, 9},
    };
    for (const Case& c : cases) {
        Domain::PreplotDXFMarkSteps steps;
        steps.fsp = c.fsp;
        steps.lsp = c.lsp;
        steps.inc = c.inc;
        steps.interval = 25.0;
        steps.numberInterval = c.numberInterval;
        steps.tickInterval = c.tickInterval;
        steps.modulus = c.modulus;
        std::vector<double> numbers;
        std::size_t ticks = 0;
        std::size_t shots = 0;
        steps.forEach([&](double n, double d, bool number, bool tick) {
            ++shots;
            // The distance grows from the first shot whatever the direction: 1010 from 1000 by 1
            // lies at 250, and 1090 from 1100 by -1 does too. The division is not reached for an
            // increment of 0, as that case makes no calls.
            EXPECT_NEAR(d, 25.0 * std::abs(n - c.fsp) / std::abs(c.inc), 1e-6);
            if (number)
                numbers.push_back(n);
            // Counted apart from the numbers, because one shot can carry both: 1010 in the first
            // case is a number and a tick.
            ticks += tick ? 1 : 0;
        });
        // Has to stop the test on a mismatch, or the loop below could index past the end of the
        // shorter list.
        ASSERT_EQ(numbers.size(), c.numbers.size()) << c.fsp << " " << c.inc;
        for (std::size_t k = 0; k < numbers.size(); ++k)
            EXPECT_NEAR(numbers[k], c.numbers[k], 1e-9) << k;
        EXPECT_EQ(ticks, c.ticks) << c.fsp << " " << c.inc;
        EXPECT_EQ(shots, c.shots) << c.fsp << " " << c.inc;
    }
}

TEST(DXFFileWriterTest, NoLayersOrNothingToPlotWritesNoFile)
{
    {
        MapModel m;
        m.data.sailLines = {OutputTest::line(1, "L1", {OutputTest::segment(1, 5, 0, 0, 0, 100)})};
        MapParms& map = m.data.project.map;
        map.layer_sail_lines = false;
        // The two options for separate layers do not count as layers by themselves: with the sail
        // line layer off, the writer still reports that none is selected, although there is a line
        // to draw.
        map.separate_sail_lines = map.separate_sail_line_shots = true;
        Domain::PreplotDXFFileWriter writer(&m.data, &m.log.logger);
        // Calls the writer directly, because MapModel::write() would go on to read a file that
        // must not exist here.
        writer.write(m.root());
        EXPECT_FALSE(writer.hasErrors());
        EXPECT_TRUE(m.log.contains("DXF map file not written: no layers selected"));
        EXPECT_FALSE(std::filesystem::exists(m.root() + ".dxf"));
    }
    {
        MapModel m(0);
        // Layers are selected this time, but the test adds no lines to draw, so the other message
        // is expected.
        m.data.project.map.layer_cmp_lines = true;
        Domain::PreplotDXFFileWriter writer(&m.data, &m.log.logger);
        writer.write(m.root());
        EXPECT_FALSE(writer.hasErrors());
        EXPECT_TRUE(m.log.contains("DXF map file not written: nothing to plot"));
        EXPECT_FALSE(std::filesystem::exists(m.root() + ".dxf"));
    }
}

TEST(DXFFileWriterTest, SailLineNamesNumbersAndTicks)
{
    MapModel m;
    MapParms& map = m.data.project.map;
    map.sp = map.tick = true;
    // Numbers on even shots and ticks on each shot: the two intervals differ so that a mix-up
    // between them would show.
    map.sp_interval = 2;
    map.sp_modulus_interval = true;
    map.tick_interval = 1;
    // Heading north, south, east and west; the north line has three legs.
    m.data.sailLines = {
        OutputTest::line(1, "N", {OutputTest::segment(1000, 1004, 500000.1234567, 0, 500000.1234567, 100),
                                  OutputTest::segment(1004, 1008, 500000.1234567, 100, 500000.1234567, 200),
                                  OutputTest::segment(1008, 1012, 500000.1234567, 200, 500000.1234567, 300)}),
        OutputTest::line(2, "S", {OutputTest::segment(2000, 2004, 500500, 300, 500500, 200)}),
        OutputTest::line(3, "E", {OutputTest::segment(3000, 3004, 500000, 500, 500100, 500)}),
        OutputTest::line(4, "W\r\nA&B <C>", {OutputTest::segment(4000, 4004, 500100, 700, 500000, 700)}),
    };
    const Drawing d = m.write();
    const int h = m.sheet.markSize;
    ASSERT_GE(h, 1);
    // One joined polyline per line: the three-leg line has four vertices,
    // 500000.1234567 written as 500000.123457.
    const auto polylines = d.on("Sail Lines", "POLYLINE");
    ASSERT_FALSE(polylines.empty());
    EXPECT_EQ(polylines[0]->vertices.size(), 4u);
    const std::string bytes = OutputTest::readBytes(m.root() + ".dxf");
    // The line breaks on both sides make this match a whole value, not a part of a longer one.
    EXPECT_NE(bytes.find("\r\n500000.123457\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("500000.1234567"), std::string::npos);

    // Each name extends away from the line beyond its end, upright.
    struct Label {
        std::string text;
        double x, y;
        double awayE, awayN;
    };
    // In file order, for each line the name at its start and then at its end. The CR and the LF in
    // the last name each become a blank, hence two; left in, they would break the value into extra
    // lines and shift every later code and value pair.
    const std::vector<Label> labels = {
        {" N ", 500000.1234567, 0, 0, -1},   {" N ", 500000.1234567, 300, 0, 1},
        {" S ", 500500, 300, 0, 1},          {" S ", 500500, 200, 0, -1},
        {" E ", 500000, 500, -1, 0},         {" E ", 500100, 500, 1, 0},
        {" W  A&B <C> ", 500100, 700, 1, 0}, {" W  A&B <C> ", 500000, 700, -1, 0},
    };
    std::vector<const Entity*> found;
    // Names and numbers share this layer. Both start with a blank, so the character at index 1
    // tells them apart: a letter for a name, a digit for a number.
    for (const Entity* t : d.on("Sail Lines", "TEXT"))
        if (std::isalpha(static_cast<unsigned char>(t->text(1).at(1))))
            found.push_back(t);
    // The checks below use fixed indices up to 7, so a missing name must end the test here.
    ASSERT_EQ(found.size(), labels.size());
    for (std::size_t k = 0; k < labels.size(); ++k) {
        SCOPED_TRACE(k);
        const Entity& t = *found[k];
        EXPECT_EQ(t.text(1), labels[k].text);
        EXPECT_NEAR(t.number(10), labels[k].x, 1e-6);
        EXPECT_NEAR(t.number(20), labels[k].y, 1e-6);
        const double r = t.number(50);
        EXPECT_GE(r, -90.0);
        EXPECT_LE(r, 90.0);
        // Left-aligned text runs along its rotation, right-aligned against.
        const double sign = t.text(72) == "0" ? 1.0 : (t.text(72) == "2" ? -1.0 : 0.0);
        // Turns rotation and alignment into the direction in which the text extends. The name at
        // the north line's start may be rotated by 90 and right-aligned, giving (0, -1), or by -90
        // and left-aligned, giving the same. Any other alignment gives (0, 0) and fails.
        EXPECT_NEAR(sign * std::cos(r / 57.29577951308232), labels[k].awayE, 1e-9);
        EXPECT_NEAR(sign * std::sin(r / 57.29577951308232), labels[k].awayN, 1e-9);
        EXPECT_EQ(t.text(40), std::to_string(m.sheet.lineLabelHeight));
    }
    // East and west lines: both names at rotation 0.
    EXPECT_NEAR(found[4]->number(50), 0.0, 1e-9);
    EXPECT_NEAR(found[7]->number(50), 0.0, 1e-9);
    EXPECT_EQ(found[4]->text(72), "2");
    EXPECT_EQ(found[6]->text(72), "0");
    // Numbers: ends of every leg, and the even ones inside; north: to the
    // east, left-aligned; south: to the west, right-aligned.
    const auto number = [&](const std::string& n) {
        // Exactly one match is wanted: shots 1004 and 1008 end one leg and start the next, yet
        // must be numbered once.
        const auto t = d.texts(" " + n + " ");
        EXPECT_EQ(t.size(), 1u) << n;
        return t.empty() ? Entity() : *t.front();
    };
    for (const char* n : {"1000", "1002", "1004", "1006", "1008", "1010", "1012"})
        number(n);
    EXPECT_TRUE(d.texts(" 1001 ").empty());
    const Entity north = number("1002");
    EXPECT_NEAR(north.number(10), 500000.1234567 + h, 1e-6);
    // The leg from 1000 to 1004 is 100 long, so shots are 25 apart and 1002 lies at 50.
    EXPECT_NEAR(north.number(20), 50.0, 1e-6);
    EXPECT_EQ(north.text(72), "0");
    EXPECT_NEAR(north.number(50), 0.0, 1e-9);
    const Entity south = number("2002");
    EXPECT_NEAR(south.number(10), 500500.0 - h, 1e-6);
    EXPECT_EQ(south.text(72), "2");
    EXPECT_NEAR(std::abs(south.number(50)), 0.0, 1e-9);
    // Ticks on every shot: two-vertex polylines of length h.
    std::size_t ticks = 0;
    for (const Entity* p : polylines) {
        if (p->vertices.size() != 2)
            continue;
        const double length = std::hypot(p->vertices[1].first - p->vertices[0].first,
                                         p->vertices[1].second - p->vertices[0].second);
        // The south, east and west lines are two-vertex polylines as well, but 100 long; the limit
        // of 50 leaves them out and keeps the ticks, whose length is the mark size.
        if (length < 50.0) {
            ++ticks;
            EXPECT_NEAR(length, h, 1e-6);
        }
    }
    // 13 shots from 1000 to 1012, with the joints between legs counted once, and 5 on each of the
    // other three lines: 28.
    EXPECT_EQ(ticks, 13u + 3u * 5u);
    // The viewport reaches 4 h beyond the sheet.
    EXPECT_NE(d.viewport.find("40=" + Utils::formatFixedWidth(m.sheet.maxN - m.sheet.minN + 8.0 * h, 13, 3, true)),
              std::string::npos)
        << d.viewport;
}

TEST(DXFFileWriterTest, LayersOfLinesPolygonsAndGraphics)
{
    App::installGraphicsReaders();
    MapModel m(0);
    MapParms& map = m.data.project.map;
    map.layer_cmp_lines = map.layer_polygon = map.layer_binning_grid = map.layer_imported_graphics = true;
    // With this off and the shots option on, the line and its names stay on "Sail Lines" while the
    // shot numbers move to a layer named after the line.
    map.separate_sail_lines = false;
    map.separate_sail_line_shots = true;
    map.sp = true;
    map.sp_interval = 10;
    // The same legs serve as sail line and as CMP line, so a difference in the drawing comes from
    // how each kind is written.
    const std::vector<PreplotLineSegment> legs = {OutputTest::segment(1, 5, 0, 0, 0, 100),
                                                  OutputTest::segment(5, 9, 0, 100, 0, 200),
                                                  OutputTest::segment(9, 13, 0, 200, 0, 300)};
    m.data.sailLines = {OutputTest::line(1, "L1", legs)};
    m.data.cmpLines = {OutputTest::line(1, "C1", legs)};
    for (const coord_struct& p : std::vector<coord_struct>{{-50, -50}, {-50, 350}, {50, 350}, {50, -50}})
        m.data.surveyPolygon.addNode(p.x, p.y);
    const std::string csv = m.folder.path("outline.csv");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // writer reads it.
    std::ofstream(csv) << "x,y\n-10,-10\n-10,10\n10,10\n";
    m.data.project.graphics.graphics_files = {{m.folder.path("missing.dxf"), 255, true, true},
                                              {m.folder.path("hidden.csv"), 255, true, false},
                                              {csv, 0x00FF0000, true, true}};
    // Also shows that a missing graphics file is no error, since write() expects the writer to
    // have none.
    const Drawing d = m.write();
    // Joined sail line, unjoined CMP line.
    ASSERT_EQ(d.on("Sail Lines", "POLYLINE").size(), 1u);
    EXPECT_EQ(d.on("Sail Lines", "POLYLINE")[0]->vertices.size(), 4u);
    const auto cmp = d.on("CMP Lines", "POLYLINE");
    ASSERT_EQ(cmp.size(), 3u);
    for (const Entity* p : cmp)
        EXPECT_EQ(p->vertices.size(), 2u);
    // The shot numbers of the sail line on its own layer: every tenth shot
    // counted from each segment start, so only the ends of these short
    // legs.
    EXPECT_EQ(d.on("SailLine L1 shots", "TEXT").size(), 4u);
    EXPECT_EQ(d.on("Sail Lines", "TEXT").size(), 2u);
    // The survey polygon closed, its first node not repeated.
    const auto polygons = d.on("Polygon", "POLYLINE");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->vertices.size(), 4u);
    // Flag 1 in group 70 marks a DXF polyline as closed, so readers draw the last side without a
    // fifth vertex.
    EXPECT_EQ(polygons[0]->text(70), "1");
    // The readable graphics file has a layer in its colour; the missing
    // and the unreported ones none.
    const auto outline = d.on("outline.csv", "POLYLINE");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0]->text(62), "5");
    for (const Entity& e : d.entities) {
        EXPECT_NE(e.text(8), "missing.dxf");
        EXPECT_NE(e.text(8), "hidden.csv");
    }
    // Binning_Grid is declared switched off, and without geodesy empty.
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].text(2), "Binning_Grid");
    // In a DXF layer entry a negative colour number means the layer is off; its colour is the
    // absolute value, 7.
    EXPECT_EQ(d.layers[0].text(62), "-7");
    EXPECT_TRUE(d.on("Binning_Grid", "POLYLINE").empty());
}

TEST(DXFFileWriterTest, BinGridLayerDeclaredForA2DSurvey)
{
    MapModel m(1);
    m.data.project.map.layer_binning_grid = true;
    m.data.sailLines = {OutputTest::line(1, "L1", {OutputTest::segment(1, 5, 0, 0, 0, 100)})};
    const Drawing d = m.write();
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].text(2), "Binning_Grid");
    EXPECT_EQ(d.layers[0].text(62), "-7");
    EXPECT_TRUE(d.on("Binning_Grid", "POLYLINE").empty());
}

TEST(DXFFileWriterTest, DitheredMarksAreTheSameEveryRun)
{
    MapModel m;
    ShotPointParms& shots = m.data.project.shot_points;
    shots.dithering = true;
    shots.output_interval = 1;
    shots.record_type = 1;
    shots.dither_range = 5.0;
    ASSERT_TRUE(m.data.project.isDitheringActive());
    MapParms& map = m.data.project.map;
    map.sp = map.tick = true;
    map.sp_interval = 3;
    map.sp_modulus_interval = true;
    map.tick_interval = 1;
    // Both legs have shots 25 apart: 975 over 39 steps and 1000 over 40. The expected undithered
    // place of shot n is therefore 25 * (n - 1).
    m.data.sailLines = {OutputTest::line(1, "L1", {OutputTest::segment(1, 40, 0, 0, 0, 975),
                                                   OutputTest::segment(40, 80, 0, 975, 0, 1975)})};
    m.write();
    // Must be read before the second write, which replaces the file at the same path.
    const std::string first = OutputTest::readBytes(m.root() + ".dxf");
    const Drawing d = m.write();
    EXPECT_EQ(OutputTest::readBytes(m.root() + ".dxf"), first);

    // The marks move along the line only, some of them away from the
    // undithered place.
    std::size_t moved = 0;
    // Covers the inside of the first leg, without its ends 1 and 40. The multiples of 3 from 3 to
    // 39 give 13 marks, of which more than 5 must have moved.
    for (int n = 2; n < 40; ++n) {
        const auto t = d.texts(" " + std::to_string(n) + " ");
        if (n % 3 != 0) {
            EXPECT_TRUE(t.empty()) << n;
            continue;
        }
        ASSERT_EQ(t.size(), 1u) << n;
        // The line runs along E = 0, so a shift across it would show as a difference from the mark
        // size.
        EXPECT_NEAR(t[0]->number(10), m.sheet.markSize, 1e-6);
        const double along = t[0]->number(20);
        EXPECT_LE(std::abs(along - 25.0 * (n - 1)), 5.0) << n;
        moved += std::abs(along - 25.0 * (n - 1)) > 1e-6 ? 1 : 0;
    }
    EXPECT_GT(moved, 5u);
}

// The writer writes the lines and their marks, on the grid and along the
// ellipsoid, without the snapshot's geodesy lock, so other writers may use
// the geodesy meanwhile, and writes the same drawing as with a snapshot of
// its own.
TEST(DXFFileWriterTest, LinesAreWrittenWithoutTheGeodesyLock)
{
    OutputTest::GeoModel m(0);
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    MapParms& map = m.data.project.map;
    map.layer_geog_graticule = map.layer_proj_graticule = map.layer_info = false;
    map.layer_sail_lines = map.sp = map.tick = true;
    map.sp_interval = map.tick_interval = 1;
    for (int k = 0; k < 30; ++k)
        m.data.sailLines.push_back(OutputTest::line(
            k, "L" + std::to_string(k),
            {OutputTest::segment(1001, 1200, 500000.0 + 100 * k, 5600000.0, 500000.0 + 100 * k, 5604975.0)}));
    for (const int mode : {1, 0}) {
        SCOPED_TRACE(mode == 1 ? "grid" : "ellipsoid");
        m.data.project.shot_points.distance_mode = mode;
        if (mode == 0)
            for (PreplotLine& line : m.data.sailLines)
                for (PreplotLineSegment& s : line.segments) {
                    // The ellipsoid mode is given each segment's geographic start and an azimuth
                    // of 0, due north like the grid line, before either writer runs.
                    ASSERT_TRUE(m.data.gridToGeographic(s.E1, s.N1, s.geo1_a, s.geo1_b));
                    s.for_az = 0.0;
                }
        Domain::PreplotDXFFileWriter alone(&m.data, nullptr);
        alone.write(m.root());
        ASSERT_FALSE(alone.hasErrors()) << alone.errorsText();
        const std::string bytes = OutputTest::readBytes(m.root() + ".dxf");
        ASSERT_GT(bytes.size(), 500000u);
        // Removed so that the comparison at the end cannot be met by the file the first writer
        // left.
        std::filesystem::remove(m.root() + ".dxf");
        // Taken after the distance mode and the geographic values are set, so both writers work
        // from the same data.
        const auto snapshot = std::make_shared<const Domain::PreplotOutputSnapshot>(m.data);
        Domain::PreplotDXFFileWriter writer(snapshot, nullptr);
        // Writes while the helper tries to take the snapshot's geodesy; at least one success is
        // needed during the call.
        EXPECT_GT(OutputTest::geodesyTakenWhile(*snapshot, [&] { writer.write(m.root()); }), 0);
        EXPECT_FALSE(writer.hasErrors()) << writer.errorsText();
        // Compared inside EXPECT_TRUE, so a mismatch does not print two files of more than 500,000
        // bytes each.
        EXPECT_TRUE(OutputTest::readBytes(m.root() + ".dxf") == bytes);
    }
}

TEST(DXFFileWriterTest, WriteFailuresLeaveNoFile)
{
    MapModel m;
    m.data.project.map.sp = true;
    m.data.project.map.sp_interval = 1;
    // 50 lines of 400 numbered shots make about 20,000 texts, far more than the 256 KiB allowed
    // below, so the failure comes in the middle of writing.
    for (int k = 0; k < 50; ++k)
        m.data.sailLines.push_back(OutputTest::line(k, "L" + std::to_string(k),
                                                    {OutputTest::segment(1, 400, 100.0 * k, 0, 100.0 * k, 9975)}));
    Domain::PreplotDXFFileWriter missing(&m.data, nullptr);
    missing.write(m.folder.path("none/survey"));
    // The folder "none" does not exist, so opening fails. The comparison with the whole list also
    // demands that this is the single error reported.
    EXPECT_EQ(missing.errors(), std::vector<std::string>{"Unable to initialise DXF file: " + m.folder.path("none/survey.dxf")});
    EXPECT_TRUE(OutputTest::whenDiskFull(256 * 1024, [&] {
        Domain::PreplotDXFFileWriter full(&m.data, nullptr);
        full.write(m.root());
        // Both parts matter: the failure must be reported, and the partly written file must be
        // gone.
        return full.hasErrors() && !std::filesystem::exists(m.root() + ".dxf");
    }));
}

}  // namespace dxf_writer_test
