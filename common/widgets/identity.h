#pragma once

#include <QDialog>
#include <QIcon>
#include <QUrl>

#include <functional>

class QLabel;

namespace kit::widgets {

// Who a program is, for its splash, its about box and its help menu.
struct ProgramIdentity {
    QString name;    // "Spesario"
    QString version; // "1.0.0": shown as "Versione 1.0.0"
    // Shown after kLegalPrefix; the programs of the suite share this one.
    QString legalNotice =
        QStringLiteral("questo programma è fornito così com'è, senza garanzie di alcun tipo. "
                       "Conservate una copia dei vostri database.");
    QIcon picture;
    QString aboutName = QStringLiteral("Dialog3"); // the about box's object name
    QUrl site;                                     // the maker's web site, https:
    QUrl mail;                                     // the maker's mail, mailto:

    static inline const QString kLegalPrefix = QStringLiteral("Avvertenza: ");
    QString versionText() const { return QStringLiteral("Versione ") + version; }
    QString legalText() const { return kLegalPrefix + legalNotice; }
};

// The window shown while a program starts: its picture, version and legal notice, without a
// title bar. A click closes it.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(const ProgramIdentity& identity);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The about box: picture, version, legal notice and the maker's mail (Label3) and site (Label4)
// as links, shown bold under the mouse. A click on a link opens it through open; a click
// anywhere else closes the box.
class Dialog3 : public QDialog {
    Q_OBJECT
public:
    Dialog3(QWidget* owner, const ProgramIdentity& identity, std::function<void(const QUrl&)> open);

    QLabel* mailLink() const { return m_mail; }
    QLabel* siteLink() const { return m_site; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setBold(QLabel* link, bool bold);

    ProgramIdentity m_identity;
    std::function<void(const QUrl&)> m_open;
    QLabel* m_mail;
    QLabel* m_site;
};

} // namespace kit::widgets
