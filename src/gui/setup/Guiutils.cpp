/*
 * Carries the CRS selection between the project's geodetic parameters and the selection frame's
 * record, through two mirrored field-by-field copies without conversion or checks. A field added
 * to one direction needs its line in the other, or an edit is lost on the way back.
 */
#include "gui/setup/Guiutils.h"

#include "project/ProjectParms.h"

namespace Gui {

MultiCRSSelectionFrameParms makeMultiCRSSelectionFrameParms(const GeodeticParms& geodetic)
{
    MultiCRSSelectionFrameParms parms;
    parms.inputCRSCode = geodetic.selected_crs_code;
    parms.outputCRSCode = geodetic.selected_crs_code_2;
    parms.transformationCode = geodetic.selected_op_code;
    parms.applyWGS84Transformation = geodetic.apply_wgs84_trans;
    parms.inputWGS84OpCode = geodetic.selected_op_wgs84_input_code;
    parms.outputWGS84OpCode = geodetic.selected_op_wgs84_output_code;
    // The output CRS code and id are copied even while this is false, so switching the second CRS
    // off does not erase its selection.
    parms.useOutputCRS = geodetic.second_crs_active;
    parms.inputCRSId = geodetic.crs_id_1;
    parms.outputCRSId = geodetic.crs_id_2;
    return parms;
}

void storeMultiCRSSelectionFrameParms(const MultiCRSSelectionFrameParms& parms, GeodeticParms& geodetic)
{
    geodetic.selected_crs_code = parms.inputCRSCode;
    geodetic.selected_crs_code_2 = parms.outputCRSCode;
    geodetic.selected_op_code = parms.transformationCode;
    geodetic.apply_wgs84_trans = parms.applyWGS84Transformation;
    geodetic.selected_op_wgs84_input_code = parms.inputWGS84OpCode;
    geodetic.selected_op_wgs84_output_code = parms.outputWGS84OpCode;
    geodetic.second_crs_active = parms.useOutputCRS;
    geodetic.crs_id_1 = parms.inputCRSId;
    geodetic.crs_id_2 = parms.outputCRSId;
}

}  // namespace Gui
