#pragma once

// SPS point files: the 1990 format (kind 1) and SPS 2.1 (kind 2), with the
// H00 to H259 header and one point record per point.

#include "ukooa/UkooaFileBuilder.h"

namespace Domain {

class SPSFileBuilder : public UkooaFileBuilderBase {
public:
    SPSFileBuilder(int kind, App::StreamWriter& output, UkooaFileBuilderParms parms);

    // "%9.0f%10.0f" with whole-metre coordinates, else "%9.1f%10.1f".
    std::string formatEastingNorthing(double easting, double northing);
    void appendEastingNorthing(std::string& text, double easting, double northing);
    // '0', '1', '2', a blank for any other value.
    static char gamFlagChar(int flag);

protected:
    void writeGeneralBlock(const UkooaHeader& header) override;
    void writeGeodeticBlock(const UkooaGeodeticsEPSG& geodetics, const UkooaGeodeticsStrings& texts) override;
    void writeEPSGBlock(const UkooaGeodeticsEPSG& geodetics) override;
    void formatHeaderRecord(const std::string& id, const std::string& label, const std::string& value) override;
    HeaderColumns headerColumns() const override;
    std::string formatPointRecord(const UkooaPointRecord& point) override;
    void appendDataRecord(std::string& text, const UkooaDataRecord& record) override;
    // The preplot record (putPreplotColumns); appendDataRecord for the
    // other records.
    char* putDataRecord(char* p, const UkooaDataRecord& record) override;
    void writeReceiverGroupBlock(const UkooaReceiverGroups& groups) override;
    std::string recordPrefix() const override;

private:
    bool isSps21() const { return kind_ == UkooaSPS21; }

    std::string pointName() const;
    // The preplot record's columns written at p in one go, for an ASCII
    // name of at most 16 characters, ASCII codes and values that fit their
    // columns: the end, or null when the record takes the field-by-field
    // way.
    char* putPreplotColumns(char* p, const UkooaDataRecord& record);

    const UkooaDataRecord* currentRecord_ = nullptr;  // the record being formatted
    // The last name put by putPreplotColumns, checked, and its 16 columns.
    std::string name_;
    bool nameMade_ = false;
    char nameColumns_[16] = {};
};

}  // namespace Domain
