#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QStringList>

#include <vector>

class QAction;
class QIcon;
class QKeyEvent;
class QMenu;
class QToolBar;
class QWidget;

namespace kit::widgets {

// What one state of a window does to a group of items.
enum class Switch { Unchanged, On, Off, Shown, Hidden };

// A row of a state table: the named items of a group and what each state does to them, in the
// table's order of states.
struct StateRow {
    QStringList names;
    std::vector<Switch> states;
};
using StateTable = std::vector<StateRow>;

// The menu items and toolbar buttons of a window, by name. A menu item's name is its
// objectName; a toolbar button is its own action named by its key, with its tooltip and
// picture, and it follows the enabling and check mark of the item it runs, so each command is
// switched in one place.
class NamedActions : public QObject {
    Q_OBJECT
public:
    explicit NamedActions(QWidget* owner);

    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = {});
    QAction* addCheckableItem(QMenu* menu, const QString& name, const QString& caption,
                              bool checked = false);
    // An action made elsewhere (a separator, a generated item) that should answer to its name.
    void addNamed(QAction* action, const QString& name);
    // A toolbar button that runs item; without an item the button is a command of its own.
    QAction* addButton(QToolBar* bar, const QString& key, const QString& tip, QAction* item,
                       const QIcon& icon);

    QAction* item(const QString& name) const { return m_items.value(name); }
    QAction* button(const QString& key) const { return m_buttons.value(key); }
    const QHash<QString, QAction*>& items() const { return m_items; }

    // Names are items first, then buttons that run no item.
    void setEnabled(const QStringList& names, bool on);
    void setVisible(const QStringList& names, bool shown);
    // Applies one state (a column) of the table to every row.
    void apply(const StateTable& table, std::size_t state);

    // Whether one of the items answers to the key.
    bool ownsKey(const QKeyEvent& key) const;
    // Inside the box the items keep their keys, which a text box would otherwise take for its
    // own editing (Ctrl+A selects all, Ctrl+Z undoes, Ctrl+X cuts).
    void keepKeysIn(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* find(const QString& name) const;

    QWidget* m_owner;
    QHash<QString, QAction*> m_items;
    QHash<QString, QAction*> m_buttons;
};

} // namespace kit::widgets
