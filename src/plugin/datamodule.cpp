/*
 * Two kinds of work meet here: choosing the texts the operator sees, and setting up the module's
 * database session. Changing the language swaps the application's and Qt's own translators before
 * announcing the change, while a separate translator serves texts read from an ini file in the
 * host's folder. Building the data module gives the database its parameters and after-connect step
 * and makes it the module-wide one, without logging in. The session is set up later, when the
 * connection runs that step.
 */
#include "plugin/datamodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>

LangDispatcher::LangDispatcher(QObject *parent) : QObject(parent) {}

LangDispatcher::~LangDispatcher()
{
    // The translator may outlive the application object, and then there is nothing left to remove
    // it from.
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
}

QStringList LangDispatcher::languageNames()
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void LangDispatcher::setActiveLanguage(int language)
{
    // Values outside 1..3 are kept as given but show the source (Portuguese) texts.
    m_active = language;
    // The old translator goes first, so that a language without a catalogue of its own falls back
    // to the source texts.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const char *suffix = language == Spanish ? "es" : language == English ? "en" : nullptr;
    if (suffix) {
        auto translator = std::make_unique<QTranslator>();
        const QString base = QStringLiteral("vordo_") + QLatin1String(suffix);
        const QStringList folders{m_folder, QStringLiteral(":/i18n"), QCoreApplication::applicationDirPath()};
        // The first folder that has the catalogue wins, so a file in `m_folder` overrides the
        // built-in one. An empty folder is skipped because the load would then look in the current
        // working directory.
        for (const QString &folder : folders) {
            if (!folder.isEmpty() && translator->load(base, folder)) {
                QCoreApplication::installTranslator(translator.get());
                m_translator = std::move(translator);
                break;
            }
        }
    }
    // Qt's own texts (Yes/No buttons, the file dialogs) in the operator's language too.
    if (m_qt) {
        QCoreApplication::removeTranslator(m_qt.get());
        m_qt.reset();
    }
    const char *qt = language == Spanish ? "qtbase_es" : language == English ? "qtbase_en" : "qtbase_pt_BR";
    auto qtTranslator = std::make_unique<QTranslator>();
    if (qtTranslator->load(QLatin1String(qt), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTranslator.get());
        m_qt = std::move(qtTranslator);
    }
    // Sent only after both translators are in place, so that receivers asking for their texts
    // again get the new language.
    emit languageChanged(language);
}

bool LocalizadorGrade::carregar(const QString &arquivo, int idioma)
{
    m_textos.clear();
    QSettings ini(arquivo, QSettings::IniFormat);
    for (const QString &grupo : ini.childGroups()) {
        // Keys are read relative to the open group; without the matching `endGroup` the next group
        // would be looked up inside this one.
        ini.beginGroup(grupo);
        for (const QString &chave : ini.childKeys()) {
            const QVariant valor = ini.value(chave);
            // QSettings turns an unquoted value with commas into a list. Joining it again restores
            // the text before the languages are separated: "a,b|c" arrives as "a" and "b|c",
            // becomes "a,b|c" again, and index 1 gives "c".
            const QStringList idiomas = valor.typeId() == QMetaType::QStringList
                                            ? valor.toStringList().join(u',').split(u'|')
                                            : valor.toString().split(u'|');
            // An index past the last field gives an empty text, which is not stored.
            const QString texto = idiomas.value(idioma);
            if (!texto.isEmpty())
                m_textos.insert(grupo + u'\n' + chave, texto);
        }
        ini.endGroup();
    }
    return !m_textos.isEmpty();
}

// The key is built as in `carregar`, the line break keeping group and key apart. An unknown text
// returns a null string, which lets Qt ask the next translator.
QString LocalizadorGrade::translate(const char *context, const char *sourceText, const char *, int) const
{
    return m_textos.value(QString::fromUtf8(context) + u'\n' + QString::fromUtf8(sourceText));
}

double numeroParametro(const QString &text, double fallback)
{
    bool ok = false;
    // The conversion follows the C locale: "1.5" gives 1.5, while "1,5" or an empty text gives the
    // fallback.
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

int inteiroParametro(const QString &text, int fallback)
{
    bool ok = false;
    // Fractions and values beyond the range of int also give the fallback.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

TDataModule_Library::TDataModule_Library(const QString &hostFolder, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setParams(defaultParams());
    Database1.afterConnect = [this](Database &db) { Database1AfterConnect(db); };
    setDataBase(&Database1);
    DataModuleCreate(hostFolder);
}

TDataModule_Library::~TDataModule_Library()
{
    // Qt holds only a pointer to the installed translator, so it must be taken out before the
    // module goes.
    if (m_localizerAtivo)
        QCoreApplication::removeTranslator(&cxLocalizer);
    Database1.close();
    // The alias is cleared only while it still names this database; one set later by someone else
    // stays.
    if (&dataBase() == &Database1)
        setDataBase(nullptr);
}

QStringList TDataModule_Library::defaultParams()
{
    return {QStringLiteral("NET PROTOCOL=TNS"),      QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),   QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),     QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),  QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),       QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),     QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"), QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),        QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),        QStringLiteral("DEFAULT COMPANY=1")};
}

void TDataModule_Library::DataModuleCreate(const QString &hostFolder)
{
    const QString folder = hostFolder.isEmpty() ? QCoreApplication::applicationDirPath() : hostFolder;
    const QString path = QDir(folder).filePath(QStringLiteral("traducaodevexpress.ini"));
    // Missing file: the toolkit keeps its own texts.
    if (!QFileInfo::exists(path))
        return;
    // Index 1 takes the second "|" field of each entry. Nothing is installed when no text was
    // loaded, and the flag tells the destructor whether there is something to remove.
    m_localizerAtivo = cxLocalizer.carregar(path, 1) && QCoreApplication::installTranslator(&cxLocalizer);
}

// The role comes first so that the later calls run with its rights. A failing statement throws
// `DbError` and the remaining ones do not run.
void TDataModule_Library::Database1AfterConnect(Database &db)
{
    // PostgreSQL roles carry no password of their own: membership decides.
    Query(db, QStringLiteral("SET ROLE vordo_user")).exec();
    Query(db, QStringLiteral("SELECT vordo.set_nls_parameters()")).exec();
    Query q(db, QStringLiteral("SELECT pkg_vordo.set_empresa(:empresa)"));
    q.bind(QStringLiteral("empresa"), numeroParametro(db.param(QStringLiteral("DEFAULT COMPANY")), 1)).exec();
}

// Changes the company of the current session only; the "DEFAULT COMPANY" parameter stays as it
// was.
void TDataModule_Library::SetEmpresa(double empresa)
{
    Query q(Database1, QStringLiteral("SELECT pkg_vordo.set_empresa(:empresa)"));
    q.bind(QStringLiteral("empresa"), empresa).exec();
}
