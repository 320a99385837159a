#pragma once

// The frame of the settings form that edits the application options:
// update-check frequency, databases folder, settings-file place, start with
// the desktop session and the disk-usage warning. The record's show flags
// choose the rows shown; values of hidden rows come back unchanged. UI
// thread only.

#include "foundation/AppDefinitions.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Gui {

class SingleColumnComboMediator;

class TApplicationSettingsFrame : public QWidget {
    Q_OBJECT

public:
    // Fills parent (whose caption is emptied) with the frame.
    TApplicationSettingsFrame(QWidget* owner, const App::ApplicationSettings& settings, QWidget* parent);
    ~TApplicationSettingsFrame() override;

    App::ApplicationSettings applicationSettings() const;

    void BrowseDatabasesFolderClick();
    void DiskSpaceWarningActiveClick();

    QGroupBox* OptionsGroup = nullptr;
    QWidget* UpdatesPanel = nullptr;
    QLabel* UpdateCheckLabel = nullptr;
    QComboBox* UpdateCheckFrequencySelection = nullptr;
    QWidget* DatabasesPanel = nullptr;
    QLabel* DatabasesPathLabel = nullptr;
    QLineEdit* DatabasesPath = nullptr;
    QPushButton* BrowseDatabasesFolder = nullptr;
    QWidget* AppDataPanel = nullptr;
    QCheckBox* UseAppDataPath = nullptr;
    QWidget* LaunchOnStartupPanel = nullptr;
    QCheckBox* RunApplicationAtWindowsStartup = nullptr;
    QWidget* DiskUsagePanel = nullptr;
    QCheckBox* DiskSpaceWarningActive = nullptr;
    QLabel* DiskSpaceWarningThresholdLabel = nullptr;
    QLineEdit* DiskSpaceWarningThreshold = nullptr;

private:
    App::ApplicationSettings settings_;
    std::unique_ptr<SingleColumnComboMediator> frequency_;
};

}  // namespace Gui
