#pragma once

// The base of the 163 entity classes of the P1/11 family (Px11Entities*.h):
// one value object per record line, with the line it came from, its place
// in the file and, for the records of a CRS definition, the CRS it belongs
// to. The classes derive their members from the record layouts of
// Px11Records.schema; Px11RecordSchema.h describes them at run time.
//
// Entities are values: copies are deep and moves are cheap, so a list of
// them grows without copying. No entity checks what it holds.

#include "px/values/REF.h"
#include "px/values/Variant.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Domain::Px11 {

// The value of an empty or absent integer field, and of a double field.
inline constexpr std::int32_t PX11_INTEGER_NONE = -2147483647 - 1;
inline constexpr double PX11_DOUBLE_NONE = -2147483648.0;

// The text of the line an entity came from. Copies share one text, so the
// many entries of one long line do not each hold the line.
class Px11LineText {
public:
    Px11LineText() = default;
    Px11LineText(std::string text)  // NOLINT: a line text stands for its text
        : text_(text.empty() ? nullptr : std::make_shared<std::string>(std::move(text)))
    {
    }
    Px11LineText(const char* text) : Px11LineText(std::string(text)) {}  // NOLINT

    // Another text: written into the held one when no copy shares it.
    void assign(std::string_view text)
    {
        if (text_ && text_.use_count() == 1 && !text.empty())
            text_->assign(text);
        else
            *this = Px11LineText(std::string(text));
    }

    const std::string& str() const { return text_ ? *text_ : emptyText(); }
    operator const std::string&() const { return str(); }  // NOLINT
    bool empty() const { return str().empty(); }
    std::size_t size() const { return str().size(); }

    friend bool operator==(const Px11LineText& a, const Px11LineText& b) { return a.str() == b.str(); }
    friend bool operator==(const Px11LineText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const Px11LineText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const Px11LineText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const Px11LineText& text);

private:
    static const std::string& emptyText();
    std::shared_ptr<std::string> text_;
};

class Px11Entity {
public:
    Px11Entity(std::int32_t recordKind, Px11LineText lineText, std::int32_t lineNumber, std::int32_t crsContextRef,
               std::string crsContextName);
    virtual ~Px11Entity() = default;
    Px11Entity(const Px11Entity&) = default;
    Px11Entity(Px11Entity&&) noexcept = default;
    Px11Entity& operator=(const Px11Entity&) = default;
    Px11Entity& operator=(Px11Entity&&) noexcept = default;

    // The EPSG code of the definition the record carries; 0 unless the class
    // names one of its fields.
    virtual std::int32_t getEPSGCode() const;

    void setEPSGVersion(std::string version) { epsgVersion = std::move(version); }

    std::int32_t recordKind;
    Px11LineText lineText;
    std::int32_t lineNumber;
    std::int32_t crsContextRef;
    std::string crsContextName;
    std::string epsgVersion;
};

}  // namespace Domain::Px11
