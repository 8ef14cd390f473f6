#pragma once

#include "plugin/database.h"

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

    // The grid texts file found next to the host program, when there is one.
    QString cxLocalizerFile() const { return m_localizerFile; }
    bool cxLocalizerActive() const { return !m_localizerFile.isEmpty(); }

    static QStringList defaultParams();
    void Database1AfterConnect(Database &db);
    void SetEmpresa(double empresa);

private:
    void DataModuleCreate(const QString &hostFolder);
    QString m_localizerFile;
};

// Reads a number from a parameter text; `fallback` when missing or not a number.
double numeroParametro(const QString &text, double fallback);
int inteiroParametro(const QString &text, int fallback);
