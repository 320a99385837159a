// The project-setup geometry frame for ui_shots: one picture per survey
// type (the OBN survey with node file and with receiver perimeters), and
// the two file lists with a few rows.

#include "foundation/AppDefinitions.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/setup/OBNReceiverFileListFrame.h"
#include "gui/setup/PolygonListFrame.h"
#include "gui/setup/ProjectSetupGeometryFrame.h"
#include "commondata/CommonModuleData.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

using Shot = std::function<void(QWidget*, const char*)>;

namespace {

// Sets the path and leaves the other fields at their defaults. Works for any row type with a
// DataFilePath member, which is why callers name the type explicitly.
template <typename Parms>
Parms fileRow(const std::string& path)
{
    Parms row;
    row.DataFilePath = path;
    return row;
}

// One project carries values for all survey types at once, spiral and OBN settings included, so
// the caller only has to change survey_type. Nothing is written to disk: the paths are just text
// for the fields.
MarvolenProject sampleProject(const QString& fixtures)
{
    MarvolenProject p;
    p.project_file_path = fixtures.toStdString() + "/survey.mpr";
    p.geometry.polyfile_parms.DataFilePath = "/surveys/north/perimeter.csv";
    p.geometry.linefile_parms.DataFilePath = "/surveys/north/waypoints.txt";
    p.geometry.excl_polyfile_parms = {fileRow<PreplotPolygonParms>("/surveys/north/platform.shp"),
                                      fileRow<PreplotPolygonParms>("/surveys/north/wreck.csv")};
    p.geometry.line_direction = 32.5;
    p.geometry.sail_line_separation_mode = 1;
    p.geometry.sail_line_separation = 450.0;
    p.geometry.spiral_E0 = 456789.25;
    p.geometry.spiral_N0 = 6123456.5;
    p.geometry.spiral_E1 = 458000.0;
    p.geometry.spiral_N1 = 6124000.0;
    p.geometry.spiral_max_radius = 6000.0;
    p.geometry.spiral_min_radius = 500.0;
    p.geometry.spiral_spacing = 400.0;
    p.geometry.spiral_coil_spacing = 250.0;
    p.geometry.spiral_azimuth = 90.0;
    p.obn.receiver_file_parms = {fileRow<OBNReceiverFileParms>("/surveys/north/nodes.csv")};
    p.obn.source_poly_file_parms.DataFilePath = "/surveys/north/source.csv";
    p.obn.node_numbering_mode = 1;
    p.obn.node_numbering_start = 1001;
    // This row has its own target, action and distance while the pipeline row keeps the defaults,
    // so the OBN list shows both cases.
    PreplotPolygonParms rig = fileRow<PreplotPolygonParms>("/surveys/north/rig.csv");
    rig.target = 2;
    rig.action = 1;
    rig.excl_dist = 50.0;
    p.obn.excl_polyfile_parms_obn = {rig, fileRow<PreplotPolygonParms>("/surveys/north/pipeline.shp")};
    return p;
}

}  // namespace

void setupShots(const QString& fixtures, const Shot& shot)
{
    // Shared by all passes of the loop and declared outside it, so it outlives every frame that
    // points to it.
    Domain::CommonModuleData model(App::defaultDatabasesDir());
    const MarvolenProject sample = sampleProject(fixtures);
    // Indexed by survey type, so the seven names must stay in step with the loop bounds. Type 2 is
    // named for its node file because the same pass later saves a second OBN picture.
    const char* names[] = {"geometry_frame_3d",        "geometry_frame_2d",     "geometry_frame_obn_node_file",
                           "geometry_frame_3d_segmented", "geometry_frame_spiral", "geometry_frame_circle",
                           "geometry_frame_coil"};
    for (int type = 0; type <= 6; ++type) {
        // Restores the whole project on each pass. Without it the receiver and source changes made
        // for type 2 would still be in the model for types 3 to 6. The survey type is set
        // afterwards because this assignment overwrites it.
        model.project = sample;
        model.project.general.survey_type = type;
        QWidget host;
        Gui::TProjectSetupGeometryFrame frame(&host, nullptr, &model, &host);
        frame.loadFromProject();
        frame.updateControls();
        // The width is fixed, but the height is asked for only after updateControls, so that it
        // can follow the controls this survey type leaves visible.
        host.resize(922, host.sizeHint().height());
        shot(&host, names[type]);
        if (type == 2) {
            // The second OBN picture reuses the same frame and changes the model underneath it, so
            // loading, updating and resizing are all repeated below before the picture is taken.
            model.project.obn.receiver_file_type = 1;
            OBNReceiverFileParms area = fileRow<OBNReceiverFileParms>("/surveys/north/receiver_area.shp");
            area.node_line_direction = 32.5;
            area.node_alongline_interval = 50.0;
            area.node_acrossline_interval = 400.0;
            area.node_alongline_adjacent_offset = 25.0;
            area.plot_colour = 0x00A5FF;
            // Replaces the list, so nodes.csv from the sample is gone: one row has its node
            // settings filled in and the other has defaults.
            model.project.obn.receiver_file_parms = {area, fileRow<OBNReceiverFileParms>("/surveys/north/infill.csv")};
            model.project.obn.source_polygon_mode = 1;
            model.project.obn.cable_breaks_auto = true;
            frame.loadFromProject();
            frame.updateControls();
            host.resize(922, host.sizeHint().height());
            shot(&host, "geometry_frame_obn_perimeters");
        }
    }

    QWidget panel;
    panel.resize(676, 155);
    Gui::TPolygonListFrame plain(&panel, nullptr, false, "Exclusion Perimeter File", &panel);
    // The loop changed only the model's copy, so the sample still holds its original two rows
    // here.
    plain.setParms(sample.geometry.excl_polyfile_parms, "/surveys/north");
    // Shown here, ahead of shot, because the hover buttons are brought up on a grid that is
    // already visible and has handled its pending events.
    panel.show();
    QCoreApplication::processEvents();
    plain.grid().showHoverButtons(0);
    shot(&panel, "polygon_list_frame");

    QWidget obnPanel;
    obnPanel.resize(676, 155);
    // The third argument is true here and false for the list above; the rows come from the OBN
    // exclusion list, whose first entry has non-default settings.
    Gui::TPolygonListFrame obn(&obnPanel, nullptr, true, "OBN Exclusion File", &obnPanel);
    obn.setParms(sample.obn.excl_polyfile_parms_obn, "/surveys/north");
    shot(&obnPanel, "polygon_list_frame_obn");

    QWidget receiverPanel;
    receiverPanel.resize(640, 155);
    Gui::TOBNReceiverFileListFrame receivers(&receiverPanel, nullptr, "OBN Receiver File", &receiverPanel);
    // Built anew, since the area in the loop was local to the type 2 branch. The adjacent offset
    // and plot colour set there are left at their defaults.
    OBNReceiverFileParms area = fileRow<OBNReceiverFileParms>("/surveys/north/receiver_area.shp");
    area.node_line_direction = 32.5;
    area.node_alongline_interval = 50.0;
    area.node_acrossline_interval = 400.0;
    receivers.setParms({area, fileRow<OBNReceiverFileParms>("/surveys/north/infill.csv")}, "/surveys/north");
    shot(&receiverPanel, "obn_receiver_file_list_frame");
}
