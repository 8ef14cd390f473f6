#pragma once

#include "plugin/database.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTranslator>

#include <memory>

// Switches every translated screen between the module's three languages. Screens listen for
// QEvent::LanguageChange, which installing or removing a translator sends.
class LangDispatcher : public QObject
{
    Q_OBJECT
public:
    enum Idioma { Portuguese = 1, Spanish = 2, English = 3 };
    explicit LangDispatcher(QObject *parent = nullptr);
    ~LangDispatcher() override;

    int activeLanguage() const { return m_active; }
    void setActiveLanguage(int language);
    static QStringList languageNames();
    // Folder searched for the compiled translations (vordo_es.qm, vordo_en.qm).
    void setTranslationsFolder(const QString &folder) { m_folder = folder; }

signals:
    void languageChanged(int language);

private:
    int m_active = Portuguese;
    QString m_folder;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qt; // Qt's own texts
};

// Translates the texts of the toolkit's own widgets (standard buttons, grid menus) from a
// settings file next to the host program: one section per translation context, each key a
// source text and its value the translations of the file's languages separated by '|'.
class LocalizadorGrade : public QTranslator
{
public:
    bool carregar(const QString &arquivo, int idioma);
    bool isEmpty() const override { return m_textos.isEmpty(); }
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;

private:
    QHash<QString, QString> m_textos; // "context\nsource" -> text
};

// The module's shared data module: the one database component and the language dispatcher.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(const QString &hostFolder = {}, QObject *parent = nullptr);
    ~TDataModule_Library() override;

    Database Database1{QStringLiteral("Data_Base")};
    LangDispatcher siLangDispatcher_Main;

    // The grid texts, active when their file was found next to the host program.
    LocalizadorGrade cxLocalizer;
    bool cxLocalizerActive() const { return m_localizerAtivo; }

    static QStringList defaultParams();
    void Database1AfterConnect(Database &db);
    void SetEmpresa(double empresa);

private:
    void DataModuleCreate(const QString &hostFolder);
    bool m_localizerAtivo = false;
};

// Reads a number from a parameter text; `fallback` when missing or not a number.
double numeroParametro(const QString &text, double fallback);
int inteiroParametro(const QString &text, int fallback);
