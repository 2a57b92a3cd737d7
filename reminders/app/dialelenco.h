#pragma once

#include <QDialog>

class QLabel;
class QTreeView;

namespace kit::ui {
class WindowService;
}

namespace scadella {

class EntryListModel;
struct ListedEntry;
struct ReminderState;

// "Elenco appunti": every calendar-day entry in date order. It reads its own rows and leaves the
// cursor of the entries where it is, so an entry being changed elsewhere stays the one changed.
// A click on a row names the row's entry; "OK" closes the list.
class DialElenco : public QDialog {
    Q_OBJECT
public:
    DialElenco(const ReminderState& state, kit::ui::WindowService& ws, QWidget* owner);

    // Reads the entries again, as they now stand in the file.
    void refill();

    QTreeView* listView1() const { return m_list; }
    EntryListModel* entries() const { return m_entries; }
    QLabel* okLabel() const { return m_ok; }

signals:
    void entryChosen(const scadella::ListedEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ReminderState& m_state;
    kit::ui::WindowService& m_ws;
    QTreeView* m_list;
    EntryListModel* m_entries;
    QLabel* m_ok;
};

} // namespace scadella
