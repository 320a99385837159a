#pragma once

// Shows one CRS of one EPSG database as a tree of everything it is built
// from, each entity marked by its integrity state, and beside the tree the
// detail form of the node picked, embedded and, where the database is
// writable, edited in place and saved with the frame's Save button.
//
// Detail forms are cached, one per entity type and code, for the frame's
// lifetime; the cache holds guarded pointers, so a form that released
// itself (its entity was deleted) is never touched again. The frame
// observes its database and rebuilds its tree on every change. UI thread
// only.

#include "epsgdb/EPSG_DB.h"
#include "crsservices/TreeNode.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace Gui {

class CRSInspectorFrameObserver;
class DBForm;

class TCRSInspectorFrame : public QWidget, public Domain::EPSG::EPSG_DB_Observer {
    Q_OBJECT

public:
    // Entity type, then code.
    using FormKey = std::pair<Domain::EPSG::EntityType, int>;

    TCRSInspectorFrame(QWidget* owner, QWidget* parentControl, Domain::EPSG::EPSG_DB* database,
                       CRSInspectorFrameObserver* observer);
    ~TCRSInspectorFrame() override;

    void showCRS(int code, bool keepExpansion);
    void showNode(int index);
    // Leaves the form on show (offering to save its edits) for the node.
    void selectNode(int index);
    void save();
    bool canClose();
    void setTreeWidthPercent(int percent);

    // EPSG_DB_Observer
    void entitiesChanged(Domain::EPSG::EntityType type) override;
    void databaseChanged() override;
    void databaseClosed() override;

    // Status images: 0 integrity errors, 1 checked without errors, 2 not
    // checked.
    static int nodeImage(int integrityState);
    static std::string nodeText(const Domain::EPSG::TreeNode& node);

    int currentCRSCode() const { return currentCRSCode_; }
    const std::vector<Domain::EPSG::TreeNode>& nodes() const { return nodes_; }
    DBForm* currentForm() const { return currentForm_; }
    // The cached form of a key; null when there is none.
    DBForm* cachedForm(const FormKey& key) const;
    Domain::EPSG::EPSG_DB* database() const { return database_; }
    // Tree item k, in item order; null out of range.
    QTreeWidgetItem* item(int index) const;
    int itemImage(int index) const;
    int selectedIndex() const;

    QSplitter* Splitter = nullptr;
    QWidget* TreePanel = nullptr;
    QTreeWidget* CRSTree = nullptr;
    QScrollArea* DetailsScrollBox = nullptr;
    QWidget* HeaderPanel = nullptr;
    QLabel* EntityType = nullptr;
    QLabel* EntityName = nullptr;
    QPushButton* SaveButton = nullptr;
    QWidget* DetailsPanel = nullptr;
    QPlainTextEdit* DetailsText = nullptr;
    QMenu* CRSTreePopupMenu = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTransformations(int index);
    void updateHeader();
    void dropDeletedForms();
    void propagateErrorImages();
    void setNodeImage(QTreeWidgetItem* item, int image);
    std::vector<QTreeWidgetItem*> itemsInOrder() const;

    std::map<FormKey, QPointer<DBForm>> forms_;
    QPointer<DBForm> currentForm_;
    std::vector<Domain::EPSG::TreeNode> nodes_;
    CRSInspectorFrameObserver* observer_;
    Domain::EPSG::EPSG_DB* database_;
    int currentCRSCode_ = 0;
    int treeWidthPercent_ = 30;
    bool resized_ = false;
};

}  // namespace Gui
