#include "output/PreplotCSVFileWriter.h"

#include "foundation/NumberFormat.h"
#include "foundation/StreamWriter.h"
#include "foundation/TextEncoding.h"
#include "output/OutputText.h"

namespace Domain {

PreplotCSVFileWriter::PreplotCSVFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotFileWriter(model, logger) {}

void PreplotCSVFileWriter::write(const std::string& root, const std::vector<PreplotLine>& lines, App::LineSet set)
{
    const ShotPointParms& parms = model->project.shot_points;
    const bool sail = set == App::LineSet::Sail;
    setFileName(fileNameOf(root, set));
    logWriting("CSV preplot file");
    std::unique_ptr<App::TextStreamWriter> file = openFile(fileName());
    if (!file)
        return;
    file->writeLine("Line Number,Point Number,Instrument Code,E,N");
    const std::string code = csvField(std::string(1, sail ? parms.instrument_code_src : parms.instrument_code_rcvr));
    // Numbers and the code: a record is ASCII when the code is.
    const bool ascii = Utils::isAscii(code);
    std::string record;
    const auto writeRecord = [&](const std::string& number, double point, int source, double E, double N) {
        record = number;
        Utils::appendFixedWidth(record, point, 0, 2);
        record += ',';
        record += code;
        Utils::appendIntegerZero(record, source, 0);
        record += ',';
        Utils::appendFixedWidth(record, E, 0, 1);
        record += ',';
        Utils::appendFixedWidth(record, N, 0, 1);
        if (ascii)
            file->writeAsciiLine(record);
        else
            file->writeLine(record);
    };
    // Receiver lines of nodes carry no shot numbering (one segment from the
    // first node to the last): their records are the nodes, as the node SPS
    // file lists them (point index 1).
    const std::shared_ptr<const PreplotShotWalk> walk = shotWalks().walk(lines, 1, sail);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (aborted())
            break;
        const std::string number = std::to_string(lines[i].num) + ",";
        if (!sail && !lines[i].points.empty()) {
            for (const PreplotPoint& node : lines[i].points)
                writeRecord(number, node.num, 1, node.E, node.N);
            continue;
        }
        for (const WalkedShot& shot : walk->line(i))
            writeRecord(number, shot.num, shot.src_id, shot.E, shot.N);
    }
    finishFile(file);
}

}  // namespace Domain
