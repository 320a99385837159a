#pragma once

// The modal dialog in which the user finds and picks one CRS or coordinate
// operation of an EPSG database (type items, an optional extent filter, a
// text filter and the results), its three openers, and small helpers that
// fill plain combo and list boxes with entity summaries (each item carrying
// its code as data). UI thread only.
//
// The openers run the dialog through Gui::execModal, and before that ask an
// installed SearchOpener, so that tests can script the chosen code.

#include "gui/crs/DBBinding.h"
#include "gui/crs/EntitySearch.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace Domain::EPSG {
class EPSG_DAO;
}

namespace Gui {

class ColumnListBoxMediator;
class CRS_ColumnListBoxMediator;

class TEntitySearchDialog : public QDialog, public DBBinding {
    Q_OBJECT

public:
    // A CRS search (crsSearch true) or an operation search; kind is the
    // CRSFilterKind or CoordOpFilterKind.
    TEntitySearchDialog(QWidget* owner, const std::string& title, bool crsSearch, int kind,
                        Domain::EPSG::EPSG_DB* database, bool showDeprecated);
    ~TEntitySearchDialog() override;

    void fillControls();
    // Refills everything from the database.
    void databaseChanged() override;
    void setCandidates(const std::vector<Domain::EPSG::EntitySummary>& list);

    int chosenCode() const { return chosenCode_; }
    EntitySearch& search() const { return *search_; }
    ColumnListBoxMediator& resultList() const;
    ColumnListBoxMediator& extentList() const;

    void refreshExtentList();
    void refreshResultList();

    QListWidget* SelectionList = nullptr;
    QCheckBox* FilterByExtent = nullptr;
    QLabel* ExtentHeaderLabel = nullptr;
    QWidget* ExtentPanel = nullptr;
    QLineEdit* ExtentFilter = nullptr;
    QToolButton* ClearExtentFilterButton = nullptr;
    QTreeWidget* ExtentList = nullptr;
    QLabel* EntityHeaderLabel = nullptr;
    QLineEdit* EntityFilter = nullptr;
    QToolButton* ClearEntityFilterButton = nullptr;
    QTreeWidget* EntityList = nullptr;
    // Holds EntityList, which fills it in whole rows.
    QWidget* EntityListHost = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* DetailsBtn = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void databaseWasClosed() override;

private:
    // Both lists end on a row boundary.
    void fitListRows();
    void OkBtnClick();
    // The detail form of the selected result, cascaded and owned by the
    // dialog; nothing without a selection.
    void showSelectedDetails();
    void SelectionListClick();

    std::unique_ptr<ColumnListBoxMediator> extentMediator_;
    std::unique_ptr<CRS_ColumnListBoxMediator> resultMediator_;
    std::unique_ptr<EntitySearch> search_;
    bool crsSearch_ = true;
    int chosenCode_ = 0;
    bool filling_ = false;
};

// What an opener is asked.
struct SearchRequest {
    std::string title;
    bool crsSearch = true;
    int kind = 0;
    Domain::EPSG::EPSG_DB* database = nullptr;
    bool showDeprecated = false;
    // Set for searchCoordOpInList: search only these.
    const std::vector<Domain::EPSG::EntitySummary>* candidates = nullptr;
};

// Returns the chosen code, 0 for cancel; replaces the dialog when set.
using SearchOpener = std::function<int(const SearchRequest& request)>;
// Installs the opener (an empty one restores the dialog) and returns the
// one installed before.
SearchOpener setSearchOpener(SearchOpener opener);

// The chosen code, or 0 when cancelled or without a database.
int searchCRS(const std::string& title, Domain::EPSG::CRSFilterKind kind,
              Domain::EPSG::EPSG_DB* database, bool showDeprecated);
int searchCoordOp(const std::string& title, Domain::EPSG::CoordOpFilterKind kind,
                  Domain::EPSG::EPSG_DB* database, bool showDeprecated);
// Deprecated operations shown; only the candidates are searched.
int searchCoordOpInList(const std::string& title, Domain::EPSG::CoordOpFilterKind kind,
                        const std::vector<Domain::EPSG::EntitySummary>& candidates,
                        Domain::EPSG::EPSG_DB* database);

// Plain lists: each item is a text with its code as data.
void fillStringsWithSummaries(QComboBox* combo,
                              const std::vector<Domain::EPSG::EntitySummary>& summaries,
                              bool withCode);
void fillStringsWithSummaries(QListWidget* list,
                              const std::vector<Domain::EPSG::EntitySummary>& summaries,
                              bool withCode);
void fillComboWithSummaries(QComboBox* combo,
                            const std::vector<Domain::EPSG::EntitySummary>& summaries);
void fillComboFromDAO(QComboBox* combo, Domain::EPSG::EPSG_DAO& dao);
void selectItemByCode(QComboBox* combo, int code);
int selectedComboCode(const QComboBox* combo);
int selectedListBoxCode(const QListWidget* list);

}  // namespace Gui
