#pragma once

// The base of the record classes of the P1/11 family: a line read by the
// steps of its kind's layout (PxRecordLayout.h) in the shape of the kind.

#include "px/recordclasses/PxRecordLayout.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Domain {

// The base of the record classes: the layout settings made by the
// constructor and the shapes run by parse, over an entity list that the
// class of the entity type keeps (PxEntityRecord).
class PxLayoutRecord : public PxRecord {
public:
    const PxRecordLayout& layout() const { return layout_; }
    std::size_t entityCount() const override = 0;
    virtual const Px11::Px11Entity& entityAt(std::size_t i) const = 0;

    void accept(PxRecordPersistenceHandler& handler) final { dispatchPxRecord(handler, *this); }

protected:
    PxLayoutRecord(std::int32_t kind, std::string line, std::int32_t lineNumber, std::int32_t revision);

    void parse(std::int32_t revision) override;

    virtual Px11::Px11Entity& entityAt(std::size_t i) = 0;
    // The first entity, as new for the record's line, with room for count
    // entities in all: one held from an earlier line of the kind is made
    // new in place (resetEntity), those held beyond count are dropped, and
    // the others held wait for fillEntities.
    virtual Px11::Px11Entity& startEntities(std::size_t count) = 0;
    // count entities, each after the first a copy of it: one held from an
    // earlier line becomes the copy in place (copyEntity).
    virtual void fillEntities(std::size_t count) = 0;
    // An entity of the record's class as a new one for the record's line,
    // the room of its texts and lists kept: only the members the parse
    // does not write whole (the once steps write theirs). Inline: every
    // line of a kind read before makes its first entity new.
    [[gnu::always_inline]] void resetEntity(Px11::Px11Entity& entity) const
    {
        entity.lineText = getLineText();
        entity.lineNumber = getLineNumber();
        entity.crsContextRef = 0;
        if (!entity.crsContextName.empty())
            entity.crsContextName = {};
        if (!entity.epsgVersion.empty())
            entity.epsgVersion = {};
        const std::vector<PxFieldStep>& members = layout_.steps().unread;
        if (!members.empty())
            resetMembers(entity, members);
    }
    // A copy of from, the first entity before any group is read, into each
    // of the count entities of the record's class from to on, stride bytes
    // apart, their room kept: the base and the members of the once steps
    // copied, those the parse does not write whole as new.
    void copyEntity(Px11::Px11Entity* to, std::size_t count, std::size_t stride, const Px11::Px11Entity& from) const;
    // The flag of fixedDescriptionTextFor for the record's fixed description.
    virtual bool fixedDescriptionFlag(std::int32_t /*revision*/) const { return false; }

private:
    // The members of the steps as new.
    void resetMembers(Px11::Px11Entity& entity, const std::vector<PxFieldStep>& steps) const;
    // Each step at its field number plus shift; with passes, in that many
    // passes: the first into entity, pass p into entityAt(p) with its
    // fields size * p further on (a group's entries, read by one call).
    template <bool passes = false>
    void readSteps(Px11::Px11Entity& entity, std::span<const PxFieldStep> steps, std::int32_t shift,
                   std::int32_t revision, std::size_t count = 1, std::int32_t size = 0);
    void readFurtherEntries(std::int32_t revision);

    const PxRecordLayout& layout_;
};

}  // namespace Domain
