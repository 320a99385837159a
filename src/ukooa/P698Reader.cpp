#include "ukooa/P698Reader.h"

#include "foundation/StreamSource.h"
#include "foundation/TextEncoding.h"

#include <memory>

namespace Domain {

P698Reader::P698Reader(std::string filePath)
    : path(std::move(filePath)), records_(std::make_unique<P698Records>(header))
{
}

P698Reader::~P698Reader() = default;

void P698Reader::readLine(std::string_view line)
{
    const std::size_t idEnd = Utils::codePointOffset(line, 5);
    if (Utils::codePointCount(line.substr(0, idEnd)) < 5)
        return;
    const std::string_view id = line.substr(0, idEnd);
    if (const P698Records::Parser parser = P698Records::parserFor(id)) {
        (records_.get()->*parser)(line);
        return;
    }
    if (id == "H2100" || id == "H2600") {
        records_->readTextRecord(line);
        return;
    }
    if (line[0] != 'H')
        return;
    const int type = (line[1] - '0') * 10 + (line[2] - '0');
    if (line[1] < '0' || line[1] > '9' || line[2] < '0' || line[2] > '9' || type < 28 || type > 39)
        return;
    const std::size_t group = static_cast<std::size_t>((type - 28) / 3);
    switch ((type - 28) % 3) {
    case 1:
        records_->readPerimeterNode(line, perimeterNodes[group]);
        break;
    case 2:
        records_->readPerimeterText(line, perimeterTexts[group]);
        break;
    default:  // node counts are not read
        break;
    }
}

bool P698Reader::read()
{
    const std::unique_ptr<App::StreamSource> source = App::newStreamSource(path);
    if (!source || !source->isOpen())
        return false;
    while (!source->atEnd())
        readLine(source->readLine());
    // A source that closes on the way has found its input damaged.
    return source->isOpen();
}

}  // namespace Domain
