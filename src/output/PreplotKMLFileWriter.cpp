/*
 * Turns the walked shot points of the sail lines into KML placemarks. write settles the geodesy,
 * opens the document, adds the points, then the lines, and closes or discards it. Both passes ask
 * for the same walk, follow it through walkLine and convert positions on the calling thread, while
 * text is made in blocks by PlacemarkBlocks and written back in the order submitted. The blocks
 * read the placemark texts of the open document, so they must have ended before kml is reset.
 */
#include "output/PreplotKMLFileWriter.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "foundation/ZipArchive.h"
#include "graphics/KMLWriter.h"

#include <future>
#include <system_error>

namespace Domain {

namespace {

// Point placemarks are made in blocks of this many, line placemarks in
// blocks of about this many positions.
constexpr std::size_t POINT_BLOCK_ROWS = 8192;
constexpr std::size_t LINE_BLOCK_POINTS = 32768;

// Blocks of placemark texts made on helper threads, at most inFlight at
// once, written to the document in the order they were asked for.
class PlacemarkBlocks {
public:
    PlacemarkBlocks(App::KMLWriter& kml, unsigned inFlight) : kml_(kml), inFlight_(inFlight) {}
    // A block under way when the writer gives up is finished, not written.
    ~PlacemarkBlocks()
    {
        for (std::future<std::string>& block : blocks_)
            block.wait();
    }
    PlacemarkBlocks(const PlacemarkBlocks&) = delete;
    PlacemarkBlocks& operator=(const PlacemarkBlocks&) = delete;

    void submit(std::function<std::string()> make)
    {
        // With one block at a time no thread is started: the text is made and written before
        // submit returns.
        if (inFlight_ <= 1) {
            kml_.writePlacemarks(make());
            return;
        }
        // Without a thread to spare the block is made when its turn comes.
        try {
            // make is copied, not moved, because the deferred fallback below still needs it when
            // no thread can be started.
            blocks_.push_back(std::async(std::launch::async, make));
        } catch (const std::system_error&) {
            blocks_.push_back(std::async(std::launch::deferred, std::move(make)));
        }
        // Bounds the memory held in finished texts. With inFlight_ 4, the fifth submit waits for
        // the oldest block and writes it, even if a later one is ready, which keeps the order.
        while (blocks_.size() > inFlight_)
            writeOldest();
    }
    void finish()
    {
        while (!blocks_.empty())
            writeOldest();
    }

private:
    void writeOldest()
    {
        // get waits for the block, runs it here if it was deferred, and rethrows what its function
        // threw.
        std::string text = blocks_.front().get();
        blocks_.pop_front();
        kml_.writePlacemarks(std::move(text));
    }

    App::KMLWriter& kml_;
    unsigned inFlight_;
    std::deque<std::future<std::string>> blocks_;
};

}  // namespace

PreplotKMLFileWriter::PreplotKMLFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotFileWriter(model, logger) {}

// Defined here, where the types held by unique_ptr and only declared in the header are complete.
PreplotKMLFileWriter::~PreplotKMLFileWriter() = default;

std::string PreplotKMLFileWriter::numberText(double value) { return Utils::floatToStr(value); }

// Runs before the document is opened, so a failure here leaves no file begun. When the base is
// already WGS 84, toWGS84 stays empty and toKMLCoordinate passes the angles through.
bool PreplotKMLFileWriter::prepareWGS84Conversion()
{
    // The writer's own transformation, made from the CRS objects.
    const PreplotOutputSnapshot::Geodesy geodesy = model->geodesy();
    EPSG::EPSG_ModuleData* context = geodesy.context();
    if (!context) {
        addError("Unable to write KML file, no geodetic data.");
        return false;
    }
    projection = context->projection.get();
    if (!projection)
        addError("Unable to create projection, KML file will not be written.");
    if (context->baseGeographicCRS && !context->baseGeographicCRS->isWGS84()) {
        const std::string failure = "Error: Unable to create transformation to WGS84, KML file will not be written.";
        toWGS84 = context->operationToWGS84(true);
        if (!toWGS84)
            addError(failure);
        else if (toWGS84->hasError())
            addError(failure + "\n\n" + toWGS84->errorText());
    }
    return !hasErrors();
}

void PreplotKMLFileWriter::write(const std::string& root)
{
    if (!prepareWGS84Conversion())
        return;
    const bool zip = model->project.output.kml_zip;
    setFileName(fileNameOf(root, zip));
    logWriting("KML file");
    kml = std::make_unique<App::KMLWriter>(false);
    if (!kml->open(root + ".kml", zip)) {
        addError("Unable to create KML file");
        kml.reset();
        return;
    }
    writePointPlacemarks();
    writeLinePlacemarks();
    // A document cut short by a cancel is dropped.
    if (aborted())
        kml->discard();
    else if (!kml->close()) {
        // A document cut short never takes the old one's place.
        addError("Cannot write file: " + fileName());
        appendErrors(kml->errors());
    }
    kml.reset();
}

App::KMLPoint PreplotKMLFileWriter::toKMLCoordinate(const WalkedShot& shot)
{
    double lat = shot.lat;
    double lon = shot.lon;
    if (toWGS84)
        toWGS84->convertGeographic(lat, lon);
    return {lat * RAD_TO_DEG, lon * RAD_TO_DEG, 0.0};
}

unsigned PreplotKMLFileWriter::blocksAtOnce() const
{
    return threads_ > 0 ? threads_ : App::usableCores();
}

// Makes a new label whenever the segment changes, since the label depends on the segment's I1 and
// J1. Labels go into a deque because push_back there leaves references to earlier elements valid,
// and writePointPlacemarks keeps pointers to them. After a cancel the walk stops part way without
// a signal, so callers test aborted themselves.
void PreplotKMLFileWriter::walkLine(const PreplotShotWalk& walk, std::size_t index, std::deque<std::string>& labels,
                                    const std::function<void(const std::string&, const WalkedShot&)>& visit)
{
    const PreplotLine& line = model->sailLines[index];
    // The segment count is an index no segment has, so the first shot of the line makes a label.
    std::size_t labelled = line.segments.size();
    for (const WalkedShot& shot : walk.line(index)) {
        if (aborted())
            return;
        if (shot.segment != labelled) {
            const PreplotLineSegment& segment = line.segments[shot.segment];
            labels.push_back(applyLineNameAffix(p190LineLabel(line.name, segment.I1, segment.J1), true, true));
            labelled = shot.segment;
        }
        if (!shot.rejected)
            visit(labels.back(), shot);
    }
}

// Rows from different lines share a block: it is submitted at POINT_BLOCK_ROWS rows, and the rest
// after the last line.
void PreplotKMLFileWriter::writePointPlacemarks()
{
    const std::shared_ptr<const PreplotShotWalk> walk =
        shotWalks().walk(model->sailLines, model->project.output.kml_point_interval);
    struct Row {
        double number;
        const std::string* label;
        App::KMLPoint position;
    };
    const App::KMLPlacemarkTexts& texts = kml->placemarkTexts();
    const auto make = [&texts](const std::vector<Row>& rows) {
        std::string out;
        std::string description;
        for (const Row& row : rows) {
            const std::string number = numberText(row.number);
            description.assign("Line = ").append(*row.label).append(", SP = ").append(number);
            texts.appendPoint(out, number, description, row.position);
        }
        return out;
    };
    // The labels outlive the blocks that read them.
    std::deque<std::string> labels;
    // Declared after labels so that it is destroyed first: on an early return its destructor waits
    // for running blocks while the labels they read still exist.
    PlacemarkBlocks blocks(*kml, blocksAtOnce());
    std::vector<Row> rows;
    const auto submit = [&] {
        if (!rows.empty())
            blocks.submit([make, rows = std::move(rows)] { return make(rows); });
        rows = {};
    };
    for (std::size_t i = 0; i < model->sailLines.size(); ++i) {
        if (aborted())
            return;
        walkLine(*walk, i, labels, [&](const std::string& label, const WalkedShot& shot) {
            rows.push_back({shot.num, &label, toKMLCoordinate(shot)});
            if (rows.size() == POINT_BLOCK_ROWS)
                submit();
        });
    }
    submit();
    blocks.finish();
}

void PreplotKMLFileWriter::writeLinePlacemarks()
{
    const std::shared_ptr<const PreplotShotWalk> walk =
        shotWalks().walk(model->sailLines, model->project.output.kml_point_interval);
    struct Placemark {
        std::string name;
        std::string description;
        std::vector<App::KMLPoint> points;
    };
    const App::KMLPlacemarkTexts& texts = kml->placemarkTexts();
    PlacemarkBlocks blocks(*kml, blocksAtOnce());
    std::vector<Placemark> placemarks;
    std::size_t gathered = 0;
    const auto submit = [&] {
        if (!placemarks.empty())
            blocks.submit([&texts, placemarks = std::move(placemarks)] {
                std::string out;
                for (const Placemark& p : placemarks)
                    texts.appendLineString(out, p.name, p.description, p.points);
                return out;
            });
        placemarks = {};
        gathered = 0;
    };
    std::deque<std::string> labels;
    for (std::size_t i = 0; i < model->sailLines.size(); ++i) {
        if (aborted())
            return;
        const PreplotLine& line = model->sailLines[i];
        // Lines without segments have no placemark, as they have no points.
        if (line.segments.empty())
            continue;
        std::vector<App::KMLPoint> points;
        walkLine(*walk, i, labels, [&](const std::string&, const WalkedShot& shot) { points.push_back(toKMLCoordinate(shot)); });
        // Nothing here keeps a pointer to these labels, so they can go after each line.
        labels.clear();
        if (aborted())
            return;
        const PreplotLineSegment& last = line.segments.back();
        const std::string label = applyLineNameAffix(p190LineLabel(line.name, last.I1, last.J1), true, true);
        // The extra 1 makes a line without accepted shots count too. Lines of 1000 points add 1001
        // each: 32 lines give 32032, and the 33rd brings 33033, which passes 32768 and submits the
        // block.
        gathered += points.size() + 1;
        placemarks.push_back({"Line = " + label,
                              "FSP=" + numberText(line.firstSP()) + ", LSP=" + numberText(line.lastSP()),
                              std::move(points)});
        if (gathered >= LINE_BLOCK_POINTS)
            submit();
    }
    submit();
    blocks.finish();
}

}  // namespace Domain
