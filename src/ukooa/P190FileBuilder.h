#pragma once

// UKOOA P1/90: 80-column header records with five-character ids, the point
// and data records and the receiver-group ("R") records.

#include "ukooa/UkooaFileBuilder.h"

namespace Domain {

class P190FileBuilder : public UkooaFileBuilderBase {
public:
    P190FileBuilder(App::StreamWriter& output, UkooaFileBuilderParms parms);

    // "%02d%02d%05.2f%c%03d%02d%05.2f%c" of latitude and longitude (radians).
    static std::string formatLatLong(double latitude, double longitude);
    static void appendLatLong(std::string& text, double latitude, double longitude);
    // 18 columns by coordinatePrecision.
    std::string formatEastingNorthing(double easting, double northing);
    void appendEastingNorthing(std::string& text, double easting, double northing);
    void writeOffsetRecord(int index, const UkooaOffsetRecord& offset);
    void writeReceiverGroupLines(int streamer, const std::vector<UkooaReceiverGroup>& groups);
    std::string formatReceiverGroup(const UkooaReceiverGroup& group);

protected:
    void writeGeneralBlock(const UkooaHeader& header) override;
    void writeGeodeticBlock(const UkooaGeodeticsEPSG& geodetics, const UkooaGeodeticsStrings& texts) override;
    void writeEPSGBlock(const UkooaGeodeticsEPSG& geodetics) override;
    void formatHeaderRecord(const std::string& id, const std::string& label, const std::string& value) override;
    HeaderColumns headerColumns() const override;
    std::string formatPointRecord(const UkooaPointRecord& point) override;
    void appendDataRecord(std::string& text, const UkooaDataRecord& record) override;
    // Columns 1 to 64 and the line length or feather; appendDataRecord for
    // a record with depth or time.
    char* putDataRecord(char* p, const UkooaDataRecord& record) override;
    void writeReceiverGroupBlock(const UkooaReceiverGroups& groups) override;
    std::string recordPrefix() const override;

private:
    std::string pointName() const;
    // The decimals of a receiver group's easting and northing by
    // coordinatePrecision, the northing made short in mode 0.
    void receiverGroupDecimals(double& northing, int& decimals) const;
    // The decimals of easting and northing by coordinatePrecision, the
    // northing made short in mode 0.
    void eastingNorthingDecimals(double& northing, int& eastingDecimals, int& northingDecimals) const;
    // Columns 1 to 64 of a data record written at p in one go, for ASCII
    // texts and values that fit their columns: the end, or null when the
    // record takes the field-by-field way.
    char* putDataColumns(char* p, const UkooaDataRecord& record);
    // Columns 1 to 19 at p: the end, or null for texts that are not ASCII
    // or a spare of more than 3 characters. Kept from the last record while
    // its texts and ids (but the source id) stay the same.
    char* putHeadColumns(char* p, const UkooaDataRecord& record);
    // The depth, time, line length or feather after column 64.
    void appendDataTail(std::string& text, const UkooaDataRecord& record);

    const UkooaDataRecord* currentRecord_ = nullptr;    // the record being formatted
    const UkooaPointRecord* currentPoint_ = nullptr;    // or the point record
    int currentStreamer_ = 0;
    // The head columns of the last record and what they were made of.
    struct Head {
        bool made = false;
        char recordType = ' ';
        char vesselId = ' ';
        char otherId = ' ';
        std::string lineName;
        std::string spare;
        char columns[19] = {};
    } head_;
};

}  // namespace Domain
