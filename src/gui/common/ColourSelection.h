#pragma once

// Colour selectors and the set that binds a group of them to stored and
// default colours.
//
// A selector is a button showing its colour, with a palette of 42 entries:
// 0 the automatic (default) colour, 1 to 40 fixed colours, 41 "More
// Colors..." (the colour dialog). Colours are TColor values (0x00BBGGRR).
// UI thread only.

#include "foundation/AppDefinitions.h"

#include <QToolButton>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Gui {

class ColourSelector : public QToolButton {
    Q_OBJECT

public:
    static constexpr int automaticIndex = 0;
    static constexpr int moreColoursIndex = 41;

    explicit ColourSelector(QWidget* parent = nullptr);

    TColor colour() const { return colour_; }
    void setColour(TColor colour);

    // The palette's fixed colours (entries 1 to 40).
    static const std::array<TColor, 40>& paletteColours();

    // Chooses a palette entry as a click on it would: entries 1 to 40 set
    // the colour; then selected is emitted with the index.
    void choose(int index);

signals:
    void selected(int index);

private:
    TColor colour_ = 0;
};

class ColourSelectionSet {
public:
    struct ColourSelectorSetup {
        ColourSelector* selector = nullptr;
        TColor colour = 0;
        TColor defaultColour = 0;
        int id = 0;
    };

    // The custom colours of the colour dialog, as "ColorA=BBGGRR" texts.
    explicit ColourSelectionSet(const std::vector<std::string>& customColours);
    ~ColourSelectionSet();
    ColourSelectionSet(const ColourSelectionSet&) = delete;
    ColourSelectionSet& operator=(const ColourSelectionSet&) = delete;

    // Shows the colour, tags the selector with the id, hint "Click to change
    // colour", and answers its choices.
    void addSelector(ColourSelector* selector, TColor colour, TColor defaultColour, int id);
    // The default or the current colour of the first selector with the id;
    // 0 when none has it.
    TColor colour(int id, bool useDefault) const;
    void setColour(int id, TColor colour);
    // Every selector back to its default colour.
    void applyColours();
    std::vector<std::string> colours() const { return customColours_; }

    // What a choice of a palette entry on the selector does: 0 the default
    // colour, 41 the colour dialog (custom colours put in before and taken
    // back after a confirmed choice), any other keeps the selector's choice.
    void selectorChose(ColourSelector* selector, int index);

private:
    const ColourSelectorSetup* setupOf(const ColourSelector* selector) const;

    std::vector<ColourSelectorSetup> setups_;
    std::vector<std::string> customColours_;
    std::unique_ptr<QObject> context_;
};

}  // namespace Gui
