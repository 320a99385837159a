/*
 * Loads the two unit dictionaries from disk and answers exact look-ups in them. Each read goes
 * through readDocument, which fetches the bytes, and parseDocument, which drives a handler that
 * collects rows from XML events; the rows are then moved into the object and indexed by position.
 * A failure at either step leaves the tables empty and loaded false. forDatabasesFolder puts a
 * process-wide cache in front of readFolder, and callers share the resulting object as const.
 */
#include "px/check/UnitDictionaries.h"

#include "px/check/UnitDictionaryXml.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace Domain {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Reads the file into text, or tells why not in file.error.
bool readDocument(UnitDictionaryFile& file, std::string& text)
{
    std::error_code ec;
    // The error_code overload does not throw. A path that is missing or is not a regular file ends
    // here with error left empty, which tells an absent dictionary from a refused one.
    file.present = std::filesystem::is_regular_file(file.path, ec);
    if (!file.present)
        return false;
    const std::uintmax_t size = std::filesystem::file_size(file.path, ec);
    if (ec) {
        file.error = file.path + ": cannot be read";
        return false;
    }
    // The size is tested before anything is read into memory; a file of exactly 16,777,216 bytes
    // still passes.
    if (size > UnitDictionaries::MAX_FILE_BYTES) {
        file.error = file.path + ", line 1: file larger than 16 MB";
        return false;
    }
    std::ifstream in(file.path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Catches a file that could not be opened. An empty file gets through with empty text and is
    // refused by the XML reader for having no root element.
    if (!in && !in.eof()) {
        file.error = file.path + ": cannot be read";
        return false;
    }
    text = buffer.str();
    return true;
}

bool parseDocument(UnitDictionaryFile& file, const std::string& text, UnitDictionaryXmlHandler& handler)
{
    std::string error;
    std::int32_t line = 0;
    // On failure the handler may already hold rows from before the error. The callers return
    // without taking them, so a dictionary is never partly filled.
    if (!readUnitDictionaryXml(text, handler, error, line)) {
        file.error = file.path + ", line " + std::to_string(line) + ": " + error;
        return false;
    }
    return true;
}

// <UnitOfMeasure id="..." annotation="..."><Name>...</Name>...</UnitOfMeasure>
class POSCHandler : public UnitDictionaryXmlHandler {
public:
    void startElement(const std::string& name, const Attributes& attributes) override
    {
        if (name == "UnitOfMeasure") {
            unit_ = POSC_UOM{};
            for (const auto& [key, value] : attributes) {
                if (key == "id")
                    unit_.id = value;
                else if (key == "annotation")
                    unit_.symbol = value;
            }
            inUnit_ = true;
            // Depth counts the elements open below the unit. For a unit with one Name child it
            // goes 0, 1 at the start of Name, and back to 0 at its end, so the unit's own end tag
            // is met at 0.
            depth_ = 0;
        } else if (inUnit_) {
            ++depth_;
            // Only a direct child counts; a Name nested deeper in the unit is passed over.
            inName_ = depth_ == 1 && name == "Name";
            if (inName_)
                nameText_.clear();
        }
    }
    void endElement(const std::string& name) override
    {
        if (!inUnit_)
            return;
        if (depth_ == 0 && name == "UnitOfMeasure") {
            inUnit_ = false;
            // A unit without an id could not be looked up, so its row is dropped.
            if (!unit_.id.empty())
                units.push_back(std::move(unit_));
            return;
        }
        if (inName_ && depth_ == 1)
            unit_.name = trimmed(nameText_);
        inName_ = false;
        --depth_;
    }
    void text(const std::string& content) override
    {
        // Text can arrive in pieces, as the reader hands over what it has at every tag or comment:
        // "me", a comment and "tre" make two calls. Hence the appending here and the trimming only
        // at the end tag.
        if (inName_)
            nameText_ += content;
    }

    std::vector<POSC_UOM> units;

private:
    POSC_UOM unit_;
    bool inUnit_ = false;
    bool inName_ = false;
    int depth_ = 0;
    std::string nameText_;
};

// <unit><symbol>...</symbol><name>...</name>...</unit>
class EnergisticsHandler : public UnitDictionaryXmlHandler {
public:
    void startElement(const std::string& name, const Attributes&) override
    {
        // Inside a unit, a further element called "unit" is counted as a child and does not start
        // a new row.
        if (!inUnit_ && name == "unit") {
            unit_ = ENERGISTICS_UOM{};
            inUnit_ = true;
            depth_ = 0;
        } else if (inUnit_) {
            ++depth_;
            field_ = depth_ != 1 ? nullptr : name == "symbol" ? &unit_.symbol : name == "name" ? &unit_.name : nullptr;
            fieldText_.clear();
        }
    }
    void endElement(const std::string& name) override
    {
        if (!inUnit_)
            return;
        if (depth_ == 0 && name == "unit") {
            inUnit_ = false;
            if (!unit_.symbol.empty())
                units.push_back(std::move(unit_));
            return;
        }
        if (field_ && depth_ == 1)
            *field_ = trimmed(fieldText_);
        field_ = nullptr;
        --depth_;
    }
    void text(const std::string& content) override
    {
        if (field_)
            fieldText_ += content;
    }

    std::vector<ENERGISTICS_UOM> units;

private:
    ENERGISTICS_UOM unit_;
    bool inUnit_ = false;
    // Points into unit_ of this same object while a symbol or name child is open, and is null
    // otherwise. A copy of the handler would still point into the original.
    std::string* field_ = nullptr;
    int depth_ = 0;
    std::string fieldText_;
};

}  // namespace

void UnitDictionaries::readPOSC(const std::string& path)
{
    posc_.path = path;
    std::string text;
    POSCHandler handler;
    if (!readDocument(posc_, text) || !parseDocument(posc_, text, handler))
        return;
    posc_.loaded = true;
    poscUnits_ = std::move(handler.units);
    // The index holds row numbers, so poscUnits_ must not be reordered or shortened once this loop
    // has run.
    for (std::size_t i = 0; i < poscUnits_.size(); ++i)
        poscIndex_.emplace(poscUnits_[i].id, i);  // the first row of an id wins
}

void UnitDictionaries::readEnergistics(const std::string& path)
{
    energistics_.path = path;
    std::string text;
    EnergisticsHandler handler;
    if (!readDocument(energistics_, text) || !parseDocument(energistics_, text, handler))
        return;
    energistics_.loaded = true;
    energisticsUnits_ = std::move(handler.units);
    // emplace leaves an existing key alone, so a repeated symbol leads to its first row, while
    // energisticsUnits_ keeps them all.
    for (std::size_t i = 0; i < energisticsUnits_.size(); ++i)
        energisticsIndex_.emplace(energisticsUnits_[i].symbol, i);
}

std::shared_ptr<const UnitDictionaries> UnitDictionaries::readFolder(const std::string& uomFolder)
{
    auto dictionaries = std::make_shared<UnitDictionaries>();
    const std::filesystem::path folder(uomFolder);
    dictionaries->readPOSC((folder / POSC_FILE_NAME).string());
    dictionaries->readEnergistics((folder / ENERGISTICS_FILE_NAME).string());
    return dictionaries;
}

std::shared_ptr<const UnitDictionaries> UnitDictionaries::forDatabasesFolder(const std::string& databasesFolder)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const UnitDictionaries>> cache;
    // Held while the files are read, so a second thread asking meanwhile waits and then gets the
    // same object.
    const std::lock_guard<std::mutex> lock(mutex);
    // The key is the text as given: "db" and "db/" are read and kept separately. Results with
    // absent or refused files are kept too, so a file added later is not noticed by this process.
    auto& entry = cache[databasesFolder];
    if (!entry) {
        if (databasesFolder.empty())
            entry = std::make_shared<const UnitDictionaries>();
        else
            entry = readFolder((std::filesystem::path(databasesFolder) / "UOM").string());
    }
    return entry;
}

const POSC_UOM* UnitDictionaries::findPOSCId(const std::string& id) const
{
    const auto it = poscIndex_.find(id);
    // The pointer leads into this object's table, so the caller must keep its shared_ptr for as
    // long as it uses the row.
    return it == poscIndex_.end() ? nullptr : &poscUnits_[it->second];
}

const ENERGISTICS_UOM* UnitDictionaries::findEnergisticsSymbol(const std::string& symbol) const
{
    const auto it = energisticsIndex_.find(symbol);
    return it == energisticsIndex_.end() ? nullptr : &energisticsUnits_[it->second];
}

}  // namespace Domain
