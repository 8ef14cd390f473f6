/*
 * Holds the module's single objects and runs their life cycle. carregar builds them and has to run
 * first, because DBSync and the order list go straight through DataModule_Library. DBSync then
 * attaches the host's connection and loads the session parameters, and Ex_F_PesagemDesossa opens
 * the list once the schema check passes. LibExit takes down the window, the error hook and the
 * shared objects, in that order.
 */
#include "plugin/module.h"

#include "framework/pesquisaglobal.h"
#include "plugin/datamodule.h"
#include "plugin/errordialog.h"
#include "plugin/errorhook.h"
#include "plugin/session.h"
#include "plugin/utilities.h"
#include "plugin/versaoesquema.h"
#include "station/pesagemdesossa.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

TF_Erro *F_Erro = nullptr;
TDataModule_Library *DataModule_Library = nullptr;
// A QPointer, so it turns null by itself when the modeless window deletes itself on close.
QPointer<TF_PesagemDesossa> F_PesagemDesossa;

namespace modulo {

void carregar(const QString &hostFolder)
{
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    F_Erro = new TF_Erro;
    DataModule_Library = new TDataModule_Library(hostFolder);
    // Dates are shown and read as dd/MM/yyyy throughout the module.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void DBSync(const QSqlDatabase &host)
{
    setErrorHook([](const QString &mensagem) {
        if (F_Erro)
            F_Erro->Translate(mensagem);
    });
    // The session rows can only be read through a connection, so the host's is adopted once to
    // read them, detached while the parameters are set, and then adopted again.
    Database &db = DataModule_Library->Database1;
    db.close();
    db.adopt(host);
    const QString parametros = lerParametrosSessao(db);
    db.detach();
    // Splitting an empty text would give one empty entry, so that case passes an empty list.
    db.setParams(parametros.isEmpty() ? QStringList() : parametros.split(u'\n'));
    db.adopt(host);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(
        inteiroParametro(db.param(QStringLiteral("LANGUAGE")), LangDispatcher::Portuguese));
}

// The sign tells which clock is ahead: server 08:00 and workstation 11:00 give +10,800,000 ms,
// just accepted, and one millisecond more is refused.
bool relogioAceito(const QDateTime &servidor, const QDateTime &local)
{
    constexpr qint64 limite = 3 * 3600 * 1000LL; // 0.125 day
    const qint64 diferenca = servidor.msecsTo(local);
    return diferenca >= -limite && diferenca <= limite;
}

QString recusaEsquemaAntigo(int doBanco, int necessaria, const QString &banco)
{
    if (doBanco >= necessaria)
        return {};
    return QObject::tr("O banco de dados %1 está na versão %2 do esquema, e esta versão do módulo (%3) precisa da "
                       "versão %4. O administrador do banco deve atualizá-lo com:\n%5")
        .arg(banco, QString::number(doBanco), QStringLiteral(VORDO_VERSAO), QString::number(necessaria),
             versaoesquema::comandoAtualizacao(banco));
}

namespace {

// A database that cannot be read is not refused here: the order list's own statements say why.
bool esquemaAtende()
{
    const QSqlDatabase conexao = DataModule_Library->Database1.connection();
    const std::optional<int> versao = versaoesquema::versaoDoBanco(conexao);
    // An unreadable version is replaced by the needed one, so the comparison passes.
    const QString recusa =
        recusaEsquemaAntigo(versao.value_or(VORDO_VERSAO_ESQUEMA), VORDO_VERSAO_ESQUEMA, conexao.databaseName());
    if (recusa.isEmpty())
        return true;
    QMessageBox::critical(nullptr, QApplication::applicationName(), recusa, QMessageBox::Ok);
    return false;
}

} // namespace

void Ex_F_PesagemDesossa(bool modal)
{
    if (!esquemaAtende())
        return;
    auto *form = new TF_PesagemDesossa;
    F_PesagemDesossa = form;
    const QDateTime servidor = dataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return;
    }
    if (relogioAceito(servidor, local))
        form->exec();
    else
        QMessageBox::warning(nullptr, QApplication::applicationName(),
                             QObject::tr("Data/hora do servidor é muito diferente do computador local."),
                             QMessageBox::Ok);
    delete form;
    F_PesagemDesossa = nullptr;
}

void LibExit()
{
    // The window goes first, while the shared objects and the connection it may use still exist.
    if (F_PesagemDesossa)
        delete F_PesagemDesossa.data();
    // The hook reaches F_Erro, so it is removed before that object is deleted.
    setErrorHook({});
    // Each reference is cleared before its object goes.
    const auto liberar = [](auto *&instancia) {
        auto *objeto = instancia;
        instancia = nullptr;
        delete objeto;
    };
    liberar(F_PesquisaGlobal);
    liberar(F_PesquisaGlobal2);
    liberar(F_PesquisaGlobal5);
    liberar(F_PesquisaGlobal5Report);
    liberar(F_Erro);
    liberar(DataModule_Library);
}

} // namespace modulo
