#pragma once

// Bindings that turn EPSG entity summaries into rows of column controls and
// back into codes, the database legend and the three-way database choice.
// A mediator never owns its control; its owner deletes it before the
// control goes. UI thread only.
//
// A column combo is a QComboBox on a multi-column model with a tree-view
// pop-up; a column list box is a QTreeWidget without root decoration. A row
// holds one text per text column in column order; image columns show the
// row's picture (EPSGImages.h).

#include "gui/crs/EPSGImages.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "epsg/model/EntitySummary.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;

namespace Domain::EPSG {
class EPSG_DAO;
class EPSG_DB;
class Entity;
class Filter;
}  // namespace Domain::EPSG

namespace Gui {

enum class ListLayout { Default = 0, CRS = 1, CRSIntegrity = 2, Numbered = 3 };

enum class ListColumnRole { Integrity, Number, Code, Name, Kind, Deprecated };

struct ListColumn {
    ListColumnRole role;
    int width;
    int kind;  // 0 plain text, 1 blue text, 2 image
};

// The columns of a layout (by its int value) for a control W pixels wide,
// in order. The name column takes W - 20 - the other widths; a layout value
// outside 0 to 3 gives the Default columns with a name column of width 0.
// The code and kind columns are at least codeWidth wide: 40, or what a
// code takes in the control's font when that is more.
std::vector<ListColumn> layoutColumns(int layout, int width, int codeWidth = 40);

// The index to select after a refill whose list no longer holds the
// selected code: none for an empty list, the remembered one when it lies
// from -1 up to the last row, else the first.
int refillSelection(int rememberedIndex, int rowCount);

class ListControlMediator {
public:
    virtual ~ListControlMediator();
    ListControlMediator(const ListControlMediator&) = delete;
    ListControlMediator& operator=(const ListControlMediator&) = delete;

    virtual void addColumn(int width, int kind) = 0;
    virtual void setColumnWidth(int column, int width) = 0;
    virtual void setLookupColumn() = 0;
    virtual void setSortColumn(int column) = 0;
    virtual void clearItems() = 0;
    virtual int itemCount() const = 0;
    virtual int itemIndex() const = 0;
    virtual void setItemIndex(int index) = 0;
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual void addItem(const Domain::EPSG::EntitySummary& summary) = 0;
    virtual void deleteItem(int index) = 0;
    virtual void selectByCode(int code);
    virtual int selectedCode() const;
    virtual int codeAt(int index) const;
    virtual std::string selectedName() const;
    virtual std::string nameAt(int index) const;

    void setUpColumns(int layout);
    void fitNameColumn();
    void clear();
    void fillAll(Domain::EPSG::EPSG_DAO& dao);
    void fillFiltered(Domain::EPSG::EPSG_DAO& dao, int filterKind);
    void fillWithFilter(Domain::EPSG::EPSG_DAO& dao, const Domain::EPSG::Filter& filter);
    void setItems(std::vector<Domain::EPSG::EntitySummary> rows);
    bool differsFrom(const Domain::EPSG::Entity* entity) const;
    bool differsFrom(int code, const std::string& name) const;
    bool differsFromCode(int code) const;
    // Code and name of every row, in row order.
    std::vector<Domain::EPSG::EntitySummary> items() const;

    int codeIndex() const { return codeIndex_; }
    int nameIndex() const { return nameIndex_; }
    bool hasIntegrityColumn() const { return hasIntegrityColumn_; }
    bool hasNumberColumn() const { return hasNumberColumn_; }
    bool hasKindColumn() const { return hasKindColumn_; }
    bool hasDeprecatedColumn() const { return hasDeprecatedColumn_; }

    // Column of a role in the current layout; -1 when absent.
    int columnOf(ListColumnRole role) const;

protected:
    explicit ListControlMediator(QWidget* control);

    // The text of the row at a column; empty out of range.
    virtual QString textAt(int row, int column) const = 0;
    // Appends the rows in order; one addItem per row unless a control has
    // a cheaper way of taking them all at once.
    virtual void addItems(const std::vector<Domain::EPSG::EntitySummary>& rows);
    // Row cells of a summary: text and image index per column (-1 none).
    struct Cell {
        QString text;
        int image = -1;
        bool blue = false;
    };
    std::vector<Cell> cellsOf(const Domain::EPSG::EntitySummary& summary) const;
    virtual const EPSGImageList& rowImages() const;

    QWidget* control_;
    EPSGImagesUser imagesUser_;
    std::vector<ListColumn> columns_;
    int codeIndex_ = 0;
    int nameIndex_ = 1;
    bool hasIntegrityColumn_ = false;
    bool hasNumberColumn_ = false;
    bool hasKindColumn_ = false;
    bool hasDeprecatedColumn_ = true;
};

class ColumnComboMediator : public ListControlMediator {
public:
    ColumnComboMediator(QComboBox* combo, ListLayout layout);
    ~ColumnComboMediator() override;

    void addColumn(int width, int kind) override;
    void setColumnWidth(int column, int width) override;
    void setLookupColumn() override;
    void setSortColumn(int column) override;
    void clearItems() override;
    int itemCount() const override;
    int itemIndex() const override;
    void setItemIndex(int index) override;
    void beginUpdate() override;
    void endUpdate() override;
    void addItem(const Domain::EPSG::EntitySummary& summary) override;
    void deleteItem(int index) override;

    QComboBox* combo() const { return combo_; }
    QStandardItemModel* model() const { return model_; }

protected:
    QString textAt(int row, int column) const override;
    void addItems(const std::vector<Domain::EPSG::EntitySummary>& rows) override;

private:
    QList<QStandardItem*> makeRow(const Domain::EPSG::EntitySummary& summary) const;
    // Puts a filled model on the combo in place of the current one, which
    // is deleted; the view keeps its column widths and the combo its
    // lookup column.
    void attachModel(QStandardItemModel* model);

    QComboBox* combo_;
    QStandardItemModel* model_;  // owned by the combo
    QTreeView* view_;            // owned by the combo
    std::unique_ptr<QObject> comboEvents_;
    int updateDepth_ = 0;
};

class ColumnListBoxMediator : public ListControlMediator {
public:
    ColumnListBoxMediator(QTreeWidget* listBox, ListLayout layout);
    ~ColumnListBoxMediator() override;

    void addColumn(int width, int kind) override;
    void setColumnWidth(int column, int width) override;
    void setLookupColumn() override;
    void setSortColumn(int column) override;
    void clearItems() override;
    int itemCount() const override;
    int itemIndex() const override;
    void setItemIndex(int index) override;
    void beginUpdate() override;
    void endUpdate() override;
    void addItem(const Domain::EPSG::EntitySummary& summary) override;
    void deleteItem(int index) override;

    QTreeWidget* listBox() const { return listBox_; }

protected:
    QString textAt(int row, int column) const override;

private:
    QTreeWidget* listBox_;
    int updateDepth_ = 0;
};

// A CRS combo, with an optional search button showing the magnifier.
class CRS_ColumnComboMediator : public ColumnComboMediator {
public:
    explicit CRS_ColumnComboMediator(QComboBox* combo, QAbstractButton* button = nullptr);

private:
    EPSGImagesUser ownUser_;
};

class CRSIntegrity_ColumnComboMediator : public ColumnComboMediator {
public:
    explicit CRSIntegrity_ColumnComboMediator(QComboBox* combo, QAbstractButton* button = nullptr);

protected:
    const EPSGImageList& rowImages() const override;

private:
    EPSGImagesUser ownUser_;
};

class CRS_ColumnListBoxMediator : public ColumnListBoxMediator {
public:
    explicit CRS_ColumnListBoxMediator(QTreeWidget* listBox);
};

// Three 16-pixel pictures at 0, 30 and 60 pixels on the host, the legend
// of a database radio group.
class DBImageMediator {
public:
    explicit DBImageMediator(QWidget* host);
    ~DBImageMediator();
    DBImageMediator(const DBImageMediator&) = delete;
    DBImageMediator& operator=(const DBImageMediator&) = delete;

    QLabel* image(int kind) const { return images_[kind]; }

private:
    EPSGImagesUser imagesUser_;
    QLabel* images_[3] = {};  // owned by the host
};

// Three radio buttons without captions, in three columns, whose button
// group ids are the database kinds 0, 1 and 2.
class TDBRadioGroup : public QWidget {
    Q_OBJECT

public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);

    QButtonGroup* group() const { return group_; }
    QRadioButton* item(int index) const;
    // The checked id, -1 when none.
    int itemIndex() const;
    void setItemIndex(int index);
    bool isItemEnabled(int index) const;

signals:
    // The user clicked an item.
    void clicked(int index);

private:
    QButtonGroup* group_;
};

class DBSelectionMediator {
public:
    DBSelectionMediator(TDBRadioGroup* group, Domain::EPSG::EPSG_DB* reference,
                        Domain::EPSG::EPSG_DB* user, Domain::EPSG::EPSG_DB* working);
    DBSelectionMediator(const DBSelectionMediator&) = delete;
    DBSelectionMediator& operator=(const DBSelectionMediator&) = delete;

    Domain::EPSG::EPSG_DB* selectedDatabase() const;
    void selectDatabase(int kind);
    Domain::EPSG::EPSG_DB* database(int item) const;
    // Drops a database that is closing: its item is disabled and answers
    // none; the checked item stays as it is.
    void forget(const Domain::EPSG::EPSG_DB* database);

private:
    TDBRadioGroup* group_;
    Domain::EPSG::EPSG_DB* databases_[3];
};

}  // namespace Gui
