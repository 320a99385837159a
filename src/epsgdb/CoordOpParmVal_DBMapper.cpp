/*
 * Maps parameter values to columns, of which the last is read from a join and never written.
 */
#include "epsgdb/CoordOpParmVal_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<CoordOpParmVal>;

std::string signReversalText(bool reversed)
{
    return reversed ? "Yes" : "No";
}

// Any text other than exactly "Yes" reads as false, including "yes" and an empty text.
bool signReversalFromText(const std::string& text)
{
    return text == "Yes";
}

// The sign reversal has to stay last, since the written columns are counted from the front.
constexpr std::array COLUMNS{
    C::plain<&CoordOpParmVal::coordOpCode>("coord_op_code"),
    C::plain<&CoordOpParmVal::methodCode>("coord_op_method_code"),
    C::plain<&CoordOpParmVal::parameterCode>("parameter_code"),
    C::plain<&CoordOpParmVal::value>("parameter_value"),
    C::plain<&CoordOpParmVal::fileRef>("param_value_file_ref"),
    C::plain<&CoordOpParmVal::uomCode>("uom_code"),
    C::text<signReversalText, signReversalFromText, &CoordOpParmVal::signReversal>("param_sign_reversal"),
};

}  // namespace

CoordOpParmVal_DBMapper::CoordOpParmVal_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_coordoperationparamvalue", Writes::InsertOnly)
{
}

std::span<const DB::TableColumn<CoordOpParmVal>> CoordOpParmVal_DBMapper::columns() const
{
    return COLUMNS;
}

std::size_t CoordOpParmVal_DBMapper::writtenColumns() const
{
    // Six of the seven entries; a new table column goes before the sign reversal and raises this
    // number.
    return 6;
}

}  // namespace Domain::EPSG
