/*
 * Wraps a QSettings INI file so that callers read and write plain texts by section and key.
 * Numbers and booleans are stored as texts through numberText, readNumber and boolText. Numbers
 * use Italian formatting, so they keep the decimal comma. Changes go to the QSettings object and
 * reach the disk on sync(), which reports whether the write worked.
 */
#include "settings/settingsstore.h"

#include <QLocale>
#include <QSettings>
#include <QVariant>

#include <cmath>

namespace kit {

namespace {

QString path(const QString& section, const QString& key) {
    // QSettings reads "section/key" as the key key inside the group section.
    return section + QLatin1Char('/') + key;
}

QLocale numberLocale() {
    QLocale locale(QLocale::Italian, QLocale::Italy);
    // With group separators omitted, 1234.5 is written as "1234,5" rather than with a thousands
    // dot.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

SettingsStore::SettingsStore(const QString& title)
    : m_title(title), m_settings(std::make_unique<QSettings>(QSettings::IniFormat,
                                                             QSettings::UserScope, title, title)) {}

SettingsStore::SettingsStore(const QString& title, const QString& iniFilePath)
    : m_title(title), m_settings(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::fileName() const {
    return m_settings->fileName();
}

QString SettingsStore::value(const QString& section, const QString& key) const {
    const QVariant v = m_settings->value(path(section, key));
    // An unquoted value holding commas, as a person may type it into the file, comes back as a
    // list: it is still one text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& text) {
    m_settings->setValue(path(section, key), text);
}

bool SettingsStore::contains(const QString& section, const QString& key) const {
    return m_settings->contains(path(section, key));
}

QStringList SettingsStore::keys(const QString& section) const {
    // The beginGroup and endGroup calls bracket childKeys, so only keys directly in the section
    // are listed and later calls are not left inside the group.
    m_settings->beginGroup(section);
    QStringList result = m_settings->childKeys();
    m_settings->endGroup();
    return result;
}

void SettingsStore::removeSection(const QString& section) {
    m_settings->remove(section);
}

std::optional<double> SettingsStore::number(const QString& section, const QString& key) const {
    return readNumber(value(section, key));
}

void SettingsStore::setNumber(const QString& section, const QString& key, double value) {
    setValue(section, key, numberText(value));
}

bool SettingsStore::boolValue(const QString& section, const QString& key, bool missing) const {
    const QString text = value(section, key);
    // A missing key and an empty value both give missing; any other text, including a lowercase
    // "true", reads as false.
    return text.isEmpty() ? missing : text == QLatin1String("True");
}

void SettingsStore::setBool(const QString& section, const QString& key, bool value) {
    setValue(section, key, boolText(value));
}

bool SettingsStore::sync() {
    // The status is checked after sync, so a file that could not be written is reported as false.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString SettingsStore::numberText(double value) {
    // FloatingPointShortest gives the fewest digits that read back to the same double: 0.1 becomes
    // "0,1" and 2.0 becomes "2".
    return numberLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> SettingsStore::readNumber(const QString& text) {
    bool ok = false;
    // Surrounding spaces are trimmed first; a text that fails to parse, or that reads as infinity
    // or NaN, gives nullopt.
    const double v = numberLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace kit
