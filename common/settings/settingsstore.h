#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

namespace kit {

// Per-user texts filed under the program's title, a section and a key, kept in one INI file per
// program and user. Values are texts; numbers are written with the decimal comma the programs
// have always used, booleans as "True"/"False".
class SettingsStore {
public:
    // The store of the program called `title`, in the user's configuration folder.
    explicit SettingsStore(const QString& title);
    // A store kept in the given INI file (tests, or a store moved elsewhere).
    SettingsStore(const QString& title, const QString& iniFilePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString title() const { return m_title; }
    QString fileName() const;

    // A missing key reads as the empty text.
    QString value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& text);
    bool contains(const QString& section, const QString& key) const;
    // Alphabetical: callers that need an order of their own sort the keys themselves.
    QStringList keys(const QString& section) const;
    void removeSection(const QString& section);

    // nullopt when the value is missing or does not read as a number.
    std::optional<double> number(const QString& section, const QString& key) const;
    void setNumber(const QString& section, const QString& key, double value);
    // "True" reads as true and any other text as false; a missing value reads as missing.
    bool boolValue(const QString& section, const QString& key, bool missing) const;
    void setBool(const QString& section, const QString& key, bool value);

    // Writes pending changes to the file; false when the file could not be written.
    [[nodiscard]] bool sync();

    static QString boolText(bool value) {
        return value ? QStringLiteral("True") : QStringLiteral("False");
    }
    // Decimal comma, no thousands separator, as short as still reads back exactly.
    static QString numberText(double value);
    static std::optional<double> readNumber(const QString& text);

private:
    QString m_title;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace kit
