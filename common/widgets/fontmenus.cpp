/*
 * Builds three checkable submenus under the Format menu: one item per installed font family, two
 * weights and nine sizes. Each item is registered with NamedActions under an array name and its
 * index. Triggering an item moves the check mark within its own group through mark, then emits
 * chosen with only that group's value set. tick places the marks from the settings, and
 * writeDefaults fills any of those settings that are empty. itemNames hands back every item's
 * object name.
 */
#include "widgets/fontmenus.h"

#include "widgets/namedactions.h"

#include "settings/settingsstore.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>

#include <cmath>

namespace kit::widgets {

namespace {

const QString kSettings = QStringLiteral("Settings");
// An item's index is its place in this array, so sizeItem(2) is the 10 item.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20};

QMenu* submenu(QMenu* format, const QString& caption, const QString& name) {
    QMenu* menu = format->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

} // namespace

FontMenus::FontMenus(QMenu* format, NamedActions& actions, const FontMenuNames& names,
                     QObject* parent)
    : QObject(parent) {
    QMenu* fonts = submenu(format, names.fontsCaption, names.fontsMenu);
    QMenu* weights = submenu(format, names.weightsCaption, names.weightsMenu);
    QMenu* sizes = submenu(format, names.sizesCaption, names.sizesMenu);
    const auto add = [&](QMenu* menu, const QString& caption, const QString& array, int index) {
        QAction* a = menu->addAction(caption);
        actions.addNamed(a, QStringLiteral("%1(%2)").arg(array).arg(index));
        a->setCheckable(true);
        return a;
    };

    const QStringList families = QFontDatabase::families();
    for (int i = 0; i < families.size(); ++i) {
        QAction* a = add(fonts, families[i], names.fontItem, i);
        // The family is read from the action's text when it is triggered; the other two values
        // stay nullopt so receivers change only that group.
        connect(a, &QAction::triggered, this, [this, a] {
            mark(a->text(), std::nullopt, std::nullopt);
            emit chosen(a->text(), std::nullopt, std::nullopt);
        });
        m_fonts.append(a);
    }
    const QString weightCaptions[] = {QStringLiteral("Normale"), QStringLiteral("Grassetto")};
    for (int i = 0; i < 2; ++i) {
        QAction* a = add(weights, weightCaptions[i], names.weightItem, i);
        connect(a, &QAction::triggered, this, [this, bold = i == 1] {
            mark({}, bold, std::nullopt);
            emit chosen({}, bold, std::nullopt);
        });
        m_weights.append(a);
    }
    for (int i = 0; i < int(std::size(kSizes)); ++i) {
        QAction* a = add(sizes, QString::number(kSizes[i]), names.sizeItem, i);
        connect(a, &QAction::triggered, this, [this, size = kSizes[i]] {
            mark({}, std::nullopt, size);
            emit chosen({}, std::nullopt, size);
        });
        m_sizes.append(a);
    }
}

void FontMenus::writeDefaults(SettingsStore& settings) {
    const std::pair<const char*, const char*> defaults[] = {
        {"Carattere", "MS Sans Serif"}, {"Dimensione", "10"}, {"Grassetto", "Falso"}};
    for (const auto& [key, value] : defaults) {
        // Only empty settings are filled; a value already there is kept, even one that no menu
        // item matches.
        if (settings.value(kSettings, QString::fromLatin1(key)).isEmpty())
            settings.setValue(kSettings, QString::fromLatin1(key), QString::fromLatin1(value));
    }
}

void FontMenus::tick(const SettingsStore& settings) {
    const QString font = settings.value(kSettings, QStringLiteral("Carattere"));
    for (QAction* a : std::as_const(m_fonts))
        a->setChecked(a->text() == font);
    // Falso, or anything else starting with Fals, marks Normale; any other value, including an
    // empty one, marks Grassetto.
    const bool normal =
        settings.value(kSettings, QStringLiteral("Grassetto")).left(4) == QLatin1String("Fals");
    m_weights[0]->setChecked(normal);
    m_weights[1]->setChecked(!normal);
    const std::optional<double> size = settings.number(kSettings, QStringLiteral("Dimensione"));
    for (QAction* a : std::as_const(m_sizes))
        a->setChecked(size && a->text().toInt() == int(std::nearbyint(*size)));
}

void FontMenus::mark(const QString& family, std::optional<bool> bold, std::optional<int> size) {
    if (!family.isEmpty()) {
        for (QAction* a : std::as_const(m_fonts))
            a->setChecked(a->text() == family);
    }
    if (bold) {
        for (int i = 0; i < m_weights.size(); ++i)
            m_weights[i]->setChecked((i == 1) == *bold);
    }
    if (size) {
        for (QAction* a : std::as_const(m_sizes))
            a->setChecked(a->text().toInt() == *size);
    }
}

QStringList FontMenus::itemNames() const {
    QStringList names;
    // Names come fonts first, then weights, then sizes, each group in menu order.
    for (const QList<QAction*>* group : {&m_fonts, &m_weights, &m_sizes}) {
        for (const QAction* a : *group)
            names << a->objectName();
    }
    return names;
}

} // namespace kit::widgets
