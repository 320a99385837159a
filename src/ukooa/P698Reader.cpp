#include "ukooa/P698Reader.h"

#include "foundation/StreamSource.h"
#include "foundation/TextEncoding.h"

#include <memory>

namespace Domain {

namespace {

// Hands every line of the source's bytes, without its LF or CR LF, to take;
// a last line without a line feed too. Stops early when take returns false.
template <class Take>
void forEachLine(App::StreamSource& source, Take take)
{
    std::string pending;
    char chunk[1 << 16];
    for (;;) {
        const int count = source.readBytes(chunk, static_cast<int>(sizeof chunk));
        if (count <= 0)
            break;
        std::string_view bytes(chunk, static_cast<std::size_t>(count));
        for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
            std::string_view line = bytes.substr(0, end);
            if (!pending.empty()) {
                pending.append(line);
                line = pending;
            }
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!take(line))
                return;
            pending.clear();
            bytes.remove_prefix(end + 1);
        }
        pending.append(bytes);
    }
    if (!pending.empty())
        take(std::string_view(pending));
}

}  // namespace

P698Reader::P698Reader(std::string filePath)
    : path(std::move(filePath)), records_(std::make_unique<P698Records>(header))
{
}

P698Reader::~P698Reader() = default;

P698TextEncoding P698Reader::encodingOf(std::string_view fileBytes)
{
    return Utils::isValidUtf8(fileBytes) ? P698TextEncoding::Utf8 : P698TextEncoding::Windows1252;
}

const P698RecordSeen* P698Reader::recordSeen(std::string_view id) const
{
    const auto it = seen_.find(id);
    return it == seen_.end() ? nullptr : &it->second;
}

void P698Reader::readLine(std::string_view bytes)
{
    ++lineNumber_;
    if (encoding_ == P698TextEncoding::Windows1252 && !Utils::isAscii(bytes)) {
        decoded_ = Utils::fromAnsi(bytes);
        parse(decoded_);
    } else {
        parse(bytes);
    }
}

void P698Reader::checkPerimeterLine()
{
    // Layout 7: I, J, E and N in fields 0, 2, 4 and 5.
    const std::vector<P698Field>& f = records_->fields();
    for (const auto& [a, b] : {std::pair<std::size_t, std::size_t>{0, 2}, {4, 5}}) {
        const std::string first = f[a].trimmedText();
        const std::string second = f[b].trimmedText();
        const bool bad = first.empty() != second.empty() ||
                         (!first.empty() && !(readsAsP698Number(first) && readsAsP698Number(second)));
        if (!bad)
            continue;
        damagedPerimeterLine_.line = lineNumber_;
        damagedPerimeterLine_.numbers = {first.empty() || !readsAsP698Number(first) ? first : second};
        return;
    }
}

void P698Reader::parse(std::string_view line)
{
    const std::size_t idEnd = Utils::codePointOffset(line, 5);
    if (Utils::codePointCount(line.substr(0, idEnd)) < 5)
        return;
    const std::string_view id = line.substr(0, idEnd);
    if (const P698Records::Parser parser = P698Records::parserFor(id)) {
        (records_.get()->*parser)(line);
        P698RecordSeen& seen = seen_[std::string(id)];
        seen.line = lineNumber_;
        seen.numbers.clear();
        for (const P698Field& field : records_->fields())
            if (field.present && (field.kind == P698FieldKind::Integer || field.kind == P698FieldKind::Real))
                seen.numbers.push_back(field.trimmedText());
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
        if (damagedPerimeterLine_.line == 0)
            checkPerimeterLine();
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
    std::unique_ptr<App::StreamSource> source = App::newStreamSource(path);
    if (!source || !source->isOpen())
        return false;
    // Read as UTF-8 while every line is valid UTF-8 (a line feed never
    // falls inside a character); the first line that is not makes the whole
    // file Windows-1252. Lines before it are read again only when one of
    // them was not ASCII, the one text the two encodings read alike.
    setEncoding(P698TextEncoding::Utf8);
    bool nonAsciiRead = false;
    bool readAgain = false;
    forEachLine(*source, [&](std::string_view line) {
        if (encoding_ == P698TextEncoding::Utf8) {
            if (!Utils::isValidUtf8(line)) {
                setEncoding(P698TextEncoding::Windows1252);
                readAgain = nonAsciiRead;
                if (readAgain)
                    return false;
            } else if (!nonAsciiRead) {
                nonAsciiRead = !Utils::isAscii(line);
            }
        }
        readLine(line);
        return true;
    });
    if (readAgain) {
        restart();
        if (!source->seek(0))
            source = App::newStreamSource(path);
        if (!source || !source->isOpen())
            return false;
        forEachLine(*source, [this](std::string_view line) {
            readLine(line);
            return true;
        });
    }
    // A source that closes on the way has found its input damaged; the
    // records before the damage are kept all the same.
    return source->isOpen();
}

void P698Reader::restart()
{
    header = P698Header{};
    perimeterNodes = {};
    perimeterTexts = {};
    records_ = std::make_unique<P698Records>(header);
    lineNumber_ = 0;
    seen_.clear();
    damagedPerimeterLine_ = P698RecordSeen{};
}

}  // namespace Domain
