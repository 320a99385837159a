#include "px/reader/Px11Reader.h"

#include "foundation/FileUtils.h"
#include "foundation/Logger.h"
#include "foundation/StreamSource.h"
#include "foundation/StringUtils.h"
#include "foundation/UiDispatcher.h"
#include "px/check/Px11IntegrityChecker.h"
#include "px/recordclasses/PxRecordClasses.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Px11FieldSplit.h"
#include "px/values/Px11Revision.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace Domain {

namespace {

std::string formatLabel(std::int32_t format)
{
    switch (format) {
    case 1: return "P1/11";
    case 2: return "P2/11";
    case 6: return "P6/11";
    default: return "Px/11";
    }
}

// Why the input cannot be read: what the name is when it is no regular
// file (a folder, a pipe, a device, nothing), else the system's reason. Of
// "archive.zip>entry" the archive is looked at.
std::string openFailureText(const std::string& path)
{
    if (path.empty())
        return "no file name given";
    const bool entry = App::isZipEntryPath(path) && Utils::notAFileText(path) == "it does not exist";
    const std::string target = entry ? App::zipArchivePart(path) : path;
    if (std::string why = Utils::notAFileText(target); !why.empty())
        return entry ? "the archive " + why.substr(3) : why;
    const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    return entry ? "the archive holds no entry \"" + App::zipEntryPart(path) + "\" that can be read"
                 : "it cannot be read";
}

}  // namespace

Px11Reader::Px11Reader(std::string fileName, Px11CheckSwitches switches, std::string epsgDatabasesPath,
                       Px11ReaderObserver* observer, std::unique_ptr<Px11ReaderRecordProcessor> processor,
                       std::unique_ptr<PxReaderPostProcessor> postProcessor)
    : postProcessor_(std::move(postProcessor)),
      fileName_(std::move(fileName)),
      switches_(switches),
      header_(std::make_unique<Px11Header>()),
      rejected_(std::make_unique<Px11Header>()),
      observer_(observer),
      parking_(std::make_unique<PxParking>()),
      processor_(std::move(processor)),
      factory_(std::make_unique<PxRecordFactory>(1))
{
    options_.epsgDatabasePath = std::move(epsgDatabasesPath);
    registerPxRecordClasses();
    for (std::int32_t kind = 0; kind <= PX11_RECORD_KIND_COUNT; ++kind)
        kindTraits_[static_cast<std::size_t>(kind)] =
            static_cast<std::uint8_t>((isHeaderRecordKind(kind) ? HEADER_KIND : 0)
                                      | (isCRSGroupRecordKind(kind) ? CRS_GROUP_KIND : 0)
                                      | (isDispatchedKind(kind) ? DISPATCHED_KIND : 0));
    // The reading judges records and reports their messages; it never asks
    // for field objects.
    factory_->setKeepsEveryRead(false);
}

// The checker holds pointers into both headers and the variant data: it
// goes first.
Px11Reader::~Px11Reader()
{
    checker_.reset();
}

void Px11Reader::setPersistenceHandler(std::unique_ptr<PxRecordPersistenceHandler> handler)
{
    handler_ = std::move(handler);
}

void Px11Reader::detectFormat(App::StreamSource& source, std::int32_t& format, std::int32_t& revision)
{
    format = 1;
    revision = 1;
    while (!source.atEnd()) {
        bool cut = false;
        const std::string line = source.readLineBounded(MAX_LINE_BYTES, cut);
        if (line.empty())
            continue;
        // Cut before the fourth comma; the fields trimmed of blanks and
        // control characters alike.
        std::array<std::string_view, 5> cut4;
        if (Px11::FieldSplit::fields(line, cut4.data(), 4) < 4)
            break;
        std::array<std::string, 5> fields;
        for (std::size_t i = 1; i < fields.size(); ++i)
            fields[i] = Utils::trim(cut4[i]);
        if (fields[1] == "OGP" || fields[1] == "IOGP") {
            const std::int32_t code = Utils::strToIntDef(fields[3], 0);
            format = code == 0 || code == 2 || code == 6 ? code : 1;
            revision = formatVersionCode(Utils::strToFloatDef(fields[4], 0.0));
        }
        break;
    }
    source.seek(0);
}

void Px11Reader::start()
{
    source_ = App::newStreamSource(fileName_);
    if (source_ && source_->isOpen()) {
        source_->stripByteOrderMark();
        fileSize_ = source_->size();
        endOfInput_ = false;
        inRange_ = rangeStarted_ = options_.firstPointNumber <= 0;
        if (handler_)
            handler_->beginReading();
        detectFormat(*source_, stats_.fileFamily, stats_.formatRevision);
        factory_->setRevision(stats_.formatRevision);
        refData_ = std::make_unique<PxRecordsRefData>(stats_.fileFamily);
        variantData_ = std::make_unique<PxRecordsVariantData>();
        // Without an observer or a handler nobody receives the messages of
        // the records: they are counted, their texts not made.
        refData_->setMessageTexts(observer_ || handler_);
        variantData_->setMessageTexts(observer_ || handler_);
        checker_ = std::make_unique<Px11IntegrityChecker>(stats_.fileFamily, stats_.formatRevision, switches_,
                                                          header_.get(), rejected_.get(), variantData_.get(),
                                                          options_.epsgDatabasePath);
        if (logger() && !options_.logFileName.empty() && logger()->addFileStream(options_.logFileName, false) < 0) {
            logger()->log("Unable to open log file: " + options_.logFileName);
            options_.logFileName.clear();
        }
        writeReaderLogHeader(logger(), App::zipArchivePart(fileName_), formatLabel(stats_.fileFamily),
                             options_.dataDirectory, options_.logFileName, options_.acquisitionSystem);
        notifyProgress();
    } else {
        addError("Unable to open file: " + (fileName_.empty() ? std::string() : fileName_ + ": ") +
                 openFailureText(fileName_));
        setFinished();
    }
    lastPercentSent_ = 0;
    lastP6CountSent_ = 0;
    bytesRead_ = 0;
    nextPercentBytes_ = 0;
}

void Px11Reader::step()
{
    // A source that is not open is at its end; an open one's size was
    // taken at the start.
    if (!source_ || !source_->isOpen() || source_->position() >= fileSize_) {
        endOfInput_ = true;
    } else {
        bool cut = false;
        const std::string_view line = source_->readLineView(MAX_LINE_BYTES, cut);
        const auto length = static_cast<std::int64_t>(line.size());
        ++stats_.linesRead;
        processLine(line, cut);
        // Every line counts, whatever became of it; 2 stands for its end.
        addBytesRead(length + 2);
    }
    notifyProgress();
    if (endOfInput_) {
        stats_.percentDone = 100;
        setFinished();
        notifyProgress();
    }
}

void Px11Reader::finish()
{
    if (!completionStarted_)
        completeHeader();
    if (handler_)
        handler_->endReading();
    if (postProcessor_) {
        if (logger())
            logger()->log("Performing post processing.");
        postProcessor_->run(logger());
    }
    notifyProgress();
    notifyFinished();
}

bool Px11Reader::requestCancel()
{
    return observer_ ? observer_->canCancel() : true;
}

// The bytes read so far estimated from the lines' lengths, so the
// percentage may pass 100 before the end of a file whose lines end in a
// line feed alone. Worked out again only once the count reaches the next
// whole percent: most lines leave it as it is.
void Px11Reader::addBytesRead(std::int64_t count)
{
    bytesRead_ += count;
    if (fileSize_ <= 0) {
        stats_.percentDone = 100;
        return;
    }
    if (bytesRead_ < nextPercentBytes_)
        return;
    stats_.percentDone = static_cast<std::int32_t>(100 * bytesRead_ / fileSize_);
    nextPercentBytes_ = ((std::int64_t{stats_.percentDone} + 1) * fileSize_ + 99) / 100;
}

void Px11Reader::sendProgress()
{
    lastPercentSent_ = stats_.percentDone;
    lastP6CountSent_ = stats_.positionDataRecords;
    silentCalls_ = 0;
    if (observer_)
        App::synchronize([this] { observer_->progressChanged(stats_); });
}

void Px11Reader::notifyRecord(PxRecord& record)
{
    if (observer_)
        App::synchronize([this, &record] { observer_->recordReported(record); });
}

void Px11Reader::notifyIntegrityErrors()
{
    if (observer_)
        App::synchronize([this] { observer_->integrityErrorsFound(errors_); });
}

void Px11Reader::notifyFinished()
{
    if (finishedSent_)
        return;
    finishedSent_ = true;
    if (observer_)
        App::synchronize([this] {
            observer_->readingFinished(options_.observerFlags, options_.observerValue1, options_.observerValue2,
                                       stats_);
        });
}

}  // namespace Domain
