#pragma once

// The POSC and Energistics units-of-measure dictionaries against which the
// "Source Unit Code" of a header's unit definitions is checked. The
// published dictionaries are not shipped: they are read from
// "poscUnits22.xml" and "Energistics_Unit_of_Measure_Dictionary_V1.0.xml"
// in the "UOM" folder of the databases folder, once per folder and
// process, into row tables in file order with an exact-match index
// (letter case and blanks count). A missing file leaves its dictionary
// absent; a file over 16 MB or one the XML reader refuses leaves it absent
// with an error naming the file and the line. Thread-safe to obtain;
// read-only afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Domain {

// One unit of the POSC dictionary: its id, name and symbol (annotation).
struct POSC_UOM {
    std::string id;
    std::string name;
    std::string symbol;
};

// One unit of the Energistics dictionary.
struct ENERGISTICS_UOM {
    std::string name;
    std::string symbol;
};

// One dictionary file as read: present or not, its rows, and why it was
// refused.
struct UnitDictionaryFile {
    std::string path;
    bool present = false;  // the file exists
    bool loaded = false;   // and was read whole
    std::string error;     // when present but not loaded: file, line and reason
};

class UnitDictionaries {
public:
    static constexpr const char* POSC_FILE_NAME = "poscUnits22.xml";
    static constexpr const char* ENERGISTICS_FILE_NAME = "Energistics_Unit_of_Measure_Dictionary_V1.0.xml";
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

    // The dictionaries of a databases folder (its "UOM" subfolder), read on
    // the first request for that folder and kept for the process. An empty
    // folder gives two absent dictionaries.
    static std::shared_ptr<const UnitDictionaries> forDatabasesFolder(const std::string& databasesFolder);
    // Reads the two files of a folder now.
    static std::shared_ptr<const UnitDictionaries> readFolder(const std::string& uomFolder);

    const UnitDictionaryFile& poscFile() const { return posc_; }
    const UnitDictionaryFile& energisticsFile() const { return energistics_; }
    const std::vector<POSC_UOM>& poscUnits() const { return poscUnits_; }
    const std::vector<ENERGISTICS_UOM>& energisticsUnits() const { return energisticsUnits_; }

    // Exact look-ups: a POSC id, an Energistics symbol; nullptr when absent.
    const POSC_UOM* findPOSCId(const std::string& id) const;
    const ENERGISTICS_UOM* findEnergisticsSymbol(const std::string& symbol) const;

private:
    void readPOSC(const std::string& path);
    void readEnergistics(const std::string& path);

    UnitDictionaryFile posc_;
    UnitDictionaryFile energistics_;
    std::vector<POSC_UOM> poscUnits_;
    std::vector<ENERGISTICS_UOM> energisticsUnits_;
    std::unordered_map<std::string, std::size_t> poscIndex_;
    std::unordered_map<std::string, std::size_t> energisticsIndex_;
};

}  // namespace Domain
