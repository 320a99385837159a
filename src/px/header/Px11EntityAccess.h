#pragma once

// Entities by record kind, for the code that handles any kind alike: the
// record factory's fallbacks, the checks that name a missing record, and
// the tests that walk every class. Member i of an entity is the field at
// index i of its kind's schema row (Px11RecordSchema.h).

#include "px/header/Px11Entity.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Domain::Px11 {

// A member of an entity by its type; std::monostate for an index or kind
// the schema does not have. Date and time members are doubles.
using Px11MemberRef =
    std::variant<std::monostate, std::int32_t*, double*, char*, std::string*, Variant*, REF*, std::vector<std::int32_t>*,
                 std::vector<double>*, std::vector<std::string>*, std::vector<REFDefinition>*>;

// A new entity of the kind's class, constructed with the line text and
// number (CRS context 0, no name); nullptr outside 1 .. 163.
std::unique_ptr<Px11Entity> makePx11Entity(std::int32_t kind, std::string lineText = {}, std::int32_t lineNumber = 0);
// A copy of the entity as its own class; nullptr for a kind outside 1 .. 163.
std::unique_ptr<Px11Entity> copyPx11Entity(const Px11Entity& entity);

Px11MemberRef px11Member(Px11Entity& entity, std::int32_t fieldIndex);

// The byte offset of a member of the entity from the entity's start; -1
// for std::monostate. Code that reads or writes one kind many times keeps
// these offsets, taken once from a sample entity.
inline std::ptrdiff_t px11MemberOffset(const Px11MemberRef& member, const Px11Entity& entity)
{
    const char* address = std::visit(
        [](auto pointer) -> const char* {
            if constexpr (std::is_pointer_v<decltype(pointer)>)
                return reinterpret_cast<const char*>(pointer);
            else
                return nullptr;
        },
        member);
    return address ? address - reinterpret_cast<const char*>(&entity) : -1;
}

}  // namespace Domain::Px11
