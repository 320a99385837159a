#pragma once

// The layouts of the P6/98 header records the program reads, and one parser
// per record identifier filling a P698Header.
//
// A line is taken as its bytes: fields are cut by byte columns (1-based;
// everything from column 33 on, field after field), numbers read from the
// trimmed ASCII text, and texts decoded afterwards (valid UTF-8 kept,
// anything else Windows-1252). A missing, blank or unreadable field reads as
// 0, "" or a blank letter; no parser fails.

#include "ukooa/P698Header.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Domain {

enum class P698FieldKind { Integer = 0, Real = 1, Text = 2, Blank = 3 };

// The trimmed text of a number field is a number (blank is none).
bool readsAsP698Number(std::string_view trimmed);

struct P698Field {
    P698FieldKind kind = P698FieldKind::Blank;
    int width = 0;
    std::string_view text;  // the bytes cut from the line
    bool present = false;

    P698Field() = default;
    constexpr P698Field(P698FieldKind k, int w) : kind(k), width(w), present(true) {}

    int asInt() const;
    double asReal() const;
    std::string asText() const;
    char asLetter() const;
    // The trimmed text is not empty: a blank field counts as not given.
    bool hasText() const;
    std::string trimmedText() const;
};

class P698Records {
public:
    explicit P698Records(P698Header& header);

    // The parser of a five-character record identifier; null when the
    // identifier is not one of the record table.
    using Parser = void (P698Records::*)(std::string_view line);
    static Parser parserFor(std::string_view id);

    void readH0100(std::string_view line);
    void readH0200(std::string_view line);
    void readH0300(std::string_view line);
    void readH0400(std::string_view line);
    void readH0450(std::string_view line);
    void readH0460(std::string_view line);
    void readH0461(std::string_view line);
    void readH0500(std::string_view line);
    void readH0510(std::string_view line);
    void readH0520(std::string_view line);
    void readH0521(std::string_view line);
    void readH0530(std::string_view line);
    void readH0531(std::string_view line);
    void readH0540(std::string_view line);
    void readH0541(std::string_view line);
    void readH0550(std::string_view line);
    void readH0560(std::string_view line);
    void readH0570(std::string_view line);
    void readH0571(std::string_view line);
    void readH0580(std::string_view line);
    void readH0581(std::string_view line);
    void readH0582(std::string_view line);
    void readH0583(std::string_view line);
    void readH0584(std::string_view line);
    void readH0585(std::string_view line);
    void readH0590(std::string_view line);
    void readH0600(std::string_view line);
    void readH0700(std::string_view line);
    void readH0800(std::string_view line);
    void readH0900(std::string_view line);
    void readH1000(std::string_view line);
    void readH1100(std::string_view line);
    void readH1150(std::string_view line);
    void readH1200(std::string_view line);
    void readH1201(std::string_view line);
    void readH1300(std::string_view line);
    void readH1350(std::string_view line);
    void readH1400(std::string_view line);
    void readH1401(std::string_view line);
    void readH1402(std::string_view line);
    void readH1410(std::string_view line);
    void readH1420(std::string_view line);
    void readH2300(std::string_view line);
    void readH2400(std::string_view line);
    void readH2501(std::string_view line);
    void readH2502(std::string_view line);
    void readH2503(std::string_view line);
    void readH2504(std::string_view line);
    void readH2700(std::string_view line);
    void readH8002(std::string_view line);
    void readH8003(std::string_view line);
    void readH8006(std::string_view line);

    // H2100 and H2600: the text from column 6, trailing blanks removed.
    void readTextRecord(std::string_view line);
    void readPerimeterNode(std::string_view line, std::map<int, std::vector<BinCoord>>& nodes);
    void readPerimeterText(std::string_view line, std::map<int, std::vector<std::string>>& texts);

    // Fills fields from the layout, starting at column 33.
    void splitFields(std::string_view line, std::initializer_list<P698Field> layout);

    static double dmsAngle(const P698Field& degrees, const P698Field& minutes, const P698Field& seconds,
                           const P698Field& letter, bool toRadians);
    // Radians; negated for the letters "W" and "S" (upper case only).
    static double gradsAngle(const P698Field& value, const P698Field& letter);

    const std::vector<P698Field>& fields() const { return fields_; }

private:
    // Layouts 1 and 5: the two angles of a pair in radians.
    void readAnglePair(std::string_view line, double& first, double& second);
    void readGradsPair(std::string_view line, double& first, double& second);
    void readNode(std::string_view line, BinCoord& node);

    P698Header& header_;
    std::vector<P698Field> fields_;
};

}  // namespace Domain
