#include "mdiform1.h"

#include "dialscadella.h"
#include "form1.h"

#include "calc/recordtablemodel.h"
#include "db/tablehelpers.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/login.h"

#include <QFileInfo>

namespace spesario {

namespace {

const QString kCopyTitle = QStringLiteral("Copia in altro database");
const QString kCopyFilter = QStringLiteral("Database(*.mdb*)|*.mdb| Tutti i file (*.*)|*.*");
const QString kNewFilter = QStringLiteral("Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");

QString existsMessage(const QString& path) {
    return QStringLiteral("Un database con il nome '") + QFileInfo(path).fileName() +
           QStringLiteral("' esiste gia. Utilizzare un'altro nome.");
}

QString withSuffix(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".mdb") : path;
}

} // namespace

void MDIForm1::mnuStrumScadella() {
    if (!m_state.ledger)
        return;
    if (!m_dialScadella) {
        m_dialScadella = new DialScadella(*this, this);
        connect(m_dialScadella, &DialScadella::left, this, [this] {
            activateWindow();
            raise();
        });
    }
    m_dialScadella->showMaximized();
    m_dialScadella->raise();
    m_dialScadella->activateWindow();
}

DialScadella* MDIForm1::shoppingWindow() const {
    return m_dialScadella;
}

kit::db::EngineKey MDIForm1::ledgerKey() const {
    return ledgerEngineKey(files().engineKey());
}

bool MDIForm1::checkTargetPassword(kit::db::Table& targetLogin) {
    m_state.loginPassed = false;
    m_state.loginTargetIsCopy = true;
    const bool passed = m_targetPasswordCheck
                            ? m_targetPasswordCheck(targetLogin)
                            : kit::widgets::verifyPassword(windows(), this, targetLogin,
                                                           kit::widgets::LoginVariant::Standard);
    m_state.loginTargetIsCopy = false;
    m_state.loginPassed = passed;
    return passed;
}

bool MDIForm1::recordsListed() const {
    const RecordTableModel* model = recordTable() ? recordTable()->model() : nullptr;
    return model && model->showsRecords() && model->rowCount() > 0;
}

// The stored values of the listed records, in list order: the copies keep four decimals and
// full dates, whatever the list shows.
std::vector<RecordFields> MDIForm1::listedRecords() const {
    std::vector<RecordFields> rows;
    const RecordTableModel* model = recordTable() ? recordTable()->model() : nullptr;
    if (!model || !model->showsRecords())
        return rows;
    rows.reserve(std::size_t(model->rowCount()));
    for (int i = 0; i < model->rowCount(); ++i)
        rows.push_back(model->records()->fields(model->rowAt(i).slot));
    return rows;
}

// Success is told only once the target has committed every row; a failure leaves it as it was.
bool MDIForm1::copyListedInto(Ledger& target, const QString& path, ArticleMatch articles,
                              const QString& doneMessage) {
    const std::vector<RecordFields> rows = listedRecords();
    kit::Result<int> copied = [&] {
        kit::ui::BusyPointer busy(windows());
        Attesa* wait = attesa();
        wait->setText(Attesa::kCopia);
        wait->showInFront(Attesa::Drawing::WhenSlow);
        kit::Result<int> r = copyRecords(target, rows, articles,
                                         [wait](int percent) { wait->setProgress(percent); });
        closeAttesa();
        return r;
    }();
    const kit::Status closed = target.db->close();
    if (!copied || !closed) {
        windows().message(QStringLiteral("Impossibile copiare i record nel database:\n") + path +
                              QStringLiteral("\nIl database non è stato modificato.\n") +
                              (copied ? closed.error().message : copied.error().message),
                          kit::ui::Icon::Exclamation);
        return false;
    }
    windows().message(doneMessage + QStringLiteral("\n") + path +
                          QStringLiteral("\nRecord copiati: %1").arg(*copied),
                      kit::ui::Icon::Information);
    return true;
}

void MDIForm1::mnuCopia() {
    if (m_state.editorOpen || !recordsListed())
        return;
    kit::ui::FileDialogOptions dialog;
    dialog.title = kCopyTitle;
    dialog.filter = kCopyFilter;
    dialog.initialPath = m_state.lastDialogPath;
    const std::optional<QString> chosen = windows().openFileName(dialog);
    if (!chosen || chosen->isEmpty() || sameFile(*chosen, m_state.currentDatabasePath))
        return;
    m_state.lastDialogPath = *chosen;
    std::unique_ptr<Ledger> target = openCopyTarget(
        *this, *chosen,
        kit::widgets::FileCommands::refusedMessage(*chosen, QStringLiteral("Spesario")));
    if (!target)
        return;
    copyListedInto(*target, *chosen, ArticleMatch::Exact,
                   QStringLiteral("I record sono stati copiati nel database:"));
}

void MDIForm1::mnuCopiaNuovo() {
    if (m_state.editorOpen || !recordsListed())
        return;
    kit::ui::FileDialogOptions dialog;
    dialog.title = QStringLiteral("Copia in nuovo database");
    dialog.filter = kNewFilter;
    dialog.initialPath = m_state.lastDialogPath;
    const std::optional<QString> chosen = windows().saveFileName(dialog);
    if (!chosen || chosen->isEmpty() || sameFile(*chosen, m_state.currentDatabasePath))
        return;
    const QString path = withSuffix(*chosen);
    m_state.lastDialogPath = path;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        windows().message(existsMessage(path), kit::ui::Icon::Exclamation);
        return;
    }
    kit::Result<std::unique_ptr<Ledger>> created = [&] {
        kit::ui::BusyPointer busy(windows());
        return createLedger(path, ledgerKey());
    }();
    if (!created) {
        windows().message(created.error().code == kit::Error::Code::Exists
                              ? existsMessage(path)
                              : QStringLiteral("Impossibile creare il database '") + path +
                                    QStringLiteral("'.\n") + created.error().message,
                          kit::ui::Icon::Exclamation);
        return;
    }
    std::unique_ptr<Ledger> target = std::move(created).value();
    // A new ledger that did not receive the records would only mislead.
    if (!copyListedInto(*target, path, ArticleMatch::IgnoringCase,
                        QStringLiteral("I record sono stati copiati nel nuovo database:"))) {
        target.reset();
        kit::db::removeCreatedFile(path);
    }
}

// The open file stays open: the copy is read through its own connection, as committed.
void MDIForm1::mnuFileSalva() {
    if (!m_state.ledger)
        return;
    kit::ui::FileDialogOptions dialog;
    dialog.title = QStringLiteral("Copia con nome");
    dialog.filter = kNewFilter;
    dialog.initialPath = m_state.lastDialogPath;
    const std::optional<QString> chosen = windows().saveFileName(dialog);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = withSuffix(*chosen);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        windows().message(existsMessage(path), kit::ui::Icon::Exclamation);
        return;
    }
    const kit::Status copied = [&] {
        kit::ui::BusyPointer busy(windows());
        return m_state.ledger->db->copyTo(path);
    }();
    if (!copied)
        windows().message(copied.error().code == kit::Error::Code::Exists
                              ? existsMessage(path)
                              : QStringLiteral("Impossibile copiare il database in '") + path +
                                    QStringLiteral("'.\n") + copied.error().message,
                          kit::ui::Icon::Exclamation);
}

} // namespace spesario
