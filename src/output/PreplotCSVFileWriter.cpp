#include "output/PreplotCSVFileWriter.h"

#include "foundation/NumberFormat.h"
#include "foundation/StreamWriter.h"
#include "output/OutputText.h"
#include "preplot/PreplotData.h"

namespace Domain {

PreplotCSVFileWriter::PreplotCSVFileWriter(PreplotData* model, Logger* logger) : PreplotFileWriter(model, logger) {}

void PreplotCSVFileWriter::write(const std::string& root, const std::vector<PreplotLine>& lines, int kind)
{
    const ShotPointParms& parms = model->project.shot_points;
    setFileName(fileNameOf(root, kind));
    logWriting("CSV preplot file");
    std::unique_ptr<App::TextStreamWriter> file = openFile(fileName());
    if (!file)
        return;
    file->writeLine("Line Number,Point Number,Instrument Code,E,N");
    const std::string code = csvField(std::string(1, kind == 0 ? parms.instrument_code_src : parms.instrument_code_rcvr));
    const std::shared_ptr<const PreplotShotWalk> walk = shotWalks().walk(lines, 1, kind == 0);
    std::string record;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (aborted())
            break;
        const std::string number = std::to_string(lines[i].num) + ",";
        for (const WalkedShot& shot : walk->line(i)) {
            record = number;
            Utils::appendFixedWidth(record, shot.num, 0, 2);
            record += ',';
            record += code;
            Utils::appendIntegerZero(record, shot.src_id, 0);
            record += ',';
            Utils::appendFixedWidth(record, shot.E, 0, 1);
            record += ',';
            Utils::appendFixedWidth(record, shot.N, 0, 1);
            file->writeLine(record);
        }
    }
    finishFile(file);
}

}  // namespace Domain
