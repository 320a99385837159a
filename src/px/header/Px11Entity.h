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
#include "px/values/SharedText.h"
#include "px/values/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Domain::Px11 {

// The value of an empty or absent integer field, and of a double field.
inline constexpr std::int32_t PX11_INTEGER_NONE = -2147483647 - 1;
inline constexpr double PX11_DOUBLE_NONE = -2147483648.0;

// The text of the line an entity came from. Copies share one text, so the
// many entries of one long line do not each hold the line.
using Px11LineText = SharedText;

class Px11Entity {
public:
    Px11Entity(std::int32_t recordKind, Px11LineText lineText, std::int32_t lineNumber, std::int32_t crsContextRef,
               SharedText crsContextName);
    virtual ~Px11Entity() = default;
    Px11Entity(const Px11Entity&) = default;
    Px11Entity(Px11Entity&&) noexcept = default;
    Px11Entity& operator=(const Px11Entity&) = default;
    Px11Entity& operator=(Px11Entity&&) noexcept = default;

    // The EPSG code of the definition the record carries; 0 unless the class
    // names one of its fields.
    virtual std::int32_t getEPSGCode() const;

    void setEPSGVersion(SharedText version) { epsgVersion = std::move(version); }

    // Ordered for size: the texts are 8 bytes each, and the members of a
    // derived class fill the 4 bytes after crsContextRef.
    Px11LineText lineText;
    SharedText crsContextName;
    SharedText epsgVersion;
    std::int32_t recordKind;
    std::int32_t lineNumber;
    std::int32_t crsContextRef;
};

}  // namespace Domain::Px11
