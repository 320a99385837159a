#pragma once

// A unit of measure (epsg_unitofmeasure): a length, angle, scale or time
// unit with the rule that turns a value in it into its base unit (metre,
// radian, unity, second) and back, and the text form its code stands for.
//
// Most units convert by two factors: base = value * factorB / factorC. The
// degree representations (9107, 9108, 9115 to 9120) hold decimal degrees;
// the sexagesimal units 9110 (DDD.MMSSsss), 9111 (DDD.MMmmm) and 9121
// (DDDMM.SSsss) are converted by their code. 9203 (coefficient) passes
// values unchanged. No conversion fails: a zero divisor gives 0.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/AngleUtils.h"

namespace Domain::EPSG {

class UOM : public Entity {
public:
    UOM();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    // "code," and "name," lines; type and factors are not described.
    void describe(std::vector<std::string>& lines, int depth) const override;
    // Code, name, type, target unit code and factors; not the target unit.
    void copyFrom(const Entity& other) override;
    // The target unit, for a unit that is not its own base.
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override;
    // "target UOM is missing" for a unit that is not its own base.
    void validate() override;

    bool isBaseUnit() const { return code == targetUOMCode; }
    bool isDMSH() const { return code == UnitCode::DEGREE_MINUTE_SECOND_HEMISPHERE; }
    bool isSexagesimal() const
    {
        return code == UnitCode::SEXAGESIMAL_DMS || code == UnitCode::SEXAGESIMAL_DM ||
               code == UnitCode::SEXAGESIMAL_DMS_S;
    }
    bool isLength() const { return type == static_cast<int>(UOMType::Length); }

    // A value in this unit to the base unit, and back.
    double toBase(double value) const;
    double fromBase(double value) const;
    // fromBase fixed once for many values, while the unit's code and
    // factors stay as they are: a unit converting by its factors divides
    // inline, the others call fromBase; the same results bit for bit.
    // Default: values pass unchanged.
    class FromBase {
    public:
        FromBase() = default;
        explicit FromBase(const UOM& unit);
        double operator()(double value) const
        {
            if (!byFactors_)
                return unit_->fromBase(value);
            return down_ == 0.0 ? 0.0 : value * up_ / down_;
        }

    private:
        const UOM* unit_ = nullptr;
        bool byFactors_ = true;
        double up_ = 1.0;
        double down_ = 1.0;
    };
    // For a unit that converts by its two factors, the numerator and
    // denominator of base = value * numerator / denominator (1 and 1 for the
    // coefficient); false for the units converted by their code.
    bool ratio(double& numerator, double& denominator) const;

    // A value in this unit from its text form: the degree-minute-second
    // forms for the degree representations, a decimal number otherwise
    // (0 when the text is none).
    double parse(const std::string& text) const;
    // The text of a value in this unit; only the hemisphere forms use the
    // axis (None: signed, no letter).
    std::string format(double value, Utils::AngleAxis axis) const;
    // The fixed-point pattern of a length ("0.000", "0.000000", ...): three
    // decimals, three more per power of ten by which the unit exceeds its
    // base unit (up to six more), and at least as many as the value has.
    std::string lengthFormat(double value) const;

    // A value in source to target through the base unit.
    static double convert(const UOM& source, const UOM& target, double value);
    // Text in source to the text of the same value in target.
    static std::string reformat(const std::string& text, const UOM& source, const UOM& target,
                                Utils::AngleAxis axis);

    // Columns of epsg_unitofmeasure.
    int code = 0;
    std::string name;
    int type = static_cast<int>(UOMType::Other);  // UOMType
    int targetUOMCode = 0;
    double factorB = 0.0;  // numerator
    double factorC = 0.0;  // denominator

    // Resolved from targetUOMCode: this unit itself for a base unit; not owned.
    UOM* targetUOM = nullptr;
};

}  // namespace Domain::EPSG
