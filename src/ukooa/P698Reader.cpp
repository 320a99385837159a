#include "ukooa/P698Reader.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace Domain {

P698Reader::P698Reader(std::string filePath)
    : path(std::move(filePath)), records_(std::make_unique<P698Records>(header))
{
}

P698Reader::~P698Reader() = default;

void P698Reader::readLine(std::string_view line)
{
    if (line.size() < 5)
        return;
    const std::string_view id = line.substr(0, 5);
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
    if (path.empty())
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    std::vector<char> buffer(1 << 20);
    std::string pending;
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (got == 0)
            break;
        std::string_view chunk(buffer.data(), got);
        while (!chunk.empty()) {
            const std::size_t end = chunk.find('\n');
            if (end == std::string_view::npos) {
                pending.append(chunk);
                break;
            }
            std::string_view line = chunk.substr(0, end);
            if (!pending.empty()) {
                pending.append(line);
                line = pending;
            }
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            readLine(line);
            pending.clear();
            chunk.remove_prefix(end + 1);
        }
    }
    if (std::ferror(file.get()))
        return false;
    if (!pending.empty()) {
        std::string_view line = pending;
        if (line.back() == '\r')
            line.remove_suffix(1);
        readLine(line);
    }
    return true;
}

}  // namespace Domain
