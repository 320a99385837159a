#pragma once

// The configuration of a multi-CRS selection frame and the selection it
// shows, as codes with the kind of database each comes from (0 reference,
// 1 user, 2 working). Plain values.

#include <string>

namespace Gui {

struct MultiCRSSelectionGuiConfig {
    bool showShortNames = false;
    // The output line has a use check box; the output CRS counts only while
    // it is checked.
    bool outputCRSOptional = false;
    std::string inputCRSCaption = "Input CRS:";
    std::string outputCRSCaption = "Output CRS:";
    // Edit/Save and Cancel buttons, starting read-only; otherwise always
    // editing.
    bool editable = false;
    // Save copies every chosen entity that is not in the working database
    // into it.
    bool importOnSave = false;
    bool alwaysShowTransformation = false;

    // The project setup's frame: short names, an optional secondary CRS,
    // editable, importing on Save.
    static MultiCRSSelectionGuiConfig forProjectSetup()
    {
        MultiCRSSelectionGuiConfig config;
        config.showShortNames = true;
        config.outputCRSOptional = true;
        config.inputCRSCaption = "Primary CRS:";
        config.outputCRSCaption = "Secondary CRS:";
        config.editable = true;
        config.importOnSave = true;
        return config;
    }
};

struct MultiCRSSelectionFrameParms {
    int inputCRSCode = 0;
    int inputCRSDBKind = 2;
    int outputCRSCode = 0;
    int outputCRSDBKind = 2;
    int transformationCode = 0;
    int transformationDBKind = 2;
    bool applyWGS84Transformation = false;
    int inputWGS84OpCode = 0;
    int inputWGS84OpDBKind = 2;
    int outputWGS84OpCode = 0;
    int outputWGS84OpDBKind = 2;
    bool useOutputCRS = true;
    std::string inputCRSId;
    std::string outputCRSId;

    bool operator==(const MultiCRSSelectionFrameParms&) const = default;
};

}  // namespace Gui
