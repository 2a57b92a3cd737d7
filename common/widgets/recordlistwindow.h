#pragma once

#include "widgets/recordlist.h"

#include <QWidget>

#include <optional>
#include <span>

class QAbstractItemModel;
class QTreeView;

namespace kit::widgets {

class FrameHost;

// The record table of a frame: the rows of the current calculation in one list, whose column
// widths and font come from the settings and go back there when the window goes with its file.
// Closing it closes the file; the record menu pops up on the list, and Enter on a row does
// what a double click does, so the keyboard reaches the editor too.
class RecordListWindow : public QWidget {
    Q_OBJECT
public:
    RecordListWindow(FrameHost& frame, const QString& name, const QString& listName,
                     const QString& accessibleName, std::span<const ListColumn> columns);
    ~RecordListWindow() override;

    QTreeView* listView() const { return m_list; }
    // A choice of the Format menu.
    void changeListFont(const QString& family, std::optional<bool> bold, std::optional<int> size);
    // Saves the list's settings, once, as the window goes with its file.
    void unload();

protected:
    // Shows the rows of model; the list's layout is read from the settings now that it has its
    // columns.
    void setModel(QAbstractItemModel* model);
    virtual void rowClicked(int row) = 0;
    // A double click or Enter on a row.
    virtual void rowActivated(int row) = 0;
    // After the settings are saved: the rows may go with the file.
    virtual void unloaded() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    FrameHost& m_frame;
    QTreeView* m_list;
    std::span<const ListColumn> m_columns;
    bool m_closed = false;
};

} // namespace kit::widgets
