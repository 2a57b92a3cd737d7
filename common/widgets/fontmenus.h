#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QAction;
class QMenu;

namespace kit {
class SettingsStore;
}

namespace kit::widgets {

class NamedActions;

// The names a program gives the three font menus of its Format menu and their items; an item is
// named by its array name and index, "mnuFontName(0)".
struct FontMenuNames {
    QString fontsCaption = QStringLiteral("&Carattere");
    QString fontsMenu = QStringLiteral("mnuCarattere");
    QString fontItem = QStringLiteral("mnuFontName");
    QString weightsCaption;
    QString weightsMenu;
    QString weightItem;
    QString sizesCaption = QStringLiteral("&Dimensione");
    QString sizesMenu = QStringLiteral("mnuDimensione");
    QString sizeItem;
};

// The font name, style and size menus of the main record list: one item per installed font,
// "Normale" and "Grassetto", and the nine sizes, each group with one check mark. Choosing an item
// moves its mark and says what was chosen; the list window applies it and keeps it in the
// settings "Carattere", "Grassetto" and "Dimensione".
class FontMenus : public QObject {
    Q_OBJECT
public:
    FontMenus(QMenu* format, NamedActions& actions, const FontMenuNames& names,
              QObject* parent = nullptr);

    // The settings as a first start writes them, where they are empty.
    static void writeDefaults(SettingsStore& settings);
    // Marks the items the settings name: the font equal to "Carattere", "Normale" unless
    // "Grassetto" begins with "Fals", the size equal to "Dimensione" rounded.
    void tick(const SettingsStore& settings);
    // Moves the marks to what was chosen; an empty family or nullopt leaves its group alone.
    void mark(const QString& family, std::optional<bool> bold, std::optional<int> size);
    // Every item of the three menus, for the states that switch them together.
    QStringList itemNames() const;

signals:
    void chosen(const QString& family, std::optional<bool> bold, std::optional<int> size);

private:
    QList<QAction*> m_fonts;
    QList<QAction*> m_weights;
    QList<QAction*> m_sizes;
};

} // namespace kit::widgets
